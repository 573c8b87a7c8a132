/*
 * Reads the arguments from left to right into opt, then loads the script once they have all been
 * accepted. Help, version or a bad argument ends the reading at once, so "--help --foo" returns 0
 * but "--foo --help" returns 2. If a flag is repeated, its last value counts.
 */
#include "app/Options.h"

#include "core/GameTexts.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace akk {
namespace {

// Loads and parses the script file; false with the reason on err.
bool loadScript(Options& opt, std::ostream& err) {
    std::ifstream in(opt.scriptFile);
    if (!in) {
        err << "akkuwerk: " << texts::kScriptUnreadable[0] << opt.scriptFile << texts::kScriptUnreadable[1]
            << "\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    opt.script = ParseScript(text.str(), error);
    // The parser's reason follows the file name, so the player sees which script failed.
    if (!opt.script) {
        err << "akkuwerk: " << opt.scriptFile << ", " << error << "\n";
        return false;
    }
    return true;
}

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& opt, std::ostream& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The next argument is taken as it stands, even if it looks like a flag: "--script
        // --stats" names a file "--stats".
        if ((a == "--data-dir" || a == "--script") && i + 1 < argc) {
            (a == "--data-dir" ? opt.dataDir : opt.scriptFile) = argv[++i];
        } else if (a == "--stats") {
            opt.stats = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else if (a == "--help" || a == "-h") {
            out << texts::kUsageLine << texts::kUsageFlags;
            return 0;
        } else if (a == "--version") {
            out << "akkuwerk " << AKK_VERSION << "\n";
            return 0;
        } else {
            // These two get here only as the last argument, with no value after them.
            if (a == "--data-dir" || a == "--script")
                err << "akkuwerk: " << texts::kOptionNeedsValue[0] << a << texts::kOptionNeedsValue[1]
                    << "\n";
            else
                err << "akkuwerk: " << texts::kUnknownOption[0] << a << texts::kUnknownOption[1] << "\n";
            err << texts::kUsageLine;
            return 2;
        }
    }
    if (!opt.scriptFile.empty() && !loadScript(opt, err))
        return 2;
    return std::nullopt;
}

} // namespace akk
