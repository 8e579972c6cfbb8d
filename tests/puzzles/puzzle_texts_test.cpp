// Every shipped language translates every caption of the puzzle screens.
#include <gtest/gtest.h>

#include "../base/EnvVar.h"
#include "Language/CurrentLanguage.h"
#include "Language/LanguageService.h"
#include "puzzles/PuzzleGame.h"

namespace {

// Each key with its exact English text. The size of this table is also the number of captions each
// language must have, so a new caption has to be added here too.
const std::pair<const char*, const char*> kPuzzleKeys[] = {
    {"Puzzle.Title", "Puzzles"},
    {"Puzzle.Challenges", "Challenges"},
    {"Puzzle.Level", "Level :"},
    {"Puzzle.MateIn", "White to move: mate in {0}"},
    {"Puzzle.Play", "Play"},
    {"Puzzle.Start", "Start"},
    {"Puzzle.ThreeMove", "Three Move"},
    {"Puzzle.Unreadable", "This puzzle cannot be opened. Please choose another one."},
};

}  // namespace

TEST(PuzzleTextsTest, EveryLanguageHasEveryPuzzleCaption) {
    EnvVar root{"CHESS_RESOURCES", nullptr};
    for (const char* name :
         {"English", "French", "German", "Spanish", "Italian", "Portuguese", "Russian"}) {
        SCOPED_TRACE(name);
        // The service and the current language outlast one round of the loop. Both are reset
        // before Instance is called, so that the language named by the variable is chosen afresh.
        LanguageService::Refresh();
        CurrentLanguage::language.clear();
        EnvVar device("CHESS_LANGUAGE", name);
        LanguageService& service = LanguageService::Instance();
        // Stops here if another language was chosen, as the checks below would then judge the
        // wrong texts.
        ASSERT_EQ(service.Language().Name, name);
        const auto& texts = service.StringsByFile().at(std::string(PuzzleGame::TextFile));
        EXPECT_EQ(texts.size(), std::size(kPuzzleKeys)) << "no stray keys";
        for (const auto& [key, fallback] : kPuzzleKeys) {
            // The empty fallback makes a missing key come back as empty text.
            const std::string text = service.GetFromFile(PuzzleGame::TextFile, key, "");
            EXPECT_FALSE(text.empty()) << key;
            if (std::string_view(name) == "English") {
                EXPECT_EQ(text, fallback) << key;
            }
        }
        // The argument 7 must replace {0}, so a translation that lost its placeholder fails.
        EXPECT_NE(service.GetFromFile(PuzzleGame::TextFile, "Puzzle.MateIn", "", {"7"}).find('7'),
                  std::string::npos);
    }
    LanguageService::Refresh();
    CurrentLanguage::language.clear();
}
