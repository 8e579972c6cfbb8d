#pragma once

#include "ui/BasePanel.h"

// Asks before the player record is reset.
class ConfirmPanel : public BasePanel {
public:
    void ClickReset();
    void ClickCancel();
};
