#pragma once

#include "ui/Popup.h"

// A short summary of the rules of chess.
class RulesWindow : public Popup {
public:
    // Builds the (inactive) window under the overlay.
    static RulesWindow& Build(platform::Node& overlay);

    static const char* const RulesText;
};
