#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Language/LanguageService.h"
#include "rules/FenFault.h"

// Texts of the finished games' screens (the list, the replay, the review) from their own
// localization file, with the fallback shown when one is missing.
struct GamesText {
    static constexpr std::string_view File = "Games";
    static std::string Get(std::string_view key, std::string_view fallback,
                           const std::vector<std::string>& args = {}) {
        return LanguageService::Instance().GetFromFile(File, key, fallback, args);
    }
    // A level as the games folder keeps it ("Hard"), in the player's language; a name this build
    // never wrote stays as written.
    static std::string Level(const std::string& stored);
    // A player as the games folder keeps it ("Player", "Player 1", "Computer (Hard)"), in the
    // player's language; other names stay as written.
    static std::string Player(const std::string& stored);
    // "Not a legal position: ..." with what is wrong, in the player's language.
    static std::string IllegalPosition(const FenFault& fault);
};
