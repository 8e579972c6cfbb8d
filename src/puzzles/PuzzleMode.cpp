/*
 * Brings the level map up to date each time the page is enabled: entries up to the stored reached
 * level open, the rest lock, and the flag moves to the highest open one. setMap updates the
 * entries in one pass and leaves scrolling and the flag to the setMapPos sequence, which acts
 * after a short wait. The challenge list is opened as well when the last puzzle came from it.
 */
#include "puzzles/PuzzleMode.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzles/ChallengePanel.h"
#include "puzzles/Flag.h"
#include "puzzles/PlayWindow.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleStars.h"
#include "puzzles/UIExtensions.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"

using namespace platform;

PuzzleMode::PuzzleMode() {
    instance = this;
}

PuzzleMode::~PuzzleMode() {
    // A newer instance may have registered itself already, and then it stays registered.
    if (instance == this) instance = nullptr;
}

void PuzzleMode::onEnable() {
    setMap();
    if (!PuzzleGame::ReturnToList) return;
    // Cleared before opening, so the list opens once per return.
    PuzzleGame::ReturnToList = false;
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Open<ChallengePanel>();
}

void PuzzleMode::setMap() {
    reachedLevel = PuzzleGame::StoredReachedLevel();
    PuzzleGame::puzzleModeReachedLevel() = reachedLevel;
    const int count = static_cast<int>(level.size());
    for (int i = 0; i < count; ++i) {
        if (i + 1 <= reachedLevel) {
            OpenEntry(i);
        } else {
            LockEntry(i);
        }
    }
    // Past the last level the flag stays on the last one.
    const int current = std::min(reachedLevel, count);
    if (current < 1) return;
    // OpenEntry has just switched the stars on, so hiding them has to follow the loop.
    Level& top = level[current - 1];
    // The flag stands where the stars would; a level solved already keeps them.
    if (top.starContainer && PuzzleStars::Of(current) == 0) top.starContainer->setActive(false);
    top.entry->setAsLastSibling();
    // A sequence still waiting from an earlier call is stopped so that it cannot put the flag on
    // the old entry.
    mapPos_.stop();
    mapPos_ = startSequence(setMapPos(*top.entry));
}

void PuzzleMode::OpenEntry(int index) {
    Level& entry = level[index];
    const int number = index + 1;
    if (entry.lvlButton) {
        entry.lvlButton->interactable = true;
        // setMap runs on each enable; without this, handlers would pile up and one tap would run
        // them all.
        entry.lvlButton->removeAllListeners();
        entry.lvlButton->addListener([this, number] {
            if (playWindow) playWindow->show(number);
            Btn(number - 1);
        });
    }
    if (entry.lvlTxt) {
        entry.lvlTxt->node().setActive(true);
        entry.lvlTxt->setText(std::to_string(number));
    }
    if (entry.lvlImg) entry.lvlImg->sprite = opnedLevel;
    if (entry.starContainer) entry.starContainer->setActive(true);
    const int filled = PuzzleStars::Of(number);
    for (size_t s = 0; s < entry.Star.size(); ++s)
        entry.Star[s]->sprite = static_cast<int>(s) < filled ? starFilled : starEmpty;
}

void PuzzleMode::LockEntry(int index) {
    Level& entry = level[index];
    if (entry.lvlButton) {
        entry.lvlButton->interactable = false;
        entry.lvlButton->removeAllListeners();
    }
    if (entry.lvlTxt) entry.lvlTxt->node().setActive(false);
    if (entry.lvlImg) entry.lvlImg->sprite = lockedLevel;
    if (entry.starContainer) entry.starContainer->setActive(false);
}

Sequence PuzzleMode::setMapPos(Node& Rt) {
    co_await wait(0.1f);
    if (Mp) UIExtensions::ScrollToCeneter(*Mp, Rt);
    // One flag is made and then moved from entry to entry. Setting its position outright also
    // drops what its bobbing has added: on an entry 100 high it stands at y 35.
    if (flag) {
        flag->node().setParent(Rt);
    } else {
        flag = &Flag::Create(Rt);
    }
    // Raised from the entry's centre to stand on its top edge.
    flag->node().anchoredPosition = {0, 0.7f * Rt.size().y / 2};
}

void PuzzleMode::Btn(int numb) {
    SoundManager::Instance().playSfx(0);
    Press(numb, 0.2f);
}
