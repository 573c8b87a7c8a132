#pragma once
// Opens a web address with the desktop's opener (xdg-open). Whether a browser
// can be started at all is known only from the opener itself: it is missing,
// or it gives up at once when no browser is set up.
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

    bool Open(const std::string& url) override;

    // How long the opener is given to fail before it counts as having started a browser.
    static constexpr int kWaitMilliseconds = 400;

private:
    void reap(); // openers still running from before: collected once they end
    DebugLog& log_;
    std::vector<pid_t> running_;
};

} // namespace akk
