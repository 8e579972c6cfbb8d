#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Language/LanguageService.h"

// Texts of the finished games' screens (the list, the replay, the review) from their own
// localization file, with the fallback shown when one is missing.
struct GamesText {
    static constexpr std::string_view File = "Games";
    static std::string Get(std::string_view key, std::string_view fallback,
                           const std::vector<std::string>& args = {}) {
        return LanguageService::Instance().GetFromFile(File, key, fallback, args);
    }
};
