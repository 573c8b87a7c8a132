#pragma once
// Opens a web address in a new tab of the browser. A browser that blocks the
// new tab (a pop-up blocker) counts as no browser, as on the desktop: the
// game then shows the address.
#include <string>

#include "view/Services.h"

namespace akk {

class WebLinks : public UrlOpener {
public:
    explicit WebLinks(DebugLog& log) : log_(log) {}
    bool Open(const std::string& url) override;

private:
    DebugLog& log_;
};

} // namespace akk
