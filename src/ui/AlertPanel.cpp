#include "ui/AlertPanel.h"

#include <string>

#include "platform/ui/Text.h"

void AlertPanel::Show(const std::any& arg) {
    if (Desc) {
        if (const auto* text = std::any_cast<std::string>(&arg)) Desc->setText(*text);
        if (const auto* text = std::any_cast<const char*>(&arg)) Desc->setText(*text);
    }
    BasePanel::Show(arg);
}
