#pragma once
// The command line: akkuwerk [--data-dir DIR] [--script FILE] [--stats] [--verbose] [--help] [--version]
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace akk {

struct Options {
    std::string dataDir;
    std::string scriptFile;
    bool stats = false;
    // Debug-log lines echoed on standard error; silent otherwise.
    bool verbose = false;
    // The parsed script of --script, when one was given.
    std::optional<std::vector<ScriptCommand>> script;
};

// Reads the flags and the script they name. Returns the exit code when the
// program is to stop at once (help or version shown on out, a bad flag or
// script reported on err); otherwise nothing, and opt holds what was asked.
std::optional<int> ParseOptions(int argc, char** argv, Options& opt, std::ostream& out, std::ostream& err);

} // namespace akk
