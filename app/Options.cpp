#include "app/Options.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace akk {
namespace {

const char* kUsage = "Aufruf: akkuwerk [--data-dir VERZEICHNIS] [--script DATEI] [--stats]\n"
                     "  --data-dir VERZEICHNIS  Ordner für den Spielstand (sonst der des Systems)\n"
                     "  --script DATEI          Befehle gegen das echte Fenster: wait N, tap X Y, move X Y,\n"
                     "                          shot DATEI.png, quit (# leitet einen Kommentar ein)\n"
                     "  --stats                 beim Beenden Start- und Bildzeiten ausgeben\n";

// Loads and parses the script file; false with the reason on err.
bool loadScript(Options& opt, std::ostream& err) {
    std::ifstream in(opt.scriptFile);
    if (!in) {
        err << "akkuwerk: Skript " << opt.scriptFile << " lässt sich nicht lesen\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    opt.script = ParseScript(text.str(), error);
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
        if ((a == "--data-dir" || a == "--script") && i + 1 < argc) {
            (a == "--data-dir" ? opt.dataDir : opt.scriptFile) = argv[++i];
        } else if (a == "--stats") {
            opt.stats = true;
        } else if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else {
            err << "akkuwerk: unbekannte oder unvollständige Option \"" << a << "\"\n" << kUsage;
            return 2;
        }
    }
    if (!opt.scriptFile.empty() && !loadScript(opt, err))
        return 2;
    return std::nullopt;
}

} // namespace akk
