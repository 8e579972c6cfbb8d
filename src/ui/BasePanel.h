#pragma once

#include "platform/scene/Behaviour.h"

// Base of every panel and window: an overlay screen that is visible while its node is active.
// Open and Close are the one way in and out, for the panel manager (Open<T>, Close<T>, the back
// key) and every caller alike; a panel that shows something given sets it, then opens. Show and
// Hide are each panel's own opening and closing behind them.
class BasePanel : public platform::Behaviour {
public:
    void Open() { Show(); }
    void Close() { Hide(); }
    virtual void Register() {}
    virtual void Signout() {}

protected:
    virtual void Show();
    virtual void Hide();
};
