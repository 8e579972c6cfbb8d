#pragma once

#include "ui/Popup.h"

// A short summary of the rules of chess.
class RulesWindow : public Popup {
public:
    static const char* const RulesText;
};
