/*
 * Keeps the scene tree's links, activity and layout consistent as nodes are added, moved, switched
 * on or off and destroyed. Ownership runs downward through unique pointers, while raw parent links
 * serve the upward walks for activity, size and world transform. Layout is not cached: a size or
 * position query recomputes from the ancestors, and a Canvas on the way replaces the anchor rules
 * with the window's. Removal has two phases when an App runs: destroy() marks the node, and
 * removeDestroyedChildren() later deletes what is marked.
 */
#include "platform/scene/Node.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {
// Without a usable App, layout falls back to 720 by 1280, so canvas sizes can still be computed.
Vec2 windowSize() {
    App* app = App::current();
    return app && app->ok() ? app->renderer().size() : Vec2{720, 1280};
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

// Both lists are cleared by hand because members die in reverse declaration order, which would
// take components_ before children_.
Node::~Node() {
    notifyDestroy();
    // Children first, while this node's components still exist for their lookups.
    children_.clear();
    components_.clear();
}

void Node::notifyDestroy() {
    for (auto& c : components_) c->notifyDestroy();
    if (App* app = App::current()) app->nodeDestroying(*this);
}

Node& Node::addChild(std::string name) {
    markSceneChanged();
    auto child = std::make_unique<Node>(std::move(name));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

// Hands ownership to the caller, so dropping the result deletes the child's whole subtree. Returns
// nullptr when the node is not a direct child.
std::unique_ptr<Node> Node::detachChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

// Does nothing for a root, which no parent's list owns, or when the parent is unchanged; the
// sibling order then stays too.
void Node::setParent(Node& newParent, bool keepWorldPosition) {
    if (&newParent == parent_ || &newParent == this || !parent_) return;
    for (const Node* n = &newParent; n; n = n->parent_)
        if (n == this) return;  // would make a cycle
    markSceneChanged();
    // World position and activity must be read before detaching, as both depend on the old
    // ancestors.
    Vec2 world = position();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<Node> owned = parent_->detachChild(*this);
    parent_ = &newParent;
    newParent.children_.push_back(std::move(owned));
    if (keepWorldPosition) setPosition(world);
    if (wasActive != activeInHierarchy()) propagateActive(!wasActive);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    for (int i = 0; i < parent_->childCount(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    int from = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    std::unique_ptr<Node> owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    list.insert(list.begin() + index, std::move(owned));
}

void Node::setAsLastSibling() {
    setSiblingIndex(parent_ ? parent_->childCount() - 1 : 0);
}
void Node::setAsFirstSibling() {
    setSiblingIndex(0);
}

// Empty parts are skipped, so "Board//e4" equals "Board/e4" and an empty path returns this node.
// The first live child of a matching name is followed, with no return to a later namesake if the
// rest of the path fails there.
Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->destroyPending_) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<Node*>(at);
}

// The topmost node's name is left out, so the result suits find() called on that node.
std::string Node::path() const {
    std::string result;
    for (const Node* n = this; n && n->parent_; n = n->parent_)
        result = result.empty() ? n->name_ : n->name_ + "/" + result;
    return result;
}

void Node::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    markSceneChanged();
    App* app = App::current();
    if (app) {
        app->scheduleDestroy();
    } else if (parent_) {
        parent_->detachChild(*this);  // deletes this
    }
}

void Node::removeDestroyedChildren() {
    for (size_t i = 0; i < children_.size();) {
        if (children_[i]->destroyPending_) {
            // Taken out of the list before it dies at the end of this block, so destruction
            // callbacks no longer meet it among the children. The index stays, since the next
            // sibling has moved into its place.
            std::unique_ptr<Node> dead = std::move(children_[i]);
            children_.erase(children_.begin() + i);
            dead->parent_ = nullptr;
        } else {
            children_[i]->removeDestroyedChildren();
            ++i;
        }
    }
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::setActive(bool active) {
    if (active_ == active) return;
    markSceneChanged();
    // Compares the effective state, not the flag: switching a node under an inactive parent gives
    // false before and after, so no component is notified.
    bool before = activeInHierarchy();
    active_ = active;
    if (before != activeInHierarchy()) propagateActive(!before);
}

void Node::propagateActive(bool nowActive) {
    if (nowActive && !active_) return;  // this subtree stays inactive
    for (auto& c : components_) c->syncEnabled();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActive(nowActive);
}

void Node::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.node_ = this;
    // The first component of a kind stays cached. The caches and the list are filled before
    // onCreate, so that hook can already look itself up through the node.
    if (auto* canvas = dynamic_cast<Canvas*>(&c); canvas && !canvas_) canvas_ = canvas;
    if (auto* g = dynamic_cast<Graphic*>(&c); g && !graphic_) graphic_ = g;
    if (auto* g = dynamic_cast<CanvasGroup*>(&c); g && !group_) group_ = g;
    if (auto* v = dynamic_cast<ScrollView*>(&c); v && !scroll_) scroll_ = v;
    components_.push_back(std::move(component));
    c.onCreate();
    c.syncEnabled();
}

Vec2 Node::parentSize() const {
    return parent_ ? parent_->size() : Vec2{};
}

// With anchors 0 to 1, a parent 720 wide and a sizeDelta of -40, the width is 680.
Vec2 Node::sizeIn(Vec2 parentSize) const {
    if (canvas_) return canvas_->canvasSize(windowSize());
    return (anchorMax - anchorMin).scaled(parentSize) + sizeDelta;
}

// A canvas node ignores its own anchors, position, rotation and scale.
Affine Node::transformIn(Vec2 parentSize, Vec2 parentPivot) const {
    if (canvas_) {
        Vec2 win = windowSize();
        float s = canvas_->scaleFactor(win);
        return Affine::trs(canvas_->pixelRect(win).center(), 0, {s, s});
    }
    return Affine::trs(anchorReferenceIn(parentSize, parentPivot) + anchoredPosition, localRotation,
                       localScale);
}

// Measured from the parent's pivot: anchors both at 1, a parent pivot of 0.5 and a width of 200
// give 100.
Vec2 Node::anchorReferenceIn(Vec2 parentSize, Vec2 parentPivot) const {
    Vec2 anchor = anchorMin + (anchorMax - anchorMin).scaled(pivot);
    return (anchor - parentPivot).scaled(parentSize);
}

Vec2 Node::size() const {
    return sizeIn(parentSize());
}

void Node::setSize(Vec2 s) {
    sizeDelta = s - (anchorMax - anchorMin).scaled(parentSize());
}

Rect Node::localRect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 Node::anchorReference() const {
    return parent_ ? anchorReferenceIn(parent_->size(), parent_->pivot) : Vec2{};
}

Vec2 Node::localPosition() const {
    return anchorReference() + anchoredPosition;
}

void Node::setLocalPosition(Vec2 p) {
    anchoredPosition = p - anchorReference();
}

Affine Node::localTransform() const {
    return parent_ ? transformIn(parent_->size(), parent_->pivot) : transformIn({}, {});
}

Affine Node::localToWorld() const {
    return parent_ ? parent_->localToWorld() * localTransform() : localTransform();
}

Vec2 Node::worldToLocal(Vec2 worldPoint) const {
    return localToWorld().inverse().apply(worldPoint);
}

Vec2 Node::position() const {
    return localToWorld().apply({0, 0});
}

void Node::setPosition(Vec2 world) {
    setLocalPosition(parent_ ? parent_->worldToLocal(world) : world);
}

}  // namespace platform
