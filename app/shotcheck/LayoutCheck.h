#pragma once
// Checks a frame's layout list (the window's "boxes" script command): no text
// overlaps another where both can be seen, none leaves its own box or the
// picture it sits on (nor comes closer than a margin to its edges), none is
// cut off by a later picture of its own layer, the rows and plates on a card
// stay inside it, nothing in the hall hides under the top or navigation bar
// or what hangs from them, no button or counter the player can reach lies
// under a message, and the named objects are not covered by a picture of
// another layer.
#include <string>
#include <vector>

namespace akk::shotcheck {

// Prints each fault found on standard output; returns their number, or -1
// when the file cannot be read.
int CheckLayout(const std::string& file, const std::vector<std::string>& uncovered);

} // namespace akk::shotcheck
