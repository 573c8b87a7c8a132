#pragma once
// The game's application icon, drawn with the game's own picture code: the
// main menu's battery logo on a rounded plate in the menu bar's colour. The
// window shows it in the task bar and the window list; the build writes it
// as the PNG files the menu entry is installed with.
#include <SDL.h>

namespace akk {

// A size x size picture with transparency (colour not multiplied by its
// opacity), or null with SDL_GetError() saying why. The caller frees it.
SDL_Surface* DrawAppIcon(int size);

} // namespace akk
