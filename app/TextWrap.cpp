#include "app/TextWrap.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace akk {

namespace {

// Lower case for the letters German words use (ASCII and the umlauts).
std::string lower(const std::string& s) {
    std::string out = s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                out[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return out;
}

// Letters, not bytes: a part must keep three of them.
std::size_t letters(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Words that end the compounds of the game's texts: a break goes before them.
constexpr std::array<std::string_view, 34> kTails = {
    "anlage",    "anlagen",  "übersicht", "management", "monitoring",    "planung",       "leiterin",
    "kapazität", "zeit",     "aufträge",  "auftrag",    "aufträgen",     "bedarf",        "werk",
    "material",  "maschine", "maschinen", "strafe",     "strafen",       "fabrik",        "software",
    "daten",     "kosten",   "qualität",  "ausschuss",  "wartung",       "modul",         "module",
    "system",    "schritte", "nachweis",  "arbeiter",   "verfügbarkeit", "einstellungen",
};
// Endings after which a joining "s" marks the end of the first part.
constexpr std::array<std::string_view, 6> kJoints = {"ungs", "ions", "täts", "heits", "keits", "schafts"};

} // namespace

std::vector<std::size_t> HyphenationPoints(const std::string& word) {
    std::vector<std::size_t> points;
    const std::string w = lower(word);
    auto add = [&](std::size_t at) {
        if (at == 0 || at >= w.size() || letters(std::string_view(w).substr(0, at)) < 3 ||
            letters(std::string_view(w).substr(at)) < 3)
            return;
        for (std::size_t p : points)
            if (p == at)
                return;
        points.push_back(at);
    };
    for (std::size_t i = 0; i + 1 < w.size(); ++i)
        if (w[i] == '-')
            add(i + 1);
    for (std::string_view tail : kTails)
        for (std::size_t at = w.find(tail, 1); at != std::string::npos; at = w.find(tail, at + 1))
            if (w[at - 1] != '-')
                add(at);
    for (std::string_view joint : kJoints)
        for (std::size_t at = w.find(joint, 1); at != std::string::npos; at = w.find(joint, at + 1))
            add(at + joint.size());
    std::sort(points.begin(), points.end());
    return points;
}

namespace {

// Splits a word that is wider than a line into pieces that fit, each but the
// last ending in a hyphen; false when some piece cannot be made to fit.
bool splitWord(std::string word, int maxWidth, const std::function<int(const std::string&)>& measure,
               std::vector<std::string>& pieces) {
    while (measure(word) > maxWidth) {
        const std::vector<std::size_t> points = HyphenationPoints(word);
        std::size_t best = 0;
        for (std::size_t p : points) {
            const std::string head = word.substr(0, p) + (word[p - 1] == '-' ? "" : "-");
            if (measure(head) <= maxWidth)
                best = p;
        }
        if (best == 0) {
            pieces.push_back(word);
            return false;
        }
        pieces.push_back(word.substr(0, best) + (word[best - 1] == '-' ? "" : "-"));
        word = word.substr(best);
    }
    pieces.push_back(word);
    return true;
}

} // namespace

bool WrapText(const std::string& text, int maxWidth, const std::function<int(const std::string&)>& measure,
              std::vector<std::string>& lines) {
    bool fits = true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
        std::string line;
        std::size_t pos = 0;
        while (pos <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', pos);
            if (space == std::string::npos)
                space = paragraph.size();
            const std::string word = paragraph.substr(pos, space - pos);
            pos = space + 1;
            if (word.empty())
                continue;
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (measure(candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.empty())
                lines.push_back(line);
            line.clear();
            // The word alone: on a line of its own, split if it is too wide even there.
            std::vector<std::string> pieces;
            fits = splitWord(word, maxWidth, measure, pieces) && fits;
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
                lines.push_back(pieces[i]);
            line = pieces.back();
        }
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fits;
}

} // namespace akk
