#include "ui/AlertPanel.h"

#include "platform/ui/Text.h"

void AlertPanel::Show(const std::string& message) {
    if (Desc) Desc->setText(message);
    BasePanel::Show();
}
