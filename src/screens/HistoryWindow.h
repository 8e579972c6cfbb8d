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
    ChessMng* chessMng = nullptr;

    // Builds the (inactive) window under the overlay and hands the game page its move list.
    static HistoryWindow& Build(platform::Node& overlay);

    void ShowGameLog(const Move& move, const std::string& moveIndex);
    void ShowGameLog(const Move& move);

    void onStart() override;
};
