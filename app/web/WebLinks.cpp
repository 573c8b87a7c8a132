#include "app/web/WebLinks.h"

#include <emscripten.h>

namespace akk {

bool WebLinks::Open(const std::string& url) {
    // The tap that asked for the link is a moment ago, so the browser still
    // lets the page open a tab; noopener keeps the new page from reaching back.
    const int opened = EM_ASM_INT(
        {
            // Opened with noopener, the tab gives no handle back; whether the
            // browser lets it open is whether the tap's activation still holds.
            const allowed = !navigator.userActivation || navigator.userActivation.isActive;
            try {
                window.open(UTF8ToString($0), "_blank", "noopener");
            } catch (e) {
                return 0;
            }
            return allowed ? 1 : 0;
        },
        url.c_str());
    if (!opened)
        log_.Log("Adresse lässt sich nicht öffnen: " + url + " (der Browser hat den neuen Tab verhindert)");
    return opened != 0;
}

} // namespace akk
