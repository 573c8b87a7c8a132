// The web page's fonts: DejaVu Sans comes with the page's data file.
#include "app/Renderer.h"

namespace akk {

bool FindFontFiles(std::string& regular, std::string& bold, std::string& error) {
    regular = "/fonts/DejaVuSans.ttf";
    bold = "/fonts/DejaVuSans-Bold.ttf";
    (void)error;
    return true;
}

} // namespace akk
