// The desktop's fonts: DejaVu Sans as fontconfig finds it on the system.
#include "app/Renderer.h"
#include "core/GameTexts.h"

#include <fontconfig/fontconfig.h>

namespace akk {
namespace {

// Returns the path of the font fontconfig ranks closest to the pattern and puts that font's family
// name in family. An empty path means no match or no file name; family then may stay as it was.
std::string matchFont(const char* pattern, std::string& family) {
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat)
        return path;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch)
            family = reinterpret_cast<const char*>(fam);
        // The strings read above belong to match, so they are copied before it is destroyed.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

} // namespace

bool FindFontFiles(std::string& regular, std::string& bold, std::string& error) {
    if (!FcInit()) {
        error = texts::kNoFontconfig;
        return false;
    }
    std::string family, familyBold;
    regular = matchFont("DejaVu Sans", family);
    bold = matchFont("DejaVu Sans:bold", familyBold);
    // Fontconfig offers a substitute when a font is not installed, so a path alone proves nothing;
    // the family name has to agree as well.
    if (regular.empty() || family != "DejaVu Sans") {
        error = texts::kFontMissing;
        return false;
    }
    return true;
}

} // namespace akk
