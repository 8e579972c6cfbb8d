// The panels and windows over the board screen.
#include <algorithm>
#include <functional>

#include "Language/LanguageService.h"
#include "app/scene/GameScene.h"
#include "board/AskPanel.h"
#include "board/BoardUIMng.h"
#include "board/GameOverWindow.h"
#include "board/GamePageMng.h"
#include "board/MoveLogCtrl.h"
#include "board/PromotionPanel.h"
#include "board/WinPanel.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "screens/CopyPgnButton.h"
#include "screens/HistoryWindow.h"
#include "screens/MorePanel.h"
#include "screens/RulesWindow.h"
#include "screens/SettingPanel.h"
#include "screens/Setting_ThemePanel.h"
#include "screens/SettingsWindow.h"
#include "screens/StatisticsWindow.h"
#include "screens/ThemeWindow.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "services/RatingWindow.h"
#include "ui/AlertPanel.h"
#include "ui/ConfirmPanel.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

namespace {

Image& backdrop(Node& parent, Node& root, std::function<void()> close) {
    return UiKit::Backdrop(parent, root, std::move(close));
}

Node& lightCard(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    return UiKit::LightCard(parent, name, pos, size);
}

// A long text inside a window scrolls instead of running under the header and the buttons.
Text& scrollingText(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                    const std::string& text, float fontSize) {
    Node& view = UiKit::Box(parent, name, pos, size);
    view.addComponent<Image>().color = Color::clear();
    auto& scroll = view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    content.anchorMin = content.anchorMax = {0.5f, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = size;
    scroll.content = &content;
    Node& body = UiKit::Fill(content, "Text");
    Text& label = UiKit::Label(body, text, fontSize, UiKit::Ink);
    label.setWrap(true);
    label.align = Text::Align::TopLeft;
    content.sizeDelta.y = std::max(size.y, label.preferredSize().y + 8);
    return label;
}

// Solid, so the board does not show through a list of moves.
Node& darkCard(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = UiKit::Box(parent, name, pos, size);
    auto& fill = n.addComponent<RoundedRect>();
    fill.setRadii(36);
    fill.color = Color{0.11f, 0.13f, 0.20f, 1.0f};
    fill.raycastTarget = true;
    return n;
}

Node& ribbon(Node& card, const std::string& caption, float y) {
    return UiKit::Ribbon(card, caption, y);
}

Text& paragraph(Node& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
                float fontSize, Color color = UiKit::Ink) {
    Node& n = UiKit::Box(parent, name, pos, size);
    Text& label = UiKit::Label(n, text, fontSize, color);
    label.setWrap(true);
    return label;
}

}  // namespace

void GameScene::BuildMoveLog(Node& panels) {
    Node& root = UiKit::Fill(panels, "HistoryWindow");
    auto& window = root.addComponent<HistoryWindow>();
    window.Window = &backdrop(root, root, [&window] { window.hide(); });
    Node& content = lightCard(root, "Popup", {0, -60}, {600, 720});
    window.Popup = &content.addComponent<CanvasGroup>();
    window.Obj = window.Popup;
    ribbon(content, UiText::Caption("History.Title", "Moves"), 330);

    Node& view = UiKit::Box(content, "LogView", {0, 10}, {520, GamePageMng::VisibleHeight});
    auto& clip = view.addComponent<Image>();
    clip.color = Color::clear();
    auto& scroll = view.addComponent<ScrollView>();
    Node& list = view.addChild("MoveLogContent");
    list.anchorMin = list.anchorMax = {0.5f, 1};
    list.pivot = {0.5f, 1};
    list.sizeDelta = {520, -GamePageMng::FirstLine};
    scroll.content = &list;

    GamePageMng& page = *GamePageMng::Instance();
    page.MoveLogContent = &list;
    page.MoveLogTemplate = [](Node& parent) -> MoveLogCtrl& { return MoveLogCtrl::Create(parent); };

    Node& close =
        UiKit::TextButton(content, "CloseBtn", {140, -300}, {260, 92}, "Blue",
                          UiText::Caption("More.Close", "Close"), [&window] { window.hide(); });
    window.Btn.push_back(&close);
    window.Btn.push_back(&CopyPgnButton::Build(content, {-140, -300}, {260, 92}));
    root.setActive(false);
}

void GameScene::BuildPromotion(Node& panels) {
    Node& root = UiKit::Fill(panels, "PromotionPanel");
    auto& panel = root.addComponent<PromotionPanel>();
    panel.Window = &backdrop(root, root, [&panel] { panel.ClickCancel(); });
    Node& content = lightCard(root, "Content", {0, 0}, {600, 420});
    ribbon(content, UiText::Caption("Promotion.Title", "Promote to"), 200);
    for (int i = 0; i < 4; ++i) {
        // The queen, the usual choice, comes first.
        Node& slot = UiKit::Box(content, std::string("Promote") + PromotionPanel::Letters[i],
                                {210.0f - i * 140.0f, 30}, {124, 150});
        UiKit::Frame(slot, "Option_Marker", 40, 2);
        UiKit::MakeButton(slot, [&panel, i] { panel.ClickPiece(i + 1); });
        Node& picture = UiKit::Box(slot, "Piece", {0, 0}, {90, 90});
        panel.PieceImage[i] = &picture.addComponent<Image>();
        panel.PieceImage[i]->raycastTarget = false;
    }
    UiKit::TextButton(content, "PromotionCancel", {0, -140}, {260, 84}, "Grey",
                      LanguageService::Instance().GetFromFile("BoardExtra", "Cancel", "Cancel"),
                      [&panel] { panel.ClickCancel(); });
    PanelUIMng::Instance()->promotionPanel = &panel;
    BoardUIMng::Instance()->promotionPanel = &panel;
    root.setActive(false);
}

void GameScene::BuildWinPanel(Node& panels) {
    Node& root = UiKit::Fill(panels, "WinPanel");
    auto& panel = root.addComponent<WinPanel>();
    Node& frame = UiKit::Fill(root, "GameOverWindow");
    auto& window = frame.addComponent<GameOverWindow>();
    panel.gameOverWindow = &window;
    // Closed, the final position stays on the board with Undo at hand; the menu shows it again.
    window.Window = &backdrop(frame, root, [&panel] { panel.Close(); });
    Node& content = lightCard(frame, "Obj", {0, -80}, {600, 660});
    UiKit::IconButton(content, "CloseBtn", {250, 310}, "Grey", "Icon_Close", "",
                      [&panel] { panel.Close(); });
    window.Obj = &content.addComponent<CanvasGroup>();
    Node& header = ribbon(content, "", 310);
    panel.Title = header.find("Title")->getComponent<Text>();
    static const char* icons[] = {"Result_Victory", "Result_Draw", "Result_Defeat",
                                  "Result_TimeOut"};
    for (int i = 0; i < 4; ++i) {
        Node& icon =
            UiKit::Box(content, std::string("WinIcon") + char('0' + i), {0, 110}, {230, 230});
        panel.WinIcon[i] = &UiKit::Picture(icon, UiKit::Badges, icons[i]);
    }
    panel.Info = &paragraph(content, "Info", {0, -80}, {520, 100}, "", 32);
    panel.Info->setFont("DejaVuSans-Bold");
    Node& footer = UiKit::TextButton(content, "NewGameBtn", {0, -226}, {320, 104}, "Green",
                                     UiText::Caption("GameEnd.NewGame", "New Game"), [] {});
    panel.footerBtn = footer.getComponent<Button>();
    panel.footerBtnTxt = footer.find("Caption")->getComponent<Text>();
    // The footer's own listeners are replaced at every showing; the press feedback stays.
    panel.footerBtn->removeAllListeners();
    Node& retry = UiKit::IconButton(content, "RetryBtn", {210, -226}, "Orange", "Icon_Restart", "",
                                    [&panel] { panel.ClickRetry(); });
    panel.retryBtn = &retry;
    window.Btn.push_back(&footer);
    PanelUIMng::Instance()->winPanel = &panel;
    BoardUIMng::Instance()->winPanel = &panel;
    frame.setActive(false);
    root.setActive(false);
}

void GameScene::BuildMinorPanels(Node& panels) {
    PanelUIMng& manager = *PanelUIMng::Instance();
    AdManager::Create();
    SettingsWindow::Build(panels);
    ThemeWindow::Build(panels);
    SettingPanel::Build(panels);
    Setting_ThemePanel::Build(panels);
    StatisticsWindow::Build(panels);
    RatingWindow::Build(panels).onRated = [] {
        if (UIManager* ui = UIManager::Instance()) ui->GameIsRated = true;
    };

    Node& rulesRoot = UiKit::Fill(panels, "RulesWindow");
    auto& rules = rulesRoot.addComponent<RulesWindow>();
    rules.Window = &backdrop(rulesRoot, rulesRoot, [&rules] { rules.Hide(); });
    Node& rulesCard = lightCard(rulesRoot, "Popup", {0, -60}, {640, 900});
    rules._Popup = &rulesCard.addComponent<CanvasGroup>();
    rules.Obj = rules._Popup;
    ribbon(rulesCard, UiText::Caption("Rules.Title", "Rules"), 420);
    scrollingText(rulesCard, "RulesText", {0, 10}, {560, 660},
                  UiText::Caption("Rules.Text", RulesWindow::RulesText), 22);
    Node& rulesClose = UiKit::TextButton(rulesCard, "CloseBtn", {0, -390}, {260, 92}, "Blue",
                                         UiText::Caption("More.Close", "Close"), [&rules] {
                                             SoundManager::Instance().playSfx(0);
                                             rules.Hide();
                                         });
    rules.Btn.push_back(&rulesClose);
    rulesRoot.setActive(false);

    Node& moreRoot = UiKit::Fill(panels, "MorePanel");
    auto& more = moreRoot.addComponent<MorePanel>();
    // Darkens like every other window instead of washing the board out.
    backdrop(moreRoot, moreRoot, [&more] { more.ClickClose(); }).color = Color{0, 0, 0, 0.75f};
    Node& sheet = darkCard(moreRoot, "Sheet", {0, MorePanel::HiddenY}, {700, MorePanel::Height});
    sheet.anchorMin = sheet.anchorMax = {0.5f, 0};
    more.rectTransform = &sheet;
    Node& title = UiKit::Box(sheet, "Title", {0, 225}, {600, 50});
    UiKit::Label(title, UiText::Caption("More.Title", "Game"), 34, UiKit::Light, true);
    auto extra = [](std::string_view key, std::string_view fallback) {
        return LanguageService::Instance().GetFromFile("BoardExtra", key, fallback);
    };
    UiKit::TextButton(sheet, "NewGameBtn", {0, 135}, {420, 96}, "Green",
                      UiText::Caption("More.NewGame", "New Game"), [&more] {
                          more.Hide();
                          GamePageMng::Instance()->ClickNewGame();
                      });
    more.resignBtn = &UiKit::TextButton(sheet, "ResignBtn", {0, 25}, {420, 96}, "Red",
                                        extra("Resign", "Resign"), [&more] {
                                            more.Hide();
                                            GamePageMng::Instance()->ClickResign();
                                        });
    more.resultBtn = &UiKit::TextButton(sheet, "ResultBtn", {0, 25}, {420, 96}, "Orange",
                                        extra("Result", "Result"), [&more] {
                                            more.Hide();
                                            GamePageMng::Instance()->ClickResult();
                                        });
    CopyPgnButton::Build(sheet, {110, -85}, {200, 96});
    UiKit::TextButton(sheet, "RulesBtn", {-110, -85}, {200, 96}, "Blue",
                      UiText::Caption("More.Rules", "Rules"), [&more, &rules] {
                          SoundManager::Instance().playSfx(0);
                          more.Hide();
                          rules.Show();
                      });
    UiKit::TextButton(sheet, "CloseBtn", {0, -195}, {420, 96}, "Grey",
                      UiText::Caption("More.Close", "Close"), [&more] {
                          SoundManager::Instance().playSfx(0);
                          more.ClickClose();
                      });
    manager.morePanel = &more;
    moreRoot.setActive(false);

    Node& askRoot = UiKit::Fill(panels, "AskPanel");
    auto& ask = askRoot.addComponent<AskPanel>();
    backdrop(askRoot, askRoot, [&ask] { ask.ClickNo(); });
    Node& askCard = lightCard(askRoot, "Content", {0, 0}, {560, 360});
    ask.Desc = &paragraph(askCard, "Desc", {0, 50}, {480, 160}, "", 30);
    Node& yes = UiKit::TextButton(askCard, "YesBtn", {-130, -110}, {230, 92}, "Red", "",
                                  [&ask] { ask.ClickYes(); });
    ask.YesCaption = yes.find("Caption")->getComponent<Text>();
    UiKit::TextButton(askCard, "NoBtn", {130, -110}, {230, 92}, "Grey",
                      UiText::Caption("Confirm.Cancel", "Cancel"), [&ask] { ask.ClickNo(); });
    askRoot.setActive(false);

    Node& alertRoot = UiKit::Fill(panels, "AlertPanel");
    auto& alert = alertRoot.addComponent<AlertPanel>();
    backdrop(alertRoot, alertRoot, [&alert] { alert.Hide(); });
    Node& alertCard = lightCard(alertRoot, "Content", {0, 0}, {560, 360});
    alert.Desc = &paragraph(alertCard, "Desc", {0, 50}, {480, 160}, "", 30);
    UiKit::TextButton(alertCard, "OkBtn", {0, -110}, {240, 92}, "Green",
                      UiText::Caption("Alert.OK", "OK"), [&alert] {
                          SoundManager::Instance().playSfx(0);
                          alert.Hide();
                      });
    manager.alertPanel = &alert;
    alertRoot.setActive(false);

    Node& confirmRoot = UiKit::Fill(panels, "ConfirmPanel");
    auto& confirm = confirmRoot.addComponent<ConfirmPanel>();
    backdrop(confirmRoot, confirmRoot, [&confirm] { confirm.ClickCancel(); });
    Node& confirmCard = lightCard(confirmRoot, "Content", {0, 0}, {560, 360});
    paragraph(confirmCard, "Desc", {0, 50}, {480, 160},
              UiText::Caption("Confirm.Text", "Reset all statistics?"), 30);
    UiKit::TextButton(confirmCard, "ConfirmResetBtn", {-130, -110}, {230, 92}, "Red",
                      UiText::Caption("Confirm.Reset", "Reset"),
                      [&confirm] { confirm.ClickReset(); });
    UiKit::TextButton(confirmCard, "CancelBtn", {130, -110}, {230, 92}, "Grey",
                      UiText::Caption("Confirm.Cancel", "Cancel"),
                      [&confirm] { confirm.ClickCancel(); });
    manager.confirmPanel = &confirm;
    confirmRoot.setActive(false);
}
