#include "puzzles/ChallengePanel.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "puzzles/PuzzleGame.h"
#include "state/PlayerData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

bool Solved(int id) {
    return PlayerData::Instance().ChallengeData.Solved(id);
}

void SetActive(Node* node, bool active) {
    if (node) node->setActive(active);
}

}  // namespace

ChallengePanel::ChallengePanel() {
    instance = this;
}

ChallengePanel::~ChallengePanel() {
    if (instance == this) instance = nullptr;
}

void ChallengePanel::Show() {
    Init();
    BasePanel::Show();
}

void ChallengePanel::Hide() {
    BasePanel::Hide();
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Show(PanelType::HomePanel);
}

void ChallengePanel::Init() {
    int solvedOne = 0;
    for (int i = 0; i < Challenge1MoveCount; ++i) {
        FinishChallengeItem(Challenge1MoveBtn[i], false);
        if (Solved(PuzzleGame::FirstListId + i)) {
            FinishChallengeItem(Challenge1MoveBtn[i], true);
            ++solvedOne;
        } else if (i >= 4) {
            break;
        }
    }
    int solvedTwo = 0;
    for (int i = 0; i < Challenge2MoveCount; ++i) {
        FinishChallengeItem(Challenge2MoveBtn[i], false);
        if (!Solved(200 + i)) break;
        FinishChallengeItem(Challenge2MoveBtn[i], true);
        ++solvedTwo;
    }
    ClickItem(selectIndex);
    const int open = std::clamp(solvedOne + 1, 5, Challenge1MoveCount);
    Unlock1MoveItem(open, true);
    Unlock2MoveItem(open, std::min(solvedTwo, Challenge2MoveCount), true);
}

void ChallengePanel::ClickItem(int index) {
    selectIndex = index;
    for (auto* items : {&Challenge1MoveBtn, &Challenge2MoveBtn}) {
        for (Item& item : *items) {
            SetActive(item.frame, false);
            if (item.badge) item.badge->sprite = badgeNormal;
        }
    }
    const bool oneMove = index < 200;
    const int slot = index - (oneMove ? PuzzleGame::FirstListId : 200);
    if (slot < 0 || slot >= Challenge1MoveCount) return;
    Item& chosen = oneMove ? Challenge1MoveBtn[slot] : Challenge2MoveBtn[slot];
    SetActive(chosen.frame, true);
    if (chosen.badge) chosen.badge->sprite = badgeSelected;
}

void ChallengePanel::ClickStartChallenge() {
    BasePanel::Hide();
    const int id = selectIndex;
    if (!PuzzleGame::ReadLevel(id)) return PuzzleGame::AlertUnreadable();
    PuzzleGame::Launch([id] { PuzzleGame::Start(id, 0); });
}

void ChallengePanel::FinishChallengeItem(Item& btn, bool finish) {
    if (btn.badge) btn.badge->node().setActive(finish);
    SetActive(btn.frameOpen, !finish);
    SetActive(btn.frameSolved, finish);
}

void ChallengePanel::Unlock1MoveItem(int index, bool unlock) {
    for (int i = 0; i < Challenge1MoveCount; ++i)
        SetActive(Challenge1MoveBtn[i].lock, !(unlock && i < index));
}

void ChallengePanel::Unlock2MoveItem(int index1, int index2, bool unlock) {
    for (Item& item : Challenge2MoveBtn) SetActive(item.lock, true);
    if (!unlock || index1 != Challenge1MoveCount) return;
    if (index2 > 0) {
        for (int i = 0; i <= std::min(index2, Challenge2MoveCount - 1); ++i)
            SetActive(Challenge2MoveBtn[i].lock, false);
    } else if (Solved(PuzzleGame::FirstListId + Challenge1MoveCount - 1)) {
        SetActive(Challenge2MoveBtn[0].lock, false);
    }
}
