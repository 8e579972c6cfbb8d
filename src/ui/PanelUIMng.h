#pragma once

#include <functional>
#include <map>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "ui/BasePanel.h"
#include "ui/PanelType.h"

namespace platform {
class Canvas;
class Node;
}  // namespace platform

// Shows and hides the panels by kind, answers the back key, fits the screens to the window at
// every change of its size (a turned phone included) and keeps the screen in portrait. One per
// scene: the screens' builders register their panels by kind, then Init().
class PanelUIMng : public platform::Behaviour {
public:
    static PanelUIMng* Instance() { return instance; }
    // Height over width of the design, 1280 / 720.
    static constexpr float DesignRatio = 1280.0f / 720.0f;

    std::map<PanelType, BasePanel*> PanelDict;
    platform::Canvas* PlayCanvas = nullptr;
    // Lays the board screen out for the canvas (its size in design units).
    std::function<void(platform::Vec2 canvasSize)> FitBoard;

    PanelUIMng();
    ~PanelUIMng() override;

    // The scene's canvas, whose mode and match the screen's shape sets, and the board's fit.
    void SetPlayCanvas(platform::Canvas& canvas) { PlayCanvas = &canvas; }
    void SetFitBoard(std::function<void(platform::Vec2 canvasSize)> fit) {
        FitBoard = std::move(fit);
    }

    // Fits the layout and locks portrait, once the screens are built.
    void Init();
    // The panel that Show(type) and Hide(type) reach; each kind once.
    void RegisterPanel(PanelType type, BasePanel& panel);
    void Show(PanelType panel);
    // The panel of that kind, of class Panel, shown with what it shows.
    template <class Panel, class Shown>
    void Show(PanelType panel, const Shown& shown) {
        LogShow(panel);
        if (auto* p = dynamic_cast<Panel*>(GetPanel(panel))) p->Show(shown);
    }
    void Hide(PanelType panel);
    BasePanel* GetPanel(PanelType panel) const;

    // Any panel or window by its class, built anywhere under the manager's canvas: found there
    // the first time it is asked for and kept. Null (logged) when the scene has none.
    template <class Window>
    Window* Find() {
        static_assert(std::is_base_of_v<BasePanel, Window>, "windows derive from BasePanel");
        BasePanel*& found = windows_[std::type_index(typeid(Window))];
        if (!found) found = FirstUnder<Window>();
        if (!found) LogMissing(typeid(Window).name());
        return static_cast<Window*>(found);
    }
    // Opens the window of that class with its own opening.
    template <class Window>
    void Open() {
        if (Window* window = Find<Window>()) window->Open();
    }
    // Closes it as the back key would.
    template <class Window>
    void Close() {
        if (Window* window = Find<Window>()) window->Close();
    }
    // Every panel and window under the canvas, in tree order.
    std::vector<BasePanel*> Windows() const;
    // A panel put on top of everything the back key reaches until it closes its entry itself:
    // the back key hides it, or quits the game when it cannot be escaped.
    void PanelOpen(BasePanel* panel, bool canBeEscape);
    void PanelClose(BasePanel* panel);
    // The panels PanelOpen put on top and not yet closed.
    size_t OpenPanels() const;
    void ClickBackKey();
    // The game menu; until it is built, the sheet with the other choices takes its place.
    void ShowGameMenu();
    // A sheet or window the back key closes when it is the topmost one open (registered in
    // drawing order); with none open and no panel on the stack, the back key opens the game menu.
    void AddDismissable(platform::Node& root, std::function<void()> close);
    void LockScreenOrientation();
    // Portrait: the design across the width, a taller screen's extra height to the board
    // screen. Wider than tall (a phone turned where the lock does not hold, a desktop window):
    // the portrait design whole, centred at full height, nothing beside it.
    void ChangeCanvasSettingbyScreen();

    void onUpdate(float dt) override;

private:
    static void LogShow(PanelType panel);
    static void LogMissing(const char* type);
    template <class Window>
    Window* FirstUnder() const {
        std::vector<Window*> found;
        node().getComponentsInChildren(found);
        return found.empty() ? nullptr : found.front();
    }
    std::map<std::type_index, BasePanel*> windows_;

    // What the back key reaches: the opened panels, which come first whatever their place, and
    // the windows, the topmost active one first.
    struct BackEntry {
        platform::Node* root = nullptr;  // a window: closed while active
        BasePanel* panel = nullptr;      // an opened panel
        bool escapable = false;          // an opened panel: hidden rather than quitting
        std::function<void()> close;     // a window's closing
    };
    std::vector<BackEntry> backEntries_;
    const BackEntry* TopOpenPanel() const;
    platform::Vec2 fittedScreen_;

    static inline PanelUIMng* instance = nullptr;
};
