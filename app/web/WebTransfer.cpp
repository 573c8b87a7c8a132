#include "app/web/WebTransfer.h"

#include <emscripten.h>

namespace akk {

void WebTransfer::Download(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty())
        return;
    EM_ASM(
        {
            if (Module.akkuwerkDownload)
                Module.akkuwerkDownload(UTF8ToString($0), HEAPU8.slice($1, $1 + $2));
        },
        fileName.c_str(), bytes.data(), bytes.size());
}

void WebTransfer::ChooseFile() {
    // Still inside the tap's activation: the browser lets the page open its chooser.
    EM_ASM({
        if (Module.akkuwerkChooseFile)
            Module.akkuwerkChooseFile();
    });
}

} // namespace akk
