#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Geometry.h"

namespace platform {

class Component;
class Canvas;
class Graphic;
class CanvasGroup;
class ScrollView;

// One element of the scene tree. A node owns its children (sibling order is draw order: later
// siblings are drawn over earlier ones) and its components, and carries a rectangle transform
// in its parent's space, y upward, in design units:
//
//   anchorMin/anchorMax  fractions of the parent's rectangle (equal = a point, different = stretch)
//   pivot                fraction of the own rectangle that position, rotation and scale refer to
//   anchoredPosition     pivot offset from the anchor point (the point between the anchors at
//   pivot) sizeDelta            size minus the anchors' span (equals the size when the anchors
//   meet) localScale           about the pivot localRotation        degrees about the screen
//   normal, counter-clockwise
//
// World space is window pixels with the origin at the bottom-left corner, y upward (a Canvas
// maps its subtree there). Nodes are made with addChild; destroy() removes one at the end of the
// frame, stopping its tweens and sequences.
class Node {
public:
    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Free-form mark consulted by game code (e.g. what a drop landed on).
    std::string tag;

    // --- hierarchy ---
    Node* parent() const { return parent_; }
    Node& addChild(std::string name);
    // Moves this node under newParent (at the end). With keepWorldPosition the node stays where
    // it is on screen; otherwise its rectangle values are kept as they are.
    void setParent(Node& newParent, bool keepWorldPosition = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    Node& child(int index) const { return *children_[index]; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Child path relative to this node, names joined by '/', e.g. "Board/Cells/e4".
    Node* find(std::string_view path) const;
    // Names from the topmost ancestor's children down to this node, joined by '/'.
    std::string path() const;
    // Marks the node for removal at the end of the current frame (immediately when no App runs).
    void destroy();
    // Bumped whenever a node is added, moved, removed, shown or hidden or a label changes: the
    // accessible description is built again only after it moved.
    static std::uint64_t sceneRevision() { return revision_; }
    static void markSceneChanged() { ++revision_; }
    bool destroyed() const { return destroyPending_; }

    // --- activity ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Runs onEnable/onDisable of the behaviours whose effective state changes.
    void setActive(bool active);

    // --- rectangle transform ---
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float localRotation = 0;

    // Anchors and pivot in one call, e.g. setAnchors({0,0},{1,1}) to stretch over the parent.
    void setAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
    // Actual size of the rectangle (design units, before scale).
    Vec2 size() const;
    void setSize(Vec2 size);
    // The rectangle in the node's own space (pivot at the origin).
    Rect localRect() const;
    // Pivot position in the parent's space (anchor point + anchoredPosition).
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 position);
    // Pivot position in world space (window pixels, y upward).
    Vec2 position() const;
    void setPosition(Vec2 worldPosition);
    // Own space -> world space.
    Affine localToWorld() const;
    Vec2 worldToLocal(Vec2 worldPoint) const;
    // Parent space <- own space.
    Affine localTransform() const;

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // First T on this node or an ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    // Every T on this node and below, in tree order (inactive nodes included).
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->getComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Used by the App when it deletes destroyed nodes; not for game code.
    void removeDestroyedChildren();
    std::unique_ptr<Node> detachChild(Node& child);
    Canvas* canvas() const { return canvas_; }
    // Layout given the parent's size and pivot (the draw and touch passes walk down with these).
    Vec2 sizeIn(Vec2 parentSize) const;
    Affine transformIn(Vec2 parentSize, Vec2 parentPivot) const;
    // First component of each kind, found when it was attached.
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* group() const { return group_; }
    ScrollView* scrollView() const { return scroll_; }

private:
    void attach(std::unique_ptr<Component> component);
    void propagateActive(bool nowActive);
    void notifyDestroy();
    Vec2 parentSize() const;
    Vec2 anchorReference() const;
    Vec2 anchorReferenceIn(Vec2 parentSize, Vec2 parentPivot) const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Canvas* canvas_ = nullptr;
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    ScrollView* scroll_ = nullptr;
    bool active_ = true;
    bool destroyPending_ = false;
    static inline std::uint64_t revision_ = 0;
};

}  // namespace platform
