#pragma once

namespace platform {

class Node;
struct PointerEvent;

// Something attached to a node: pictures, labels, buttons, groups, behaviours.
// Lifecycle: onCreate right after it is attached, onEnable whenever it becomes enabled and its
// node active in the hierarchy (also right after onCreate when it already is), onDisable on the
// reverse, onDestroy when the node is destroyed.
//
// Pointer events go to the node under the pointer and bubble up through its ancestors until a
// component takes them: a handler returning true takes the event. A component that takes
// onBeginDrag receives the following onDrag calls and the onEndDrag.
class Component {
public:
    virtual ~Component() = default;

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and node active in hierarchy.
    bool isActiveAndEnabled() const;

    virtual bool onPointerDown(const PointerEvent&) { return false; }
    virtual bool onPointerUp(const PointerEvent&) { return false; }
    virtual bool onPointerClick(const PointerEvent&) { return false; }
    virtual bool onBeginDrag(const PointerEvent&) { return false; }
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Node;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool enableNotified_ = false;
    void syncEnabled();
    void notifyDestroy();
};

}  // namespace platform
