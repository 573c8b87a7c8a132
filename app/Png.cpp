/*
 * Moves pictures between tightly packed RGB bytes in memory and PNG files, using a short-lived SDL
 * surface in each direction.
 */
#include "app/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace akk::png {

bool Write(const std::string& path, const Image& image, std::string& error) {
    // Widened before multiplying so large sizes don't overflow int; a 4 x 2 image must hold
    // exactly 24 bytes, or SDL would read past the buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        error = "Bildgröße passt nicht zu den Bilddaten";
        return false;
    }
    // The surface borrows the image's bytes without copying, so they must outlive it; freeing it
    // leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgb.data()), image.width,
                                           image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

bool Read(const std::string& path, Image& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        error = SDL_GetError();
        return false;
    }
    // The caller's image is first touched here, so a failed load leaves it unchanged.
    image.width = rgb->w;
    image.height = rgb->h;
    image.rgb.resize(static_cast<std::size_t>(rgb->w) * static_cast<std::size_t>(rgb->h) * 3);
    const auto* pixels = static_cast<const std::uint8_t*>(rgb->pixels);
    // Surface rows may be padded: 5 pixels take 15 bytes, but the pitch can be 16. Copying row by
    // row drops the padding.
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(image.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->w) * 3,
                    pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch),
                    static_cast<std::size_t>(rgb->w) * 3);
    SDL_FreeSurface(rgb);
    return true;
}

} // namespace akk::png
