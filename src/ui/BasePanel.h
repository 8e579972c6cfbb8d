#pragma once

#include "platform/scene/Behaviour.h"

// Base of every panel: an overlay screen that is visible while its node is active. A panel that
// shows something given has its own typed Show beside this one.
class BasePanel : public platform::Behaviour {
public:
    virtual void Show();
    virtual void Hide();
    virtual void Register() {}
    virtual void Signout() {}
};
