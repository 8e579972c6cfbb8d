/*
 * Keeps theme, sound and move tips the same in two places: the GameData record, which the running
 * game reads, and the save package, which outlasts the process. Load() copies from the package to
 * the record, while the setters change the record first and store the value after.
 */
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

void Settings::StoreFirstLaunch() {
    // The defaults of Values, theme 4 and tips on, replace the record's own 1 and off.
    const Values first;
    GameData& data = GameData::Instance();
    platform::SavePackage& save = platform::SavePackage::instance();
    data.Theme = first.theme;
    save.save("Theme", first.theme);
    data.MoveTips = first.moveTips;
    save.save("MoveTips", first.moveTips);
    // The record's sound switch stays as it is: on, unless the record said otherwise.
    save.save("Sound", first.sound);
}

void Settings::Load(const Values& fallback) {
    GameData& data = GameData::Instance();
    const platform::SavePackage& save = platform::SavePackage::instance();
    data.Theme = save.loadInRange("Theme", fallback.theme, 1, Config::ThemeCount);
    data.MoveTips = save.load("MoveTips", fallback.moveTips);
    data.SoundOn = save.load("Sound", fallback.sound);
}

void Settings::Load() {
    Load(Values{});
}

void Settings::SetTheme(int theme) {
    if (theme < 1 || theme > Config::ThemeCount) {
        platform::Log::warning("No theme " + std::to_string(theme) + "; the theme stays");
        return;
    }
    GameData::Instance().Theme = theme;
    // Called once the record holds the new theme, so a listener that reads it there gets the right
    // one. The test is needed because calling an empty std::function throws.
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
