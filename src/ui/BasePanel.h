#pragma once

#include "platform/scene/Behaviour.h"

// Base of every panel and window: an overlay screen that is visible while its node is active.
// The panel manager opens any of them by its class (PanelUIMng::Open<T>) through Show, and the
// back key or Close<T> closes it through Hide. A panel that shows something given has its own
// typed Show beside this one.
class BasePanel : public platform::Behaviour {
public:
    virtual void Show();
    virtual void Hide();
    virtual void Register() {}
    virtual void Signout() {}
};
