/*
 * Builds a sheet of buttons at the bottom edge and slides it in and out. Build creates the nodes
 * once and leaves them inactive; Show picks the buttons that fit the game state and starts the
 * slide in, and Hide slides back before the base class hides the panel. The buttons that lead
 * elsewhere close the sheet first and then call the board's page manager or open the rules.
 */
#include "screens/MorePanel.h"

#include <string_view>

#include "Language/LanguageService.h"
#include "board/GamePageMng.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "screens/CopyPgnButton.h"
#include "screens/RulesWindow.h"
#include "state/GameData.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/WindowTiming.h"

using namespace platform;

void MorePanel::Show() {
    BasePanel::Show();
    const GameState state = GameData::Instance().GameState;
    if (resignBtn) resignBtn->setActive(state == GameState::Playing);
    // Both buttons stand in the same place, so their conditions must exclude each other; in other
    // states neither is shown.
    if (resultBtn) resultBtn->setActive(state == GameState::GameEnd);
    if (!rectTransform) return;
    // A slide-out still running would otherwise go on to hide the panel that has just been
    // reopened.
    platform::tween::kill(*rectTransform);
    // Starts below the edge on each opening, wherever an interrupted slide left the sheet.
    rectTransform->anchoredPosition = {0, HiddenY};
    platform::tween::anchorPosY(*rectTransform, ShownY, WindowTimings::More.contentMoveIn);
}

void MorePanel::Hide() {
    // With no sheet there is no slide whose end could hide the panel, so it is hidden at once.
    if (!rectTransform) {
        BasePanel::Hide();
        return;
    }
    platform::tween::kill(*rectTransform);
    platform::tween::anchorPosY(*rectTransform, HiddenY, WindowTimings::More.moveBack)
        .onComplete([this] { BasePanel::Hide(); });
}

void MorePanel::ClickClose() {
    Close();
}

MorePanel& MorePanel::Build(Node& overlay, RulesWindow& rules) {
    Node& root = UiKit::Fill(overlay, "MorePanel");
    auto& more = root.addComponent<MorePanel>();
    // Darkens like every other window instead of washing the board out.
    UiKit::Backdrop(root, root, [&more] { more.ClickClose(); }).color = Color{0, 0, 0, 0.75f};
    // Solid, so the board does not show through.
    Node& sheet = UiKit::Box(root, "Sheet", {0, HiddenY}, {700, Height});
    auto& fill = sheet.addComponent<RoundedRect>();
    fill.setRadii(36);
    fill.color = Color{0.11f, 0.13f, 0.20f, 1.0f};
    // The sheet takes clicks between its buttons, so they do not fall through to the backdrop,
    // which closes the panel.
    fill.raycastTarget = true;
    // Anchored to the bottom middle, so y counts from the lower edge: with a height of 550, a
    // centre at 275 rests the sheet on the edge and one at -275 puts it just below.
    sheet.anchorMin = sheet.anchorMax = {0.5f, 0};
    more.rectTransform = &sheet;
    Node& title = UiKit::Box(sheet, "Title", {0, 225}, {600, 50});
    UiKit::Label(title, UiText::Caption("More.Title", "Game"), 34, UiKit::Light, true);
    auto extra = [](std::string_view key, std::string_view fallback) {
        return LanguageService::Instance().GetFromFile("BoardExtra", key, fallback);
    };
    UiKit::TextButton(sheet, "NewGameBtn", {0, 135}, {420, 96}, "Green",
                      UiText::Caption("More.NewGame", "New Game"), [&more] {
                          more.Close();
                          GamePageMng::Instance()->ClickNewGame();
                      });
    more.resignBtn = &UiKit::TextButton(sheet, "ResignBtn", {0, 25}, {420, 96}, "Red",
                                        extra("Resign", "Resign"), [&more] {
                                            more.Close();
                                            GamePageMng::Instance()->ClickResign();
                                        });
    more.resultBtn = &UiKit::TextButton(sheet, "ResultBtn", {0, 25}, {420, 96}, "Orange",
                                        extra("Result", "Result"), [&more] {
                                            more.Close();
                                            GamePageMng::Instance()->ClickResult();
                                        });
    // This button and Rules share a line: 200 wide at 110 and -110, they leave a gap of 20.
    CopyPgnButton::Build(sheet, {110, -85}, {200, 96});
    UiKit::TextButton(sheet, "RulesBtn", {-110, -85}, {200, 96}, "Blue",
                      UiText::Caption("More.Rules", "Rules"), [&more, &rules] {
                          SoundManager::Instance().playSfx(0);
                          more.Close();
                          rules.Open();
                      });
    UiKit::TextButton(sheet, "CloseBtn", {0, -195}, {420, 96}, "Grey",
                      UiText::Caption("More.Close", "Close"), [&more] {
                          SoundManager::Instance().playSfx(0);
                          more.ClickClose();
                      });
    root.setActive(false);
    return more;
}
