#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Art.h"
#include "app/Painter.h"
#include "scene/Palette.h"

namespace akk {
namespace {

using scenekit::kPalette;

// Draws picture `id` into the square (x, y, s, s): the art code draws from
// the origin, so a viewport moves it into place.
void drawAt(SDL_Renderer* r, const std::string& id, float x, float y, float s, Color tint, float radius) {
    const SDL_Rect area{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        static_cast<int>(std::lround(s)), static_cast<int>(std::lround(s))};
    SDL_RenderSetViewport(r, &area);
    Painter p(r);
    ArtContext c;
    c.w = static_cast<float>(area.w);
    c.h = static_cast<float>(area.h);
    c.tint = tint;
    c.radius = radius;
    DrawPicture(p, id, c);
    SDL_RenderSetViewport(r, nullptr);
}

// The main menu's battery logo on a rounded plate in the menu bar's colour,
// with a lighter rim so the icon stands out on dark panels as well.
void drawIcon(SDL_Renderer* r, float size) {
    const float margin = std::round(size * 0.03f);
    const float plate = size - 2 * margin;
    const float rim = std::max(1.0f, std::round(size * 0.025f));
    // A picture id the art code does not know is a plain rounded rectangle.
    drawAt(r, "", margin, margin, plate, Shade(kPalette.bar, 1.6f), plate * 0.2f);
    drawAt(r, "", margin + rim, margin + rim, plate - 2 * rim, kPalette.bar, (plate - 2 * rim) * 0.2f);
    const float logo = size * 0.66f;
    drawAt(r, "logo", (size - logo) / 2, (size - logo) / 2, logo, kPalette.accent, 0);
}

// The renderer blends onto a transparent start, which leaves every pixel's
// colour multiplied by its opacity; a PNG keeps colour and opacity apart.
void unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 cr, cg, cb, ca;
            SDL_GetRGBA(row[x], s->format, &cr, &cg, &cb, &ca);
            if (ca == 0 || ca == 255)
                continue;
            auto un = [ca](Uint8 v) { return static_cast<Uint8>(std::min(255, (v * 255 + ca / 2) / ca)); };
            row[x] = SDL_MapRGBA(s->format, un(cr), un(cg), un(cb), ca);
        }
    }
}

} // namespace

SDL_Surface* DrawAppIcon(int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    drawIcon(renderer, static_cast<float>(size));
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    unpremultiply(surface);
    return surface;
}

} // namespace akk
