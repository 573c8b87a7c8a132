/*
 * Keeps the scene tree: parent and child links, cached activity, and rectangles placed by anchors
 * and pivots. Positions and sizes are not stored but worked out on each call by going up through
 * the parents, so a change to a parent shows in its children at once. Activity is cached instead,
 * and SetActive and SetParent clear that cache down the subtree. Positions combine offsets and
 * scales only; rotation plays no part.
 */
#include "view/Object.h"

#include <algorithm>

#include "view/World.h"

namespace akk {

// A handle made from a null pointer gets id 0.
GameObject::GameObject(const std::shared_ptr<Node>& n) : node_(n), id_(n ? n->id() : 0) {}

Node::Node(World& world, std::uint64_t id, std::string n) : name(std::move(n)), world_(&world), id_(id) {}
Node::~Node() = default;

// Links the component to this object, sorts it by its dynamic type and registers it with the
// world. The first component of a type keeps the quick-access slot; later ones of that type do not
// replace it.
void Node::attach(Component* c) {
    c->node_ = this;
    // A component is of the first kind it matches, in the order drawing asks.
    auto note = [c]<class T>(T*& slot, UiKind kind) {
        if (auto* t = dynamic_cast<T*>(c)) {
            if (c->uiKind_ == UiKind::None)
                c->uiKind_ = kind;
            if (!slot)
                slot = t;
        }
    };
    note(ui_.panelGroup, UiKind::PanelGroup);
    note(ui_.image, UiKind::Image);
    note(ui_.text, UiKind::Text);
    note(ui_.slider, UiKind::Slider);
    note(ui_.button, UiKind::Button);
    note(ui_.layoutElement, UiKind::LayoutElement);
    note(ui_.layoutGroup, UiKind::LayoutGroup);
    note(ui_.animator, UiKind::Animator);
    world_->registerComponent(c);
}

void Node::SetActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    forgetActivity();
}

// An object with unknown activity (-1) has no descendant with a known one, because
// activeInHierarchy fills in the parents first. That is why the walk may stop here.
void Node::forgetActivity() {
    if (activeInHierarchy_ < 0)
        return;
    activeInHierarchy_ = -1;
    for (const auto& c : children_)
        c->forgetActivity();
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (!newParent)
        newParent = world_->canvas();
    if (newParent == parent_ || newParent == this)
        return;
    // Read before the links change, since it depends on the old parent.
    const Vector3 world = position();
    // Holds the object alive while the old parent's list drops its pointer.
    std::shared_ptr<Node> self = shared_from_this();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), self));
    }
    parent_ = newParent;
    newParent->children_.push_back(self);
    forgetActivity();
    // Only the position is kept; the object's size on screen follows the new parent's scale.
    if (worldPositionStays)
        setPosition(world);
}

Node* Node::GetChild(std::int32_t index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

GameObject Node::Child(std::int32_t index) const {
    Node* c = GetChild(index);
    return c ? c->handle() : GameObject();
}

std::int32_t Node::GetSiblingIndex() const {
    if (!parent_)
        return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this)
            return static_cast<std::int32_t>(i);
    return 0;
}

void Node::SetSiblingIndex(std::int32_t index) {
    if (!parent_)
        return;
    auto& s = parent_->children_;
    const auto from = static_cast<std::size_t>(GetSiblingIndex());
    std::shared_ptr<Node> self = s[from];
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts in the list without this object: in A, B, C, moving A to 1 gives B, A, C,
    // and any index past the end puts it last.
    const auto to =
        static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(to), self);
}

Node* Node::Find(const std::string& childName) const {
    for (const auto& c : children_)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

bool Node::activeInHierarchy() const {
    if (activeInHierarchy_ < 0) {
        // The parent first, so that a known object always has known ancestors.
        const bool parentActive = !parent_ || parent_->activeInHierarchy();
        activeInHierarchy_ = active_ && parentActive ? 1 : 0;
    }
    return activeInHierarchy_ == 1;
}

// The anchors give a share of the parent's size and sizeDelta is added to it: a parent 200 wide,
// anchors 0 and 1 and a delta of -20 give 180. With equal anchors sizeDelta alone is the size.
Vec2 Node::rectSize() const {
    if (!parent_)
        return rect.sizeDelta;
    const Vec2 p = parent_->rectSize();
    return {p.x * (rect.anchorMax.x - rect.anchorMin.x) + rect.sizeDelta.x,
            p.y * (rect.anchorMax.y - rect.anchorMin.y) + rect.sizeDelta.y};
}

// The point anchoredPosition counts from, relative to the parent's pivot. With a parent 200 wide,
// its pivot at 0.5 and anchors 0 and 1, x runs from -100 to 100, and an own pivot of 0 picks -100.
Vec2 Node::anchorReferenceOffset() const {
    if (!parent_)
        return {};
    const Vec2 ps = parent_->rectSize();
    const Vec2 pp = parent_->rect.pivot;
    const float minX = (rect.anchorMin.x - pp.x) * ps.x, maxX = (rect.anchorMax.x - pp.x) * ps.x;
    const float minY = (rect.anchorMin.y - pp.y) * ps.y, maxY = (rect.anchorMax.y - pp.y) * ps.y;
    return {minX + (maxX - minX) * rect.pivot.x, minY + (maxY - minY) * rect.pivot.y};
}

Vector3 Node::localPosition() const {
    const Vec2 ref = anchorReferenceOffset();
    return {ref.x + rect.anchoredPosition.x, ref.y + rect.anchoredPosition.y, z};
}

// The inverse of localPosition: only the anchored offset and z change, the anchors stay.
void Node::setLocalPosition(Vector3 p) {
    const Vec2 ref = anchorReferenceOffset();
    rect.anchoredPosition = {p.x - ref.x, p.y - ref.y};
    z = p.z;
}

Vector3 Node::lossyScale() const {
    Vector3 s = localScale;
    for (const Node* n = parent_; n; n = n->parent_) {
        s.x *= n->localScale.x;
        s.y *= n->localScale.y;
        s.z *= n->localScale.z;
    }
    return s;
}

Vector3 Node::position() const {
    const Vector3 local = localPosition();
    if (!parent_)
        return local;
    const Vector3 pp = parent_->position();
    const Vector3 ps = parent_->lossyScale();
    return {pp.x + local.x * ps.x, pp.y + local.y * ps.y, pp.z + local.z * ps.z};
}

void Node::setPosition(Vector3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    const Vector3 pp = parent_->position();
    const Vector3 ps = parent_->lossyScale();
    // A parent scaled to 0 on an axis has no inverse, so the local offset becomes 0 there instead
    // of infinite or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    setLocalPosition({div(p.x - pp.x, ps.x), div(p.y - pp.y, ps.y), div(p.z - pp.z, ps.z)});
}

} // namespace akk
