#include "ui/PanelUIMng.h"

#include <typeinfo>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "ui/AlertPanel.h"
#include "ui/ConfirmPanel.h"

std::string PanelTypeName(PanelType type) {
    switch (type) {
        case PanelType::HomePanel:
            return "HomePanel";
        case PanelType::ChallengePanel:
            return "ChallengePanel";
        case PanelType::SettingPanel:
            return "SettingPanel";
        case PanelType::PvEstartPanel:
            return "PvEstartPanel";
        case PanelType::PvPstartPanel:
            return "PvPstartPanel";
        case PanelType::PromotionPanel:
            return "PromotionPanel";
        case PanelType::HistoryPanel:
            return "HistoryPanel";
        case PanelType::WinPanel:
            return "WinPanel";
        case PanelType::LosePanel:
            return "LosePanel";
        case PanelType::DrawPanel:
            return "DrawPanel";
        case PanelType::GameMenuPanel:
            return "GameMenuPanel";
        case PanelType::MorePanel:
            return "MorePanel";
        case PanelType::RatePanel:
            return "RatePanel";
        case PanelType::LoadingPanel:
            return "LoadingPanel";
        case PanelType::AlertPanel:
            return "AlertPanel";
        case PanelType::StatisticPanel:
            return "StatisticPanel";
        case PanelType::ConfirmPanel:
            return "ConfirmPanel";
        case PanelType::ThemePanel:
            return "ThemePanel";
        case PanelType::RulesPanel:
            return "RulesPanel";
        case PanelType::PrivacyPolicyPanel:
            return "PrivacyPolicyPanel";
    }
    return std::to_string(static_cast<int32_t>(type));
}

PanelUIMng::PanelUIMng() {
    instance = this;
}

PanelUIMng::~PanelUIMng() {
    if (instance == this) instance = nullptr;
}

void PanelUIMng::RegisterPanel(PanelType type, BasePanel* panel) {
    // Panels of screens not built yet stay unregistered: showing them only logs.
    if (!panel) return;
    if (!PanelDict.emplace(type, panel).second)
        platform::Log::error("Panel registered twice: " + PanelTypeName(type));
}

void PanelUIMng::Init() {
    RegisterPanel(PanelType::PromotionPanel, promotionPanel);
    RegisterPanel(PanelType::WinPanel, winPanel);
    RegisterPanel(PanelType::MorePanel, morePanel);
    RegisterPanel(PanelType::SettingPanel, settingPanel);
    RegisterPanel(PanelType::StatisticPanel, SettingStatisticPanel);
    RegisterPanel(PanelType::ThemePanel, SettingThemePanel);
    RegisterPanel(PanelType::ConfirmPanel, confirmPanel);
    RegisterPanel(PanelType::LoadingPanel, loadingPanel);
    RegisterPanel(PanelType::AlertPanel, alertPanel);
    RegisterPanel(PanelType::GameMenuPanel, gameMenuPanel);
    ChangeCanvasSettingbyScreen();
    LockScreenOrientation();
}

void PanelUIMng::Show(PanelType panel, const std::any& arg) {
    platform::Log::info("Show : " + PanelTypeName(panel));
    if (BasePanel* p = GetPanel(panel)) p->Show(arg);
}

void PanelUIMng::Hide(PanelType panel) {
    platform::Log::info("Hide : " + PanelTypeName(panel));
    if (BasePanel* p = GetPanel(panel)) p->Hide();
}

BasePanel* PanelUIMng::GetPanel(PanelType panel) const {
    auto found = PanelDict.find(panel);
    return found == PanelDict.end() ? nullptr : found->second;
}

void PanelUIMng::PanelOpen(BasePanel* panel, bool canBeEscape) {
    Panels.emplace_back(panel, canBeEscape);
}

void PanelUIMng::PanelClose(BasePanel* panel) {
    if (Panels.empty() || !panel || !Panels.back().Panel) return;
    if (typeid(*panel) == typeid(*Panels.back().Panel)) Panels.pop_back();
}

void PanelUIMng::ClickBackKey() {
    if (!Panels.empty() && Panels.back().CanbeBack) {
        Panels.back().Panel->Hide();
        return;
    }
    if (!Panels.empty()) {
        platform::App::instance().device().quit();
        return;
    }
    for (auto it = dismissables_.rbegin(); it != dismissables_.rend(); ++it) {
        if (!it->root->activeInHierarchy()) continue;
        it->close();
        return;
    }
    ShowGameMenu();
}

void PanelUIMng::ShowGameMenu() {
    Show(PanelType::GameMenuPanel);
    if (!GetPanel(PanelType::GameMenuPanel)) Show(PanelType::MorePanel);
}

void PanelUIMng::AddDismissable(platform::Node& root, std::function<void()> close) {
    dismissables_.push_back({&root, std::move(close)});
}

void PanelUIMng::LockScreenOrientation() {
    using platform::Orientation;
    platform::Device& device = platform::App::instance().device();
    if (device.orientation() != Orientation::Portrait &&
        device.orientation() != Orientation::PortraitUpsideDown)
        device.setOrientation(Orientation::Portrait);
    device.setAutoRotation(Orientation::LandscapeLeft, false);
    device.setAutoRotation(Orientation::LandscapeRight, false);
    device.setAutoRotation(Orientation::Portrait, true);
    device.setAutoRotation(Orientation::PortraitUpsideDown, true);
}

void PanelUIMng::ChangeCanvasSettingbyScreen() {
    platform::Vec2 screen = platform::App::instance().device().screenSize();
    const float ratio = screen.x > 0 ? screen.y / screen.x : 0;
    const bool tall = ratio > 2.0f;
    if (PlayCanvas) PlayCanvas->matchWidthOrHeight = tall ? 0.0f : 1.0f;
    if (!tall) return;
    if (capturedRect) capturedRect->anchoredPosition = TallCapturedPos;
    if (BottomBtn) BottomBtn->anchoredPosition = TallBottomBtnPos;
}

void PanelUIMng::onUpdate(float) {
    if (platform::App::instance().input().keyDown(platform::Key::Back)) ClickBackKey();
}
