// Writes the game's application icon as a PNG with transparency:
// akkuwerk-icon SIZE FILE.png. The build runs it once for each icon size it
// installs.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>

#include "app/AppIcon.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::cerr << "Aufruf: akkuwerk-icon GRÖSSE DATEI.png (GRÖSSE 16 bis 1024)\n";
        return 2;
    }
    SDL_Surface* surface = akk::DrawAppIcon(size);
    if (!surface) {
        std::cerr << "akkuwerk-icon: " << SDL_GetError() << "\n";
        return 1;
    }
    const bool ok = IMG_SavePNG(surface, argv[2]) == 0;
    if (!ok)
        std::cerr << "akkuwerk-icon: " << argv[2] << ": " << IMG_GetError() << "\n";
    SDL_FreeSurface(surface);
    return ok ? 0 : 1;
}
