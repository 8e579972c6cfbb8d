#pragma once

#include <any>

#include "platform/scene/Behaviour.h"

// Base of every panel: an overlay screen that is visible while its node is active.
class BasePanel : public platform::Behaviour {
public:
    virtual void Show(const std::any& arg);
    virtual void Hide();
    virtual void Register() {}
    virtual void Signout() {}
};
