/*
 * Turns the text of an automation script into a list of commands and plays that list against the
 * world, one frame at a time. Parsing checks argument counts and ranges up front, so the runner
 * can use the values unchecked. The runner keeps its place between frames in a command index, a
 * wait counter and a pointer to the gesture under way. Taps and moves go straight to the world,
 * fingers and wheel through the window's input, while shots, box dumps and keys are queued until
 * the caller takes them.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace akk {

namespace {

// Succeeds only when the number uses up the whole word: "12.5px" stops at the p and is refused.
// from_chars ignores the locale, so the decimal sign is a point everywhere, and a leading plus is
// not accepted.
bool toFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// As toFloat, for whole numbers: "2.5" stops at the point and is refused, and a value too large
// for an int comes back as an error.
bool toInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

} // namespace

// Stops at the first bad line, dropping the commands read before it; error is written only then. A
// text with no commands gives an empty list, which is a success and not the same as nullopt.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // Cut before the words are split, so a # ends the line even in the middle of a file name.
        if (auto hash = raw.find('#'); hash != std::string::npos)
            raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Blank and comment lines yield no command but have been counted, so the numbers in
        // messages match the script as an editor shows it.
        if (w.empty())
            continue;
        const std::string where = "Zeile " + std::to_string(lineNo) + ": ";
        ScriptCommand c;
        c.line = lineNo;
        const std::string& name = w[0];
        if (name == "wait") {
            // The word count must be tested first: the short circuit keeps w[1] from being read
            // when it is not there. A wait of 0 is allowed and lets the next command run in the
            // same frame.
            if (w.size() != 2 || !toInt(w[1], c.frames) || c.frames < 0) {
                error = where + "\"wait\" braucht eine Anzahl Frames (ganze Zahl ab 0)";
                return std::nullopt;
            }
            c.kind = ScriptCommand::Kind::Wait;
        } else if (name == "tap" || name == "move") {
            if (w.size() != 3 || !toFloat(w[1], c.point.x) || !toFloat(w[2], c.point.y)) {
                error = where + "\"" + name + "\" braucht zwei Zahlen X Y";
                return std::nullopt;
            }
            c.kind = name == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Move;
        } else if (name == "pinch") {
            // At least one frame is required because stepGesture divides by it.
            if (w.size() != 6 || !toFloat(w[1], c.point.x) || !toFloat(w[2], c.point.y) ||
                !toFloat(w[3], c.from) || !toFloat(w[4], c.dist) || !toInt(w[5], c.frames) || c.frames < 1 ||
                c.from < 0 || c.dist < 0) {
                error = where + "\"pinch\" braucht X Y VON BIS FRAMES (Abstände ab 0, FRAMES ab 1)";
                return std::nullopt;
            }
            c.kind = ScriptCommand::Kind::Pinch;
        } else if (name == "drag") {
            if (w.size() != 6 || !toFloat(w[1], c.point.x) || !toFloat(w[2], c.point.y) ||
                !toFloat(w[3], c.to.x) || !toFloat(w[4], c.to.y) || !toInt(w[5], c.frames) || c.frames < 1) {
                error = where + "\"drag\" braucht X1 Y1 X2 Y2 FRAMES (FRAMES ab 1)";
                return std::nullopt;
            }
            c.kind = ScriptCommand::Kind::Drag;
        } else if (name == "wheel") {
            if (w.size() != 4 || !toFloat(w[1], c.point.x) || !toFloat(w[2], c.point.y) ||
                !toFloat(w[3], c.from)) {
                error = where + "\"wheel\" braucht X Y und eine Anzahl Rasten";
                return std::nullopt;
            }
            c.kind = ScriptCommand::Kind::Wheel;
        } else if (name == "shot") {
            if (w.size() != 2 && w.size() != 3) {
                error = where + "\"shot\" braucht einen oder zwei Dateinamen";
                return std::nullopt;
            }
            c.kind = ScriptCommand::Kind::Shot;
            c.file = w[1];
            // An empty name means no second picture was asked for; BeforeFrame tests for that.
            c.whole = w.size() == 3 ? w[2] : "";
        } else if (name == "boxes") {
            if (w.size() != 2) {
                error = where + "\"boxes\" braucht genau einen Dateinamen";
                return std::nullopt;
            }
            c.kind = ScriptCommand::Kind::Boxes;
            c.file = w[1];
        } else if (name == "key") {
            if (w.size() != 2 || (w[1] != "escape" && w[1] != "f11" && w[1] != "f3")) {
                error = where + "\"key\" braucht eine Taste: escape, f11 oder f3";
                return std::nullopt;
            }
            c.kind = ScriptCommand::Kind::Key;
            // The key's name travels in the file field, and BeforeFrame queues it from there.
            c.file = w[1];
        } else if (name == "quit") {
            if (w.size() != 1) {
                error = where + "\"quit\" nimmt keine Argumente";
                return std::nullopt;
            }
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            error = where + "unbekannter Befehl \"" + name +
                    "\" (bekannt: wait, tap, move, pinch, drag, wheel, shot, boxes, key, quit)";
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

namespace {
// Finger numbers of scripted gestures, apart from any real finger's.
constexpr std::int64_t kScriptFinger = 1'000'000;

// The point at share t of the way from a to b: t = 0 gives a, t = 1 gives b.
Vec2 along(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
} // namespace

// Plays one frame of the gesture: down at k = 0, moves for k = 1 to frames, lift at k = frames +
// 1. With frames = 2 that is down at t = 0, moves at 0.5 and 1, then the lift, four calls in all.
bool ScriptRunner::stepGesture(World& world, GestureInput& input) {
    const ScriptCommand& c = *gesture_;
    const int k = gestureFrame_++;
    // Capped for the lifting frame, where k / frames exceeds 1; the finger then lifts exactly at
    // the end point.
    const float t = std::min(1.0f, static_cast<float>(k) / static_cast<float>(c.frames));
    if (c.kind == ScriptCommand::Kind::Pinch) {
        // Side by side, the distance growing or shrinking evenly.
        const float half = (c.from + (c.dist - c.from) * t) / 2;
        // Each finger stands half the distance from the centre. From 100 to 200 over 4 frames, k =
        // 2 gives a distance of 150, so the fingers are at x - 75 and x + 75.
        const Vec2 left{c.point.x - half, c.point.y}, right{c.point.x + half, c.point.y};
        if (k == 0) {
            input.FingerDown(world, kScriptFinger, left);
            input.FingerDown(world, kScriptFinger + 1, right);
        } else if (k <= c.frames) {
            input.FingerMove(world, kScriptFinger, left);
            input.FingerMove(world, kScriptFinger + 1, right);
        } else {
            input.FingerUp(world, kScriptFinger, left);
            input.FingerUp(world, kScriptFinger + 1, right);
        }
    } else {
        const Vec2 p = along(c.point, c.to, t);
        if (k == 0)
            input.FingerDown(world, kScriptFinger, p);
        else if (k <= c.frames)
            input.FingerMove(world, kScriptFinger, p);
        else
            input.FingerUp(world, kScriptFinger, p);
    }
    if (k <= c.frames)
        return true;
    // Cleared on the lift, so finished() can become true and BeforeFrame goes on with the script.
    gesture_ = nullptr;
    return false;
}

void ScriptRunner::BeforeFrame(World& world, GestureInput& input) {
    // On the lifting frame stepGesture returns false, so the commands after the gesture already
    // start in that same frame.
    if (gesture_ && stepGesture(world, input))
        return;
    // Commands run back to back within one frame until a wait, a gesture, a shot, a box dump or
    // quit stops them.
    while (waitLeft_ == 0 && pc_ < commands_.size() && !quit_) {
        const ScriptCommand& c = commands_[pc_++];
        switch (c.kind) {
        case ScriptCommand::Kind::Pinch:
        case ScriptCommand::Kind::Drag:
            // Held from frame to frame; the commands after it wait for the lift.
            gesture_ = &c;
            gestureFrame_ = 0;
            stepGesture(world, input);
            return;
        case ScriptCommand::Kind::Wheel:
            input.Wheel(world, c.point, c.from);
            break;
        case ScriptCommand::Kind::Wait:
            // The current frame counts as the first one waited: "wait 3" leaves 2 after this call,
            // 1 and 0 after the next two, and the following command runs in the third frame from
            // here.
            waitLeft_ = c.frames;
            break;
        case ScriptCommand::Kind::Tap:
            // As a finger would: it arrives, presses and lifts; a slider under
            // it moves to where it pressed.
            world.PointerMove(c.point);
            world.PointerDown(c.point);
            world.PointerUp(c.point);
            break;
        case ScriptCommand::Kind::Move:
            world.PointerMove(c.point);
            break;
        case ScriptCommand::Kind::Shot:
            // The picture shows this frame; later commands wait for the next
            // one, so their input cannot creep into the shot.
            shots_.push_back(c.file);
            if (!c.whole.empty())
                wholeShots_.push_back(c.whole);
            return;
        case ScriptCommand::Kind::Key:
            keys_.push_back(c.file);
            break;
        case ScriptCommand::Kind::Boxes:
            boxes_.push_back(c.file);
            // Ends the frame's commands as a shot does, so the dump and later input stay apart.
            return;
        case ScriptCommand::Kind::Quit:
            // Ends the loop through its condition; commands after quit are never run.
            quit_ = true;
            break;
        }
    }
    if (waitLeft_ > 0)
        --waitLeft_;
}

} // namespace akk
