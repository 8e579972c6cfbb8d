#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
}

// A page of buttons on the home screen; pressing one scales it to `click` and back.
class Page : public platform::Behaviour {
public:
    std::vector<platform::Node*> btn;
    platform::Vec2 click{0.9f, 0.9f};

protected:
    void Press(int numb, float half);
};

// The home page's buttons: the button sound and a quick press.
class Menu : public Page {
public:
    // Asked whenever the page comes on screen: whether a saved game can be resumed.
    explicit Menu(std::function<bool()> canResume) : canResume_(std::move(canResume)) {}

    platform::Node* ResumeBtn = nullptr;

    void Btn(int numb);

protected:
    // A saved game may have appeared or gone since the page was last on screen.
    void onEnable() override;

private:
    std::function<bool()> canResume_;
};

// The footer's buttons: a slower press; button 3 has a sound of its own, button 4 none.
class Game : public Page {
public:
    void Btn(int numb);
};
