/*
 * Fetches the screens' texts from LanguageService, each helper bound to one table. LevelName reads
 * the "Home" table instead.
 */
#include "ui/UiText.h"

#include <algorithm>

#include "Language/LanguageService.h"
#include "engine/StrongLevels.h"

std::string UiText::Get(std::string_view key, std::string_view fallback,
                        const std::vector<std::string>& args) {
    return LanguageService::Instance().GetFromFile(File, key, fallback, args);
}

std::string UiText::Caption(std::string_view key, std::string_view fallback) {
    return LanguageService::Instance().GetFromFile(CaptionFile, key, fallback);
}

std::string UiText::Extra(std::string_view key, std::string_view fallback,
                          const std::vector<std::string>& args) {
    return LanguageService::Instance().GetFromFile(ExtraFile, key, fallback, args);
}

// Strong levels are sorted out first, since the clamp below would turn them into "Expert". One
// with a positive Elo shows the number, any other "Maximum".
std::string UiText::LevelName(int level) {
    // The stored spelling "Advenced" names the fourth level in records and keys only.
    static constexpr std::string_view keys[] = {"Level.Easy", "Level.Middle", "Level.Hard",
                                                "Level.Advanced", "Level.Expert"};
    static constexpr std::string_view fallbacks[] = {"Easy", "Middle", "Hard", "Advanced",
                                                     "Expert"};
    if (engine::IsStrongLevel(level)) {
        const int elo = engine::StrongElo(level);
        return elo > 0 ? LanguageService::Instance().GetFromFile("Home", "Level.Elo", "Elo {0}",
                                                                 {std::to_string(elo)})
                       : LanguageService::Instance().GetFromFile("Home", "Level.Full", "Maximum");
    }
    // Brings the level into 1 to 5 and makes it an index: 0 gives index 0, "Easy", and 5 gives
    // index 4, "Expert". Both arrays must keep five entries in the same order.
    const int i = std::clamp(level, 1, 5) - 1;
    return LanguageService::Instance().GetFromFile("Home", keys[i], fallbacks[i]);
}
