#pragma once
// What one frame drew, for layout checks: every image, text and button with
// its box on the canvas, in drawing order, written as a text file that the
// window tests read (akkuwerk-shotcheck layout).
#include <cstdint>
#include <string>
#include <vector>

#include "view/World.h"

namespace akk {

struct DrawnBox {
    enum class Kind { Image, Text, Button };
    Kind kind = Kind::Image;
    std::uint64_t id = 0;                 // the object's id
    std::vector<std::uint64_t> ancestors; // ids of the enclosing objects, parent first
    std::string path;                     // object names from the canvas down, joined by '/'
    World::Box box{};          // canvas units, y up: the ink of a text, else the object's rectangle
    World::Box rect{};         // the object's layout rectangle
    float alpha = 1;           // opacity down the tree (and the image's or text's own)
    std::string picture;       // images: the picture id
    std::string text;          // texts
    bool interactable = false; // buttons: taps would work
};

class LayoutRecorder {
public:
    void Clear() { boxes_.clear(); }
    // Starts an entry for an object; the caller fills in the rest.
    DrawnBox& Add(DrawnBox::Kind kind, const World& world, const Node& n);
    const std::vector<DrawnBox>& boxes() const { return boxes_; }
    // One line per entry: kind id parent-ids x0 y0 x1 y1 rx0 ry0 rx1 ry1 alpha picture path text,
    // separated by tabs; line breaks in a text are written as \n.
    bool Write(const std::string& file, std::string& error) const;

private:
    std::vector<DrawnBox> boxes_;
};

} // namespace akk
