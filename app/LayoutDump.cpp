/*
 * Entries describing drawn objects are collected in memory and written out as tab-separated lines
 * in the order they were added. Add fills in identity, path and rectangle from the node and hands
 * the entry back for the caller to complete; Write only reads them.
 */
#include "app/LayoutDump.h"

#include <cstdio>
#include <fstream>

namespace akk {

// The returned reference points into a vector, so it must be filled in before the next Add, which
// may move the entries.
DrawnBox& LayoutRecorder::Add(DrawnBox::Kind kind, const World& world, const Node& n) {
    DrawnBox& b = boxes_.emplace_back();
    b.kind = kind;
    b.id = n.id();
    std::string path = n.name;
    // The topmost node has no parent and is left out. For root, A, B and n, the ancestors are B, A
    // and the path is "A/B/n".
    for (const Node* p = n.parent(); p && p->parent(); p = p->parent()) {
        b.ancestors.push_back(p->id());
        path = p->name + "/" + path;
    }
    b.path = path;
    b.rect = world.WorldRect(n);
    b.box = b.rect;
    return b;
}

namespace {

// Raw tabs or line breaks would split a column or an entry. Empty text becomes "-" so its column
// stays visible.
std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += ' ';
        else
            out += c;
    }
    return out.empty() ? "-" : out;
}

} // namespace

bool LayoutRecorder::Write(const std::string& file, std::string& error) const {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = "lässt sich nicht anlegen";
        return false;
    }
    char num[160];
    for (const DrawnBox& b : boxes_) {
        out << (b.kind == DrawnBox::Kind::Image  ? "image"
                : b.kind == DrawnBox::Kind::Text ? "text"
                                                 : (b.interactable ? "button" : "button-off"));
        out << '\t' << b.id << '\t';
        for (std::size_t i = 0; i < b.ancestors.size(); ++i)
            out << (i ? "," : "") << b.ancestors[i];
        if (b.ancestors.empty())
            out << '-';
        std::snprintf(num, sizeof num, "\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.3f", b.box.x0,
                      b.box.y0, b.box.x1, b.box.y1, b.rect.x0, b.rect.y0, b.rect.x1, b.rect.y1, b.alpha);
        out << num << '\t' << oneLine(b.picture) << '\t' << oneLine(b.path) << '\t' << oneLine(b.text)
            << '\n';
    }
    // Flushing first brings errors from buffered output into the stream state tested next.
    out.flush();
    if (!out) {
        error = "lässt sich nicht schreiben";
        return false;
    }
    return true;
}

} // namespace akk
