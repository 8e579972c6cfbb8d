/*
 * Builds the challenge list as a card with two grids of items and sets their badges, locks and
 * selection from the solved puzzles in PlayerData. Build makes the nodes and stores pointers to
 * them in the Item arrays; Show runs Init, which marks solved items, restores the selection and
 * then sets the locks. A tap on an open item only selects its id; ClickStartChallenge later hands
 * that id to PuzzleGame.
 */
#include "puzzles/ChallengePanel.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/render/Textures.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzlePage.h"
#include "state/PlayerData.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

namespace {

constexpr Color kSolvedGreen{0.45f, 0.92f, 0.45f, 1};

bool Solved(int id) {
    return PlayerData::Instance().ChallengeData.Solved(id);
}

void SetActive(Node* node, bool active) {
    if (node) node->setActive(active);
}

}  // namespace

ChallengePanel& ChallengePanel::Build(Node& page) {
    Node& root = UiKit::Fill(page, "ChallengePanel");
    auto& panel = root.addComponent<ChallengePanel>();
    // The back key and a tap beside the card close the list and leave the puzzle page up.
    UiKit::Backdrop(root, root, [&panel] { panel.Close(); });
    Node& card = WindowKit::PlainCard(root, "Content", {0, -20}, {660, 1000});
    WindowKit::PlainRibbon(card, PuzzleGame::Text("Puzzle.Challenges", "Challenges"), 470);
    UiKit::IconButton(card, "ChallengeCloseBtn", {282, 470}, "Red", "Icon_Close", "", [&panel] {
        SoundManager::Instance().playSfx(0);
        panel.Close();
    });
    if (const Sprite* normal = App::instance().textures().get(UiKit::Badges, "Solved"))
        panel.badgeNormal = *normal;
    if (const Sprite* selected = App::instance().textures().get(UiKit::Badges, "Solved_Selected"))
        panel.badgeSelected = *selected;
    struct Section {
        const char* prefix;
        int firstId;
        int firstNumber;
        int moves;
        float y;
        std::array<Item, 10>* items;
    };
    // An item's id is its level file, while its label is a running number: item 3 of the second
    // section has id 203 and shows 14.
    const Section sections[] = {{"OneMove", 100, 1, 1, 360, &panel.Challenge1MoveBtn},
                                {"TwoMove", 200, 11, 2, -20, &panel.Challenge2MoveBtn}};
    for (const Section& section : sections) {
        Node& label =
            UiKit::Box(card, std::string(section.prefix) + "Title", {0, section.y}, {560, 44});
        UiKit::Label(label, PuzzleGame::KindText(section.moves), 32, UiKit::Ink, true);
        for (int i = 0; i < 10; ++i) {
            // Five columns centred on x 0, in two rows below the title: item 7 of the first
            // section is in column 2, row 1, so it lands at x 0, y 360 - 100 - 128 = 132.
            const Vec2 at{(i % 5 - 2) * 118.0f, section.y - 100 - (i / 5) * 128.0f};
            Node& item = UiKit::Box(card, section.prefix + std::to_string(i), at, {104, 104});
            // The tap handler keeps this reference, which holds because the array is a member of
            // the panel.
            Item& view = (*section.items)[i];
            view.root = &item;
            UiKit::Picture(item, PuzzlePage::MapPictures, "Level_Open");
            const int id = section.firstId + i;
            UiKit::MakeButton(item, [&panel, &view, id] {
                // Read at the tap, since Init changes the locks after the handler is made.
                const bool locked = view.lock && view.lock->activeSelf();
                SoundManager::Instance().playSfx(locked ? 6 : 0);
                if (!locked) panel.ClickItem(id);
            });
            Node& number = UiKit::Box(item, "Number", {0, 3}, {90, 50});
            UiKit::Label(number, std::to_string(section.firstNumber + i), 36, UiKit::Light, true);
            Node& frame = UiKit::Box(item, "Frame", {0, 0}, {124, 124});
            view.frame = &frame;
            Node& open = UiKit::Fill(frame, "Open");
            UiKit::Picture(open, UiKit::Widgets, "Item_Frame");
            view.frameOpen = &open;
            Node& solved = UiKit::Fill(frame, "Solved");
            UiKit::Picture(solved, UiKit::Widgets, "Item_Frame").color = kSolvedGreen;
            view.frameSolved = &solved;
            Node& badge = UiKit::Box(item, "Badge", {38, 38}, {46, 46});
            view.badge = &UiKit::Picture(badge, UiKit::Badges, "Solved");
            // Designed as unsolved and not selected.
            frame.setActive(false);
            solved.setActive(false);
            badge.setActive(false);
            Node& lock = UiKit::Box(item, "Lock", {0, 0}, {108, 108});
            UiKit::Picture(lock, UiKit::Badges, "Lock_Cover", true);
            view.lock = &lock;
        }
    }
    UiKit::TextButton(card, "ChallengeStartBtn", {0, -420}, {320, 104}, "Green",
                      PuzzleGame::Text("Puzzle.Start", "Start"), [&panel] {
                          SoundManager::Instance().playSfx(0);
                          panel.ClickStartChallenge();
                      });
    root.setActive(false);
    return panel;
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
    // An unsolved item among the first four does not end the walk, because the first five are open
    // in any order; from the fifth on, the first unsolved one does. With items 0, 1 and 3 solved
    // it ends at item 4 with a count of 3.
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
    // Two-move items open one after another, so the first unsolved one ends the count.
    for (int i = 0; i < Challenge2MoveCount; ++i) {
        FinishChallengeItem(Challenge2MoveBtn[i], false);
        if (!Solved(200 + i)) break;
        FinishChallengeItem(Challenge2MoveBtn[i], true);
        ++solvedTwo;
    }
    ClickItem(selectIndex);
    // One more than the solved count is open, kept within 5 and 10: 3 solved gives 5, 6 solved
    // gives 7.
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
    // Both lists have ten items, so one range check serves both: 203 is slot 3 of the two-move
    // list, while 150 would give slot 50 and mark nothing.
    const bool oneMove = index < 200;
    const int slot = index - (oneMove ? PuzzleGame::FirstListId : 200);
    if (slot < 0 || slot >= Challenge1MoveCount) return;
    Item& chosen = oneMove ? Challenge1MoveBtn[slot] : Challenge2MoveBtn[slot];
    SetActive(chosen.frame, true);
    if (chosen.badge) chosen.badge->sprite = badgeSelected;
}

void ChallengePanel::ClickStartChallenge() {
    // The base version is called because this class's own Hide would bring up the home panel.
    BasePanel::Hide();
    // Copied so that the start callback does not depend on the panel. Level 0 in Start marks a
    // puzzle from the list.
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

// index1 counts the open one-move items, index2 the solved two-move items. An index1 of 10 is
// already reached with nine solved, so while index2 is 0 the last one-move puzzle, id 109, must
// itself be solved to open the first slot. An index2 of 3 opens slots 0 to 3; for 10 the limit of
// 9 stays inside the array.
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
