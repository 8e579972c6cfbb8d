#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Language/LanguageService.h"

// Texts of the Training screens from their own localization file.
struct TrainingText {
    static constexpr std::string_view File = "Training";
    static std::string Get(std::string_view key, std::string_view fallback,
                           const std::vector<std::string>& args = {}) {
        return LanguageService::Instance().GetFromFile(File, key, fallback, args);
    }
    // A theme's name in the player's language.
    static std::string Theme(std::string_view name);
};
