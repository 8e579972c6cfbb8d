#pragma once

#include <string>
#include <string_view>
#include <vector>

// Captions of the settings, theme, statistics and review screens ("Settings" localization file).
struct SettingsText {
    static constexpr std::string_view File = "Settings";
    static std::string Get(std::string_view key, std::string_view fallback,
                           const std::vector<std::string>& args = {});
};
