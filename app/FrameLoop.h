#pragma once
// The game in its open window: the services, the scenes and the frame loop.
#include <string>

#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Window.h"

namespace akk {

// Runs from the main menu until the player closes the window (or the script
// quits), saving on the way out. Returns the exit code; a failure is
// reported on standard error.
int RunFrameLoop(GameWindow& window, const Options& opt, FrameStats& stats);

} // namespace akk
