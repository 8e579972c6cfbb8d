#include "state/Settings.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/base/SavePackage.h"
#include "state/Config.h"
#include "state/GameData.h"

namespace {

std::function<void()>& themeListener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void Settings::SetThemeListener(std::function<void()> changed) {
    themeListener() = std::move(changed);
}

void Settings::SetTheme(int theme) {
    if (theme < 1 || theme > Config::ThemeCount) {
        platform::Log::warning("No theme " + std::to_string(theme) + "; the theme stays");
        return;
    }
    GameData::Instance().Theme = theme;
    if (themeListener()) themeListener()();
    platform::SavePackage::instance().save("Theme", theme);
}

void Settings::SetSound(bool on) {
    GameData::Instance().SoundOn = on;
    platform::SavePackage::instance().save("Sound", on);
}

void Settings::SetMoveTips(bool on) {
    GameData::Instance().MoveTips = on;
    platform::SavePackage::instance().save("MoveTips", on);
}
