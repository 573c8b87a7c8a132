#pragma once
// The UI elements objects can carry.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "view/Object.h"

namespace akk {

// Opacity and input blocking of a whole subtree, switched together.
class PanelGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;

    // Shown: opaque and catching taps. Hidden: transparent, taps pass through.
    void Show() {
        alpha = 1;
        blocksRaycasts = true;
    }
    void Hide() {
        alpha = 0;
        blocksRaycasts = false;
    }
    bool shown() const { return alpha > 0 && blocksRaycasts; }
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
public:
    std::string text;
    float fontSize = 36;
    Color color{0.1f, 0.1f, 0.12f, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

// A picture (an id of art drawn by the backend; empty = plain rectangle) tinted by a colour.
class Image : public Component {
public:
    std::string picture;
    Color color{1, 1, 1, 1};
    float cornerRadius = 0;
    bool raycastTarget = true;
    bool CatchesPointer() const override { return raycastTarget; }
};

class Button : public Component {
public:
    bool interactable = true;
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    // A completed tap: runs the handlers if the button and every enclosing panel group allow it.
    void Click();
    bool Interactable() const; // own flag and every enclosing group's
    bool HandlesPointer() const override { return true; }
    void OnPointerUp() override { Click(); }

    bool pressed = false; // for the pressed look

private:
    std::vector<std::function<void()>> listeners_;
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = false; // dragged by the player (volume sliders)

    float value() const { return value_; }
    // Clamped into [minValue, maxValue]; handlers run when the value changes.
    void SetValue(float v);
    void SetMaxValue(float m) {
        maxValue = m;
        SetValue(value_);
    }
    void AddListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
    bool HandlesPointer() const override { return interactable; }
    float normalized() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
    }

private:
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
};

// Arranges the active children (not ignoring layout) in sibling order.
class LayoutGroup : public Component {
public:
    enum class Direction { Horizontal, Vertical, Grid };
    Direction direction = Direction::Vertical;
    float spacing = 0;
    float padding = 0;
    Vec2 cellSize{100, 100};  // grid cells
    std::int32_t columns = 1; // grid
    void Arrange();
};

// Named boolean parameters of an animation state machine.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool v) { params_[name] = v; }
    bool GetBool(const std::string& name) const {
        auto it = params_.find(name);
        return it != params_.end() && it->second;
    }

private:
    std::map<std::string, bool> params_;
};

} // namespace akk
