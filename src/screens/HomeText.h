#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Captions of the home screen and the new-game windows, from the localization file "Home".
struct HomeText {
    static constexpr std::string_view File = "Home";
    static std::string Get(std::string_view key, std::string_view fallback,
                           const std::vector<std::string>& args = {});
    // The options of the clock rows: off, then 5, 15, 30 and 60.
    static std::array<std::string, 5> TimerChoices();
    static std::array<std::string, 5> AddTimeChoices();
};
