/*
 * Arguments are read from left to right into opt, and a named script is then loaded and parsed. An
 * empty result means the program goes on; 0 means help or version was shown, and 2 means a bad
 * flag or script was reported. When a code is returned, opt may be only partly filled.
 */
#include "app/Options.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace akk {
namespace {

// The first line alone follows an error, so it names every flag.
const char* kUsageLine =
    "Aufruf: akkuwerk [--data-dir VERZEICHNIS] [--script DATEI] [--stats] [--verbose] [--help] [--version]\n";
const char* kUsageFlags =
    "  --data-dir VERZEICHNIS  Ordner für den Spielstand (sonst der des Systems)\n"
    "  --script DATEI          Befehle gegen das echte Fenster: wait N, tap X Y, move X Y,\n"
    "                          pinch X Y VON BIS N, drag X1 Y1 X2 Y2 N, wheel X Y N, key NAME,\n"
    "                          shot DATEI.png [GANZ.png], boxes DATEI.txt, quit\n"
    "                          (# leitet einen Kommentar ein)\n"
    "  --stats                 beim Beenden Start- und Bildzeiten ausgeben\n"
    "  --verbose               Protokollzeilen zur Fehlersuche auf der Standardfehlerausgabe\n"
    "  --help, -h              diese Hilfe zeigen\n"
    "  --version               die Version zeigen\n"
    "Der Spielstand player.acc liegt im Datenordner, unter Linux sonst in "
    "~/.local/share/Akkuwerk/Akkuwerk/.\n";

// Loads and parses the script file; false with the reason on err.
bool loadScript(Options& opt, std::ostream& err) {
    // Failure to open and failure to parse are reported separately, the latter with the reason
    // ParseScript leaves in error.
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
        // A flag in last place has no value and falls through to the final branch, which words its
        // message accordingly. Otherwise the next argument is taken as the value, whatever it
        // looks like, and skipped by the loop.
        if ((a == "--data-dir" || a == "--script") && i + 1 < argc) {
            (a == "--data-dir" ? opt.dataDir : opt.scriptFile) = argv[++i];
        } else if (a == "--stats") {
            opt.stats = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else if (a == "--help" || a == "-h") {
            out << kUsageLine << kUsageFlags;
            // Returning here means later arguments are not looked at, while a bad flag placed
            // earlier has already ended the run with 2.
            return 0;
        } else if (a == "--version") {
            out << "akkuwerk " << AKK_VERSION << "\n";
            return 0;
        } else {
            if (a == "--data-dir" || a == "--script")
                err << "akkuwerk: die Option \"" << a << "\" braucht einen Wert\n";
            else
                err << "akkuwerk: unbekannte Option \"" << a << "\"\n";
            err << kUsageLine;
            return 2;
        }
    }
    // Loading waits until all flags are read. A repeated --script thus loads only the last file,
    // and --help works even when the named script cannot be read.
    if (!opt.scriptFile.empty() && !loadScript(opt, err))
        return 2;
    return std::nullopt;
}

} // namespace akk
