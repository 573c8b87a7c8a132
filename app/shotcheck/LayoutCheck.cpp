#include "app/shotcheck/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace akk::shotcheck {

namespace {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
};

struct Entry {
    std::string kind;
    long long id = 0;
    std::vector<long long> ancestors;
    Box box, rect;
    double alpha = 1;
    std::string picture, path, text;
    std::string layer; // the top-level layer, or layer and panel for the panel layers
};

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
// Overlaps by more than a pixel each way: touching edges and soft edges do not count.
bool overlaps(const Box& a, const Box& b) {
    const Box i = intersect(a, b);
    return i.w() > 1 && i.h() > 1;
}
bool contains(const Box& outer, const Box& inner, double margin = 0) {
    return inner.x0 >= outer.x0 + margin && inner.y0 >= outer.y0 + margin && inner.x1 <= outer.x1 - margin &&
           inner.y1 <= outer.y1 - margin;
}

// Pictures that text sits on: cards, entries, bubbles and plain plates (buttons too).
bool holdsText(const Entry& e) {
    return e.kind == "image" && e.alpha >= 0.05 &&
           (e.picture == "-" || e.picture == "card" || e.picture == "entry" || e.picture == "bubble");
}

// Pictures that cover their whole rectangle (rounded corners aside).
bool covers(const Entry& e) {
    static const char* solid[] = {"-", "card", "entry", "bubble", "hall", "menu_backdrop", "floor", "slider"};
    if (e.kind != "image" || e.alpha < 0.95)
        return false;
    return std::any_of(std::begin(solid), std::end(solid), [&](const char* p) { return e.picture == p; });
}

std::string layerOf(const std::string& path) {
    const auto slash = path.find('/');
    const std::string top = path.substr(0, slash);
    if ((top == "Panels" || top == "Messages") && slash != std::string::npos) {
        const auto next = path.find('/', slash + 1);
        return path.substr(0, next);
    }
    return top;
}

bool read(const std::string& file, std::vector<Entry>& out) {
    std::ifstream in(file);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string field; std::getline(ss, field, '\t');)
            f.push_back(field);
        if (f.size() < 14)
            continue;
        Entry e;
        e.kind = f[0];
        e.id = std::stoll(f[1]);
        if (f[2] != "-") {
            std::stringstream ids(f[2]);
            for (std::string id; std::getline(ids, id, ',');)
                e.ancestors.push_back(std::stoll(id));
        }
        e.box = {std::stod(f[3]), std::stod(f[4]), std::stod(f[5]), std::stod(f[6])};
        e.rect = {std::stod(f[7]), std::stod(f[8]), std::stod(f[9]), std::stod(f[10])};
        e.alpha = std::stod(f[11]);
        e.picture = f[12];
        e.path = f[13];
        e.text = f.size() > 14 ? f[14] : "";
        e.layer = layerOf(e.path);
        out.push_back(std::move(e));
    }
    return true;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0 &&
           (s.size() == tail.size() || s[s.size() - tail.size() - 1] == '/');
}

} // namespace

