#pragma once
// Opens a web address with the desktop's opener (xdg-open, found on PATH).
// Whether a browser can be started at all is known only from the opener
// itself: it is missing, or it gives up soon when no browser is set up. The
// frame never waits for it: the opener is started, and looked at again each
// frame until it ends or has run long enough to count as having found one.
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

#include "view/Services.h"

namespace akk {

class SystemBrowser : public UrlOpener {
public:
    explicit SystemBrowser(DebugLog& log) : log_(log) {}
    ~SystemBrowser() override;
    SystemBrowser(const SystemBrowser&) = delete;
    SystemBrowser& operator=(const SystemBrowser&) = delete;

    // Starts the opener; false when it cannot be started at all. Its output
    // goes nowhere: a browser's complaints are not the game's to print.
    bool Open(const std::string& url) override;
    // The addresses whose opener ended with an error within kFailWithin of its start.
    std::vector<std::string> TakeFailed() override;
    // Openers started and not yet collected.
    std::size_t Pending() const { return running_.size(); }

    // An opener still running after this long found something to open the address with.
    static constexpr std::chrono::seconds kFailWithin{5};

private:
    struct Running {
        pid_t pid;
        std::string url;
        std::chrono::steady_clock::time_point started;
    };
    DebugLog& log_;
    std::vector<Running> running_;
};

// The folder of the game's own installed files (the pages behind the links,
// links.ini), found from where the program itself lies; empty when unknown.
std::string GameShareFolder();

} // namespace akk
