#pragma once
// Breaking a text into lines for a box: at spaces, after hyphens, and a word
// too long for a line of its own at a joint of a German compound, with a
// hyphen ("Beschichtungs-" / "anlage"). Plain C++: the measure is given.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace akk {

// Byte offsets inside a word where it may be split: after a hyphen it holds,
// or where a hyphen may be added between two parts of a compound. Both parts
// keep at least three letters. Ascending.
std::vector<std::size_t> HyphenationPoints(const std::string& word);

// Lines no wider than maxWidth as the measure counts, breaking at spaces;
// '\n' starts a new line. Returns false when a piece does not fit even when
// split (the lines then hold that piece as it is, wider than maxWidth).
bool WrapText(const std::string& text, int maxWidth, const std::function<int(const std::string&)>& measure,
              std::vector<std::string>& lines);

} // namespace akk
