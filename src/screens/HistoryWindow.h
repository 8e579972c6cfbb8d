#pragma once

#include <string>

#include "ui/Popup.h"

namespace platform {
class Node;
}
class ChessMng;
struct Move;

// The window that shows the game's move log.
class HistoryWindow : public Popup {
public:
    static const WindowTiming Timing;
    static HistoryWindow* Instance() { return instance; }

    ChessMng* chessMng = nullptr;
    platform::CanvasGroup* Popup = nullptr;
    float startedYPos = 0;

    // Builds the (inactive) window under the overlay and hands the game page its move list.
    static HistoryWindow& Build(platform::Node& overlay);

    void Show() override { show(); }
    void Hide() override { hide(); }
    void show();
    void hide();
    void ShowGameLog(const Move& move, const std::string& moveIndex);
    void ShowGameLog(const Move& move);

    void onStart() override;

    HistoryWindow();
    ~HistoryWindow() override;

private:
    static inline HistoryWindow* instance = nullptr;
};
