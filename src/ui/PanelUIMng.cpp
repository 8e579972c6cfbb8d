/*
 * Keeps a map from panel kind to panel for Show and Hide, and one list, backEntries_, that decides
 * what the back key does. PanelOpen pushes panels on the list and PanelClose takes them off;
 * windows come in through AddDismissable, stay, and count only while active. ClickBackKey asks the
 * top panel first, then the active windows from the last registered, then tries the menu. Every
 * update compares the screen size with the one last fitted, refits the canvas when it differs, and
 * polls the back key.
 */
#include "ui/PanelUIMng.h"

#include <typeinfo>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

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
    // Reached by a value outside the enumerators: 19 gives "19".
    return std::to_string(static_cast<int32_t>(type));
}

PanelUIMng::PanelUIMng() {
    instance = this;
}

PanelUIMng::~PanelUIMng() {
    // A newer manager may already have taken over the pointer; clearing it then would leave the
    // living one unreachable.
    if (instance == this) instance = nullptr;
}

// On a second registration of a kind emplace changes nothing: the first panel stays reachable and
// the second is only logged.
void PanelUIMng::RegisterPanel(PanelType type, BasePanel& panel) {
    // Panels of screens not built stay unregistered: showing them only logs.
    if (!PanelDict.emplace(type, &panel).second)
        platform::Log::error("Panel registered twice: " + PanelTypeName(type));
}

void PanelUIMng::Init() {
    ChangeCanvasSettingbyScreen();
    LockScreenOrientation();
}

void PanelUIMng::LogShow(PanelType panel) {
    platform::Log::info("Show : " + PanelTypeName(panel));
}

void PanelUIMng::LogMissing(const char* type) {
    platform::Log::warning(std::string("No window of class ") + type + " in this scene");
}

std::vector<BasePanel*> PanelUIMng::Windows() const {
    std::vector<BasePanel*> found;
    node().getComponentsInChildren(found);
    return found;
}

void PanelUIMng::Show(PanelType panel) {
    LogShow(panel);
    if (BasePanel* p = GetPanel(panel)) p->Open();
}

void PanelUIMng::Hide(PanelType panel) {
    platform::Log::info("Hide : " + PanelTypeName(panel));
    if (BasePanel* p = GetPanel(panel)) p->Close();
}

BasePanel* PanelUIMng::GetPanel(PanelType panel) const {
    auto found = PanelDict.find(panel);
    return found == PanelDict.end() ? nullptr : found->second;
}

void PanelUIMng::PanelOpen(BasePanel* panel, bool canBeEscape) {
    BackEntry entry;
    entry.panel = panel;
    entry.escapable = canBeEscape;
    backEntries_.push_back(std::move(entry));
}

// Entries with a root are windows and are skipped. The result points into backEntries_, so it must
// not be used after an entry is added or erased.
const PanelUIMng::BackEntry* PanelUIMng::TopOpenPanel() const {
    for (auto it = backEntries_.rbegin(); it != backEntries_.rend(); ++it)
        if (!it->root) return &*it;
    return nullptr;
}

void PanelUIMng::PanelClose(BasePanel* panel) {
    const BackEntry* top = TopOpenPanel();
    if (!top || !panel || !top->panel) return;
    // Matches by dynamic class, not by address. A panel of another class than the top one leaves
    // the list as it is.
    if (typeid(*panel) != typeid(*top->panel)) return;
    // The pointer difference is the entry's index: the third entry gives 2.
    backEntries_.erase(backEntries_.begin() + (top - backEntries_.data()));
}

size_t PanelUIMng::OpenPanels() const {
    size_t count = 0;
    for (const BackEntry& entry : backEntries_) count += entry.root ? 0 : 1;
    return count;
}

void PanelUIMng::ClickBackKey() {
    if (const BackEntry* top = TopOpenPanel()) {
        // The entry is not erased here; it stays on top until PanelClose is called for the panel.
        if (top->escapable)
            top->panel->Close();
        else
            platform::App::instance().device().quit();
        return;
    }
    // Reached only with no panel open. Walking backwards makes the window registered last, and so
    // drawn on top, close first, one per key press.
    for (auto it = backEntries_.rbegin(); it != backEntries_.rend(); ++it) {
        if (!it->root->activeInHierarchy()) continue;
        it->close();
        return;
    }
    ShowGameMenu();
    // The home screen has no game menu: the back gesture is the system's (a web page leaves).
    const BasePanel* menu = GetPanel(PanelType::GameMenuPanel);
    if (!menu) menu = GetPanel(PanelType::MorePanel);
    // Looked at after the attempt to show a menu, so a menu that is missing or did not become
    // active passes the gesture on to the device.
    if (!menu || !menu->node().activeSelf()) platform::App::instance().device().backUnused();
}

void PanelUIMng::ShowGameMenu() {
    // With no GameMenuPanel registered this call only logs, and the next line falls back to
    // MorePanel.
    Show(PanelType::GameMenuPanel);
    if (!GetPanel(PanelType::GameMenuPanel)) Show(PanelType::MorePanel);
}

// The entry is never removed, so root has to live as long as the manager handles the back key.
void PanelUIMng::AddDismissable(platform::Node& root, std::function<void()> close) {
    BackEntry entry;
    entry.root = &root;
    entry.close = std::move(close);
    backEntries_.push_back(std::move(entry));
}

void PanelUIMng::LockScreenOrientation() {
    using platform::Orientation;
    platform::Device& device = platform::App::instance().device();
    // A phone already held upside down is left that way rather than flipped; only a landscape
    // screen is turned.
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
    // Stored before the check for a canvas, so that without one onUpdate does not repeat the
    // fitting at every frame.
    fittedScreen_ = screen;
    // A 1080 x 2400 screen gives 2.22, above 1.78: matched by width. 1536 x 2048 gives 1.33:
    // matched by height, still Extend. 1920 x 1080 gives 0.56: Letterbox. A width of zero counts
    // as 0, which is Letterbox too.
    const float ratio = screen.x > 0 ? screen.y / screen.x : 0;
    // Narrower than the design: its width fits the screen's, and the height left over is the
    // board screen's to use. Matching the height there would push the board past the sides.
    const bool narrow = ratio > DesignRatio;
    if (!PlayCanvas) return;
    // Beside a portrait design stretched across a landscape screen, the pages that wait off to
    // the side would show and the board would be cut: the design keeps to its own rectangle.
    PlayCanvas->mode =
        ratio < 1 ? platform::Canvas::Mode::Letterbox : platform::Canvas::Mode::Extend;
    PlayCanvas->matchWidthOrHeight = narrow ? 0.0f : 1.0f;
    // Comes last so that the canvas size is computed with the new mode and match already set.
    if (FitBoard) FitBoard(PlayCanvas->canvasSize(screen));
}

void PanelUIMng::onUpdate(float) {
    if (platform::App::instance().device().screenSize() != fittedScreen_)
        ChangeCanvasSettingbyScreen();
    if (platform::App::instance().input().keyDown(platform::Key::Back)) ClickBackKey();
}
