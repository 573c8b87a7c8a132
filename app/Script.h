#pragma once
// The automation script: one command a line, run against the real window.
//   wait N      run N frames
//   tap X Y     press and release at canvas coordinates (1920 x 1080, origin bottom-left, y up)
//   move X Y    the pointer moves there
//   pinch X Y FROM TO FRAMES   two fingers centred on X Y, side by side, move from FROM to TO
//               pixels apart over FRAMES frames, then lift (FRAMES + 2 frames in all)
//   drag X1 Y1 X2 Y2 FRAMES    one finger goes down at X1 Y1, moves to X2 Y2 over FRAMES frames
//               and lifts; on a slider it drags the slider
//   wheel X Y N the mouse wheel turns N notches with the pointer at X Y (positive zooms in)
//   shot FILE [WHOLE]  write a PNG of what the window shows in the coming frame, and with WHOLE a
//               second one of that frame drawn anew in full; the commands after it run from the
//               frame after
//   key NAME    a key pressed and let go: escape, f11 or f3
//   boxes FILE  write what the coming frame draws (every image, text and button with its box), as shot does
//   quit        close as a player would, saving on the way
//   # ...       a comment, also after a command
#include <optional>
#include <string>
#include <vector>

#include "view/World.h"

namespace akk {

// Finger and wheel input as the window takes it from the system, in canvas
// coordinates: scripted gestures go the way real ones do.
class GestureInput {
public:
    virtual ~GestureInput() = default;
    virtual void FingerDown(World& world, std::int64_t finger, Vec2 p) = 0;
    virtual void FingerMove(World& world, std::int64_t finger, Vec2 p) = 0;
    virtual void FingerUp(World& world, std::int64_t finger, Vec2 p) = 0;
    virtual void Wheel(World& world, Vec2 p, float notches) = 0;
};

struct ScriptCommand {
    enum class Kind { Wait, Tap, Move, Pinch, Drag, Wheel, Shot, Boxes, Key, Quit };
    Kind kind = Kind::Wait;
    int frames = 0;
    Vec2 point;
    Vec2 to;                  // drag: the end point
    float from = 0, dist = 0; // pinch: finger distance at the start and the end; wheel: notches in from
    std::string file;         // shot: the picture; key: the key's name
    std::string whole;        // shot: the picture drawn in full, if asked for
    int line = 0;
};

// Parses a whole script; on the first bad line returns nothing and a message naming it.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

// Steps a parsed script frame by frame.
class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // Called before every frame, before the fingers of the frame are
    // published: runs the commands due now and feeds their input into the
    // world or the window's input. Shots requested now are taken in this frame.
    void BeforeFrame(World& world, GestureInput& input);
    std::vector<std::string> TakeShots() {
        std::vector<std::string> out;
        out.swap(shots_);
        return out;
    }
    // Shots of the frame drawn anew in full, as asked for by a shot's second file.
    std::vector<std::string> TakeWholeShots() {
        std::vector<std::string> out;
        out.swap(wholeShots_);
        return out;
    }
    std::vector<std::string> TakeBoxDumps() {
        std::vector<std::string> out;
        out.swap(boxes_);
        return out;
    }
    // Keys pressed by the commands run now, by name.
    std::vector<std::string> TakeKeys() {
        std::vector<std::string> out;
        out.swap(keys_);
        return out;
    }
    bool quitRequested() const { return quit_; }
    bool finished() const { return pc_ >= commands_.size() && waitLeft_ == 0 && !gesture_; }

private:
    // Steps the gesture under way; true while it still holds the script.
    bool stepGesture(World& world, GestureInput& input);

    std::vector<ScriptCommand> commands_;
    const ScriptCommand* gesture_ = nullptr; // a pinch or drag under way
    int gestureFrame_ = 0;
    std::size_t pc_ = 0;
    int waitLeft_ = 0;
    bool quit_ = false;
    std::vector<std::string> shots_;
    std::vector<std::string> wholeShots_;
    std::vector<std::string> keys_;
    std::vector<std::string> boxes_;
};

} // namespace akk
