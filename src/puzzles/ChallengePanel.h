#pragma once

#include <array>

#include "platform/render/Sprite.h"
#include "ui/BasePanel.h"

namespace platform {
class Node;
class Image;
}  // namespace platform

// The challenge list: ten one-move and ten two-move puzzles with their solved badges, lock
// covers and the selection. Not registered with the panel manager: only its own Show opens it.
class ChallengePanel : public BasePanel {
public:
    static constexpr int Challenge1MoveCount = 10;
    static constexpr int Challenge2MoveCount = 10;

    struct Item {
        platform::Node* root = nullptr;
        platform::Node* frame = nullptr;        // selection frame
        platform::Node* frameOpen = nullptr;    // its part for unsolved items
        platform::Node* frameSolved = nullptr;  // its part for solved items
        platform::Image* badge = nullptr;       // solved badge
        platform::Node* lock = nullptr;         // lock cover
    };

    // Builds the (inactive) list on the puzzle page.
    static ChallengePanel& Build(platform::Node& page);

    std::array<Item, Challenge1MoveCount> Challenge1MoveBtn{};
    std::array<Item, Challenge2MoveCount> Challenge2MoveBtn{};
    platform::Sprite badgeNormal;
    platform::Sprite badgeSelected;
    int selectIndex = 100;

    void Init();
    void ClickItem(int index);
    void ClickStartChallenge();
    void FinishChallengeItem(Item& btn, bool finish);
    void Unlock1MoveItem(int index, bool unlock);
    void Unlock2MoveItem(int index1, int index2, bool unlock);

protected:
    void Show() override;
    void Hide() override;
};
