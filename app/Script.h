#pragma once
// The automation script: one command a line, run against the real window.
//   wait N      run N frames
//   tap X Y     press and release at canvas coordinates (1920 x 1080, origin bottom-left, y up)
//   move X Y    the pointer moves there
//   shot FILE   write a PNG of the coming frame; the commands after it run from the frame after
//   key NAME    a key pressed and let go: escape or f11
//   quit        close as a player would, saving on the way
//   # ...       a comment, also after a command
#include <optional>
#include <string>
#include <vector>

#include "view/World.h"

namespace akk {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Move, Shot, Key, Quit };
    Kind kind = Kind::Wait;
    int frames = 0;
    Vec2 point;
    std::string file; // shot: the picture; key: the key's name
    int line = 0;
};

// Parses a whole script; on the first bad line returns nothing and a message naming it.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

// Steps a parsed script frame by frame.
class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // Called before every frame: runs the commands due now and queues their
    // input into the world. Shots requested now are taken in this frame.
    void BeforeFrame(World& world);
    std::vector<std::string> TakeShots() {
        std::vector<std::string> out;
        out.swap(shots_);
        return out;
    }
    // Keys pressed by the commands run now, by name.
    std::vector<std::string> TakeKeys() {
        std::vector<std::string> out;
        out.swap(keys_);
        return out;
    }
    bool quitRequested() const { return quit_; }
    bool finished() const { return pc_ >= commands_.size() && waitLeft_ == 0; }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t pc_ = 0;
    int waitLeft_ = 0;
    bool quit_ = false;
    std::vector<std::string> shots_;
    std::vector<std::string> keys_;
};

} // namespace akk
