#pragma once
// The retained scene model: objects in a tree, their layout rectangles and the
// components they carry. Plain data plus small operations; the window backend
// draws it and feeds it input, tests drive it directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "view/Math.h"

namespace akk {

class World;
class Node;
class Component;
class PanelGroup;
class TextLabel;
class Image;
class Button;
class Slider;
class LayoutElement;
class LayoutGroup;
class Animator;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// A weak reference to a scene object: reads absent once the object's
// destruction has taken effect (at the end of the frame it was destroyed in).
class GameObject {
public:
    GameObject() = default;
    explicit GameObject(const std::shared_ptr<Node>& n);

    Node* get() const { return node_.lock().get(); }
    Node* operator->() const { return get(); }
    Node& operator*() const { return *get(); }
    explicit operator bool() const { return !node_.expired(); }
    std::uint64_t id() const { return id_; }

    bool operator==(const GameObject& o) const { return id_ == o.id_; }
    // Comparing with nothing asks whether the object is gone.
    bool operator==(std::nullptr_t) const { return node_.expired(); }

private:
    std::weak_ptr<Node> node_;
    std::uint64_t id_ = 0;
};

// Layout rectangle, anchored in the parent's rectangle; y grows upwards.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
};

class Node : public std::enable_shared_from_this<Node> {
public:
    Node(World& world, std::uint64_t id, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    World& world() const { return *world_; }
    GameObject handle() { return GameObject(shared_from_this()); }
    std::uint64_t id() const { return id_; }

    std::string name;
    RectLayout rect;
    float z = 0;
    Vector3 localScale{1, 1, 1};

    // Hierarchy.
    Node* parent() const { return parent_; }
    void SetParent(Node* newParent, bool worldPositionStays = true);
    std::int32_t childCount() const { return static_cast<std::int32_t>(children_.size()); }
    Node* GetChild(std::int32_t index) const; // nullptr when out of range
    GameObject Child(std::int32_t index) const;
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    std::int32_t GetSiblingIndex() const;
    void SetSiblingIndex(std::int32_t index);
    void SetAsLastSibling() {
        SetSiblingIndex(static_cast<std::int32_t>(parent_ ? parent_->children_.size() : 0));
    }
    Node* Find(const std::string& childName) const; // first direct child with that name

    // Activity.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyRequested_; }

    // Positions: local is the pivot relative to the parent's pivot, in the parent's units.
    Vec2 rectSize() const;
    Vector3 localPosition() const;
    void setLocalPosition(Vector3 p);
    Vector3 position() const; // world (canvas) position of the pivot
    void setPosition(Vector3 p);
    Vector3 lossyScale() const;

    // Components.
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const {
        // The UI elements are looked up on every frame: the first of each kind
        // is noted when it is added.
        if constexpr (std::is_same_v<T, PanelGroup>)
            return ui_.panelGroup;
        else if constexpr (std::is_same_v<T, TextLabel>)
            return ui_.text;
        else if constexpr (std::is_same_v<T, Image>)
            return ui_.image;
        else if constexpr (std::is_same_v<T, Button>)
            return ui_.button;
        else if constexpr (std::is_same_v<T, Slider>)
            return ui_.slider;
        else if constexpr (std::is_same_v<T, LayoutElement>)
            return ui_.layoutElement;
        else if constexpr (std::is_same_v<T, LayoutGroup>)
            return ui_.layoutGroup;
        else if constexpr (std::is_same_v<T, Animator>)
            return ui_.animator;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren() const; // self first, then depth first
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    Vec2 anchorReferenceOffset() const;
    void attach(Component* c);
    // Forgets the cached hierarchy activity of this object and everything below it.
    void forgetActivity();

    struct UiElements {
        PanelGroup* panelGroup = nullptr;
        TextLabel* text = nullptr;
        Image* image = nullptr;
        Button* button = nullptr;
        Slider* slider = nullptr;
        LayoutElement* layoutElement = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        Animator* animator = nullptr;
    };

    World* world_;
    std::uint64_t id_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    UiElements ui_;
    bool active_ = true;
    bool destroyRequested_ = false;
    // Whether the object is active in the hierarchy: -1 not known. Known
    // only where every ancestor is known too, so forgetting can stop at an
    // object that is not known.
    mutable signed char activeInHierarchy_ = -1;
};

// Which of the UI elements a component is (the game's own scripts are none).
enum class UiKind : std::uint8_t {
    None,
    PanelGroup,
    Text,
    Image,
    Button,
    Slider,
    LayoutElement,
    LayoutGroup,
    Animator
};

// Base of everything an object carries: UI elements and the game's own scripts.
class Component {
public:
    virtual ~Component() = default;

    Node& node() const { return *node_; }
    GameObject gameObject() const { return node_->handle(); }
    World& world() const { return node_->world(); }
    bool isActiveAndEnabled() const { return enabled && node_->activeInHierarchy(); }

    bool enabled = true;
    UiKind uiKind() const { return uiKind_; }

    // Called once before the first update while the object is active.
    virtual void Start() {}
    // A component without an update of its own is not visited again.
    virtual void Update(float /*dt*/) { updates_ = false; }
    // Pointer input delivered to this object.
    virtual void OnPointerEnter() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // Whether a pointer on this object's rectangle stops there (hit testing).
    virtual bool CatchesPointer() const { return HandlesPointer(); }
    // Whether pointer events are meant for this component; a press on a child
    // that only catches the pointer goes up to the nearest object that handles it.
    virtual bool HandlesPointer() const { return false; }
    // The application is closing or going to the background: the last moment
    // to keep what the player has done.
    virtual void OnApplicationLeaving() {}

private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool started_ = false;
    bool updates_ = true;
    UiKind uiKind_ = UiKind::None;
};

template <class T, class... Args> T& Node::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    components_.push_back(std::move(c));
    attach(&ref);
    return ref;
}

template <class T> T* Node::GetComponentInChildren() const {
    if (T* t = GetComponent<T>())
        return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>())
            return t;
    return nullptr;
}

// A configured template: copies are built by its builder under a parent and
// named after the template followed by "(Clone)".
struct Template {
    std::string name;
    std::function<void(Node& copy)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

} // namespace akk

template <> struct std::hash<akk::GameObject> {
    std::size_t operator()(const akk::GameObject& g) const noexcept {
        return std::hash<std::uint64_t>{}(g.id());
    }
};
