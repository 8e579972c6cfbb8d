/*
 * Holds the choices for a new game and shows them on the panel's buttons. Init loads them from
 * GameData at each showing, the setters change only the panel's fields and buttons, Setup packs
 * them into a GameSetup, and KeepChoices writes a setup back to GameData. IsOnePlayer must be set
 * before the panel is shown, as it decides which stored values are loaded.
 */
#include "screens/StartPanel.h"

#include "Util/UtilTool.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "state/GameData.h"

using namespace platform;

StartPanel& StartPanel::Build(Node& panels) {
    Node& root = panels.addChild("StartPanel");
    auto& start = root.addComponent<StartPanel>();
    root.setActive(false);
    return start;
}

GameSetup StartPanel::Setup(GameMode mode) const {
    // The values go in by position, so their order must match GameSetup. The flip choice is not
    // among them, which is why KeepChoices takes it separately.
    return {mode, difficult, playerColor, timer, addTime};
}

void StartPanel::KeepChoices(const GameSetup& setup, bool flip) {
    GameData& data = GameData::Instance();
    // The flip is kept for every mode. Level and colour are kept only for a game against the
    // computer, so a two-player game leaves them as they were.
    data.IsFlip = flip;
    if (setup.mode == GameMode::VsComputer) {
        data.PvETimerSetting = setup.timer;
        data.PvEDifficultySetting = setup.level;
        data.PvEPlayerColorSetting = setup.playerWhite;
        data.PvEAddTimeSetting = setup.addTime;
    } else if (setup.mode == GameMode::TwoPlayers) {
        data.PvPTimerSetting = setup.timer;
        data.PvPAddTimeSetting = setup.addTime;
    }
}

void StartPanel::Show() {
    BasePanel::Show();
    Init();
}

void StartPanel::Init() {
    const GameData& data = GameData::Instance();
    difficult = data.PvEDifficultySetting;
    timer = IsOnePlayer ? data.PvETimerSetting : data.PvPTimerSetting;
    addTime = IsOnePlayer ? data.PvEAddTimeSetting : data.PvPAddTimeSetting;
    playerColor = data.PvEPlayerColorSetting;
    flipUI = data.IsFlip;
    UpdateUserIcon();
    if (IsOnePlayer) {
        UpdateColor(playerColor);
        UpdateBtnUI(1, difficult);
    } else {
        // Group 0 has one button for each state: 1 for flipped, 2 for not flipped.
        UpdateBtnUI(0, flipUI ? 1 : 2);
    }
    UpdateBtnUI(2, timer);
    UpdateBtnUI(3, addTime);
    ShowAddTimeSelect(timer != 1);
}

void StartPanel::SetTimer(int num) {
    timer = num;
    // Timer choice 1 has no added time, so the choice goes back to 1 and its selector is hidden.
    // Going from timer 3 with added time 2 to timer 1 and back shows the selector with 1, not 2.
    if (num == 1) {
        addTime = 1;
        UpdateBtnUI(3, 1);
        ShowAddTimeSelect(false);
    } else {
        ShowAddTimeSelect(true);
    }
    UpdateBtnUI(2, num);
}

void StartPanel::SetAddTime(int num) {
    addTime = num;
    UpdateBtnUI(3, num);
}

void StartPanel::SetFlip(bool isFlip) {
    flipUI = isFlip;
    UpdateBtnUI(0, isFlip ? 1 : 2);
}

void StartPanel::UpdateColor(bool isWhite) {
    auto show = [](Node* icon, int childIndex, bool shown) {
        if (icon && childIndex < icon->childCount()) icon->child(childIndex).setActive(shown);
    };
    // Child 1 is the chosen look and child 0 the other, so exactly one of the two icons appears
    // chosen.
    show(whiteIcon, 1, isWhite);
    show(whiteIcon, 0, !isWhite);
    show(blackIcon, 1, !isWhite);
    show(blackIcon, 0, isWhite);
}

void StartPanel::UpdateBtnUI(int set, int index) {
    // The scene sets the flip buttons after the panel is made.
    if (SettingList.empty()) SettingList = {IsFlipBtns};
    // With only the flip group in the list, calls for sets 1 to 3 end here.
    if (set < 0 || set >= static_cast<int>(SettingList.size())) return;
    std::vector<Node*>& group = SettingList[set];
    // The whole group goes off first, so at most one button stays lit: index 3 lights group[2],
    // and index 0 lights none.
    for (Node* button : group)
        if (button) button->setActive(false);
    if (index >= 1 && index <= static_cast<int>(group.size()) && group[index - 1])
        group[index - 1]->setActive(true);
}

void StartPanel::ShowAddTimeSelect(bool show) {
    if (AddTimeTransform) AddTimeTransform->setActive(show);
}

void StartPanel::UpdateUserIcon() {
    const bool tall = GameData::Instance().IsTheme3D();
    const Vec2 size = tall ? Vec2{40, 80} : Vec2{60, 60};
    auto paint = [&](const std::vector<Image*>& images, bool white) {
        for (Image* image : images) {
            if (!image) continue;
            image->setSprite(UtilTool::GetSprite(
                "ChessPiece", UtilTool::GetPieceUIPath(GameData::Instance().Theme, 'k', white)));
            image->node().sizeDelta = size;
        }
    };
    paint(WhiteIconImage, true);
    paint(BlackIconImage, false);
}
