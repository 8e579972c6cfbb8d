#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
class Text;
class Image;
}  // namespace platform

// The puzzle of the day on the home screen: a card in the corner of the menu page that opens it
// in Training, marked once it is solved.
class DailyCard : public platform::Behaviour {
public:
    static DailyCard* Instance() { return instance; }
    static DailyCard& Build(platform::Node& menuPage);
    // The Training button beside the puzzle page's title.
    static void AddTrainingButton(platform::Node& puzzlePage);

    void Refresh();
    bool ShowsSolved() const { return solved_; }
    void onEnable() override { Refresh(); }

    DailyCard();
    ~DailyCard() override;

private:
    static inline DailyCard* instance = nullptr;
    platform::Text* state_ = nullptr;
    platform::Node* tick_ = nullptr;
    bool solved_ = false;
};
