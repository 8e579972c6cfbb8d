#pragma once

#include <string>
#include <string_view>
#include <vector>

// Captions of the home screen and the new-game windows, from the localization file "Home".
struct HomeText {
    static constexpr std::string_view File = "Home";
    static std::string Get(std::string_view key, std::string_view fallback,
                           const std::vector<std::string>& args = {});
};
