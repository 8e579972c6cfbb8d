#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/scene/Behaviour.h"
#include "ui/BasePanel.h"
#include "ui/PanelType.h"

namespace platform {
class Canvas;
class Node;
}  // namespace platform

class ConfirmPanel;
class AlertPanel;

struct PanelContainer {
    BasePanel* Panel = nullptr;
    bool CanbeBack = false;
    PanelContainer(BasePanel* panel, bool canbeBack) : Panel(panel), CanbeBack(canbeBack) {}
};

// Shows and hides the panels by kind, answers the back key, fits the board screen to tall
// screens and keeps the screen in portrait. One per scene; set its references, then Init().
class PanelUIMng : public platform::Behaviour {
public:
    static PanelUIMng* Instance() { return instance; }

    // Designed positions of the two rectangles moved on tall screens.
    static constexpr platform::Vec2 TallCapturedPos{0, -475};
    static constexpr platform::Vec2 TallBottomBtnPos{0, 65};

    std::vector<PanelContainer> Panels;  // back() is the top
    std::map<PanelType, BasePanel*> PanelDict;
    BasePanel* morePanel = nullptr;
    BasePanel* promotionPanel = nullptr;
    BasePanel* winPanel = nullptr;
    BasePanel* settingPanel = nullptr;
    ConfirmPanel* confirmPanel = nullptr;
    BasePanel* SettingStatisticPanel = nullptr;
    BasePanel* SettingThemePanel = nullptr;
    BasePanel* loadingPanel = nullptr;
    AlertPanel* alertPanel = nullptr;
    BasePanel* gameMenuPanel = nullptr;
    platform::Canvas* PlayCanvas = nullptr;
    platform::Node* capturedRect = nullptr;
    platform::Node* BottomBtn = nullptr;

    PanelUIMng();
    ~PanelUIMng() override;

    // Registers the panels that exist, fits the layout, locks portrait.
    void Init();
    void Show(PanelType panel, const std::any& arg = {});
    void Hide(PanelType panel);
    BasePanel* GetPanel(PanelType panel) const;
    void PanelOpen(BasePanel* panel, bool canBeEscape);
    void PanelClose(BasePanel* panel);
    void ClickBackKey();
    // The game menu; until it is built, the sheet with the other choices takes its place.
    void ShowGameMenu();
    // A sheet or window the back key closes when it is the topmost one open (registered in
    // drawing order); with none open and no panel on the stack, the back key opens the game menu.
    void AddDismissable(platform::Node& root, std::function<void()> close);
    void LockScreenOrientation();
    void ChangeCanvasSettingbyScreen();

    void onUpdate(float dt) override;

private:
    void RegisterPanel(PanelType type, BasePanel* panel);

    struct Dismissable {
        platform::Node* root;
        std::function<void()> close;
    };
    std::vector<Dismissable> dismissables_;

    static inline PanelUIMng* instance = nullptr;
};