int CheckLayout(const std::string& file, const std::vector<std::string>& uncovered) {
    std::vector<Entry> all;
    if (!read(file, all))
        return -1;
    // Text closer to the edge of a picture it sits on than this reads as touching it.
    constexpr double kMargin = 8;
    int faults = 0;
    auto fault = [&](const std::string& what) {
        std::printf("%s: %s\n", file.c_str(), what.c_str());
        ++faults;
    };
    auto name = [](const Entry& e) {
        return e.path + (e.text.empty() || e.text == "-" ? "" : " \"" + e.text + "\"");
    };

    std::unordered_map<long long, std::size_t> imageById;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].kind == "image")
            imageById[all[i].id] = i;
    // Whether something drawn after entry i and before entry j (or to the end) covers a box.
    auto coveredBetween = [&](std::size_t i, std::size_t j, const Box& b) {
        for (std::size_t k = i + 1; k < j && k < all.size(); ++k)
            if (covers(all[k]) && contains(all[k].box, b))
                return true;
        return false;
    };

    std::vector<std::size_t> texts;
    int checked = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Entry& t = all[i];
        if (t.kind != "text" || t.alpha < 0.3 || coveredBetween(i, all.size(), t.box))
            continue;
        texts.push_back(i);
        ++checked;
        if (!contains(t.rect, t.box, -2))
            fault("text leaves its own box: " + name(t));
        // The nearest picture the text sits on holds it with a margin.
        for (long long a : t.ancestors) {
            auto it = imageById.find(a);
            if (it == imageById.end() || !holdsText(all[it->second]))
                continue;
            const Entry& under = all[it->second];
            if (!contains(under.box, t.box, kMargin))
                fault("text leaves or touches the edge of " + under.path + ": " + name(t));
            break;
        }
        for (std::size_t k = i + 1; k < all.size(); ++k) {
            const Entry& c = all[k];
            if (covers(c) && c.layer == t.layer && overlaps(c.box, t.box) && !contains(c.box, t.box))
                fault("text cut off by " + c.path + ": " + name(t));
        }
    }
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            const Entry& x = all[texts[a]];
            const Entry& y = all[texts[b]];
            if (overlaps(x.box, y.box) && !coveredBetween(texts[a], texts[b], intersect(x.box, y.box)))
                fault("texts overlap: " + name(x) + " and " + name(y));
        }

    // What sits on a card stays inside it: the rows of a list, the plates and buttons.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Entry& e = all[i];
        if (!holdsText(e) || !covers(e))
            continue;
        for (long long a : e.ancestors) {
            auto it = imageById.find(a);
            if (it == imageById.end() || !holdsText(all[it->second]))
                continue;
            const Entry& card = all[it->second];
            if (card.picture == "card" && !contains(card.box, e.box, -1))
                fault("leaves its card " + card.path + ": " + name(e));
            break;
        }
    }

    // Nothing of the hall or the floor hides under the bars or what hangs
    // from them (they stay on top).
    std::vector<Box> bars;
    for (const Entry& e : all)
        if (e.kind == "image" && e.alpha >= 0.95 && (e.layer == "TopBar" || e.layer == "NavBar"))
            bars.push_back(e.box);
    for (const Entry& e : all) {
        if ((e.layer != "Hall" && e.layer != "BuildMode") || e.kind == "button" || e.alpha < 0.3 ||
            e.path == e.layer || e.box.w() >= 1900)
            continue;
        for (const Box& bar : bars)
            if (overlaps(bar, e.box))
                fault("behind a bar: " + name(e));
    }

    // No named button or counter under a message: nothing a tap could reach
    // (a button outside the hall, or a coin in it) and no counter of the top
    // bar or the hall lies under a picture of a message. What a full-screen
    // dim covers counts for neither: no tap reaches it.
    auto fullScreen = [](const Entry& e) {
        return e.kind == "image" && e.box.w() >= 1900 && e.box.h() >= 1000;
    };
    auto inMessages = [](const Entry& e) { return e.path.rfind("Messages/", 0) == 0; };
    auto named = [&](const Entry& e) {
        if (e.alpha < 0.3 || inMessages(e) || e.layer == "Arrows" || e.layer == "Feedback")
            return false;
        if (e.kind == "button")
            return e.path.rfind("GameCanvas/", 0) != 0 || e.path.find("/Coin/") != std::string::npos;
        return e.kind == "text" && (e.path.rfind("TopBar/", 0) == 0 || endsWith(e.path, "WorkerAmountText") ||
                                    endsWith(e.path, "MaschinenCaption"));
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Entry& e = all[i];
        if (!named(e))
            continue;
        bool dimmed = false;
        for (std::size_t k = i + 1; k < all.size() && !dimmed; ++k)
            dimmed = fullScreen(all[k]) && all[k].alpha >= 0.05 && all[k].layer != e.layer;
        if (dimmed)
            continue;
        for (std::size_t k = i + 1; k < all.size(); ++k) {
            const Entry& m = all[k];
            if (m.kind == "image" && inMessages(m) && !fullScreen(m) && m.alpha >= 0.3 &&
                overlaps(m.box, e.box)) {
                fault("under the message " + m.path + ": " + name(e));
                break;
            }
        }
    }

    // The named objects show whole: no picture of another layer lies on them.
    for (const std::string& wanted : uncovered) {
        bool found = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].kind == "text" || !endsWith(all[i].path, wanted))
                continue;
            found = true;
            for (std::size_t k = i + 1; k < all.size(); ++k)
                if (covers(all[k]) && all[k].layer != all[i].layer && overlaps(all[k].box, all[i].box))
                    fault(wanted + " covered by " + all[k].path);
        }
        if (!found)
            fault(wanted + " is not drawn");
    }
    std::printf("%s: %d texts checked, %d faults\n", file.c_str(), checked, faults);
    return faults;
}

} // namespace akk::shotcheck
