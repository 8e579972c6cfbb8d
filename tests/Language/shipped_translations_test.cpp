/*
 * Checks the translation files that ship with the game, loading them through LanguageService as
 * the game does. For each language a test resets the service and the remembered language, sets
 * CHESS_LANGUAGE and only then asks for the instance, so that the files are read anew. The first
 * test holds every packaged language's "UI" file against the key list below; the second compares
 * the key sets of the "Games" and "Training" files across seven languages.
 */
#include <gtest/gtest.h>

#include <set>

#include "Language/CurrentLanguage.h"
#include "Language/LanguageService.h"
#include "base/EnvVar.h"
#include "platform/base/Log.h"
#include "rules/FenFault.h"

namespace {

// The keys the game itself looks up, with the texts it falls back on.
const std::pair<const char*, const char*> kUiKeys[] = {
    {"Play.Difficulty", "Difficulty"},
    {"Play.Player", "Player"},
    {"Play.COM", "Computer"},
    {"Play.Challenge", "Challenge"},
    {"Challenge.OneMoveDown", "One Move"},
    {"Challenge.TwoMoveDown", "Two Move"},
    {"GameEnd.Checkmate", "Checkmate !"},
    {"GameEnd.TimeOut", "Checkmate !"},
    {"GameEnd.COMWins", "Computer Wins !"},
    {"GameEnd.YouWins", "You Win !"},
    {"GameEnd.Player1Wins", "Player 1 Wins !"},
    {"GameEnd.Player2Wins", "Player 2 Wins !"},
    {"GameEnd.Draw", "Draw Game"},
    {"GameEnd.Stalemate", "Draw by Stalemate"},
    {"GameEnd.InsufficientMaterial", "Draw by Insufficient Material"},
    {"GameEnd.Threefold", "Draw by Threefold"},
    {"GameEnd.FiftyMove", "Draw by Fifty-move rule"},
    {"GameEnd.ChallengeComplete", "Challenge Completed !"},
    {"GameEnd.ChallengeDesc", "You solved for Challenge: Lvl.{0} {1}"},
    {"GameEnd.ChallengeFail", "Keep it Up !"},
    {"GameEnd.ChallengeFailDesc", "Challenge failed, but you can do better with more practice :)"},
};

class ShippedTranslationsTest : public ::testing::Test {
protected:
    // Leaves no language behind for later tests. The body runs before `root` is destroyed, so the
    // resource setting still holds during the reset.
    ~ShippedTranslationsTest() override {
        LanguageService::Refresh();
        CurrentLanguage::language.clear();
    }
    EnvVar root{"CHESS_RESOURCES", nullptr};  // the resources beside the test program
};

TEST_F(ShippedTranslationsTest, EveryPackagedLanguageHasEveryKeyAndNothingElseInItsUiFile) {
    std::vector<std::string> languages;
    {
        EnvVar device("CHESS_LANGUAGE", "English");
        // Copied out, because the loop below resets the service the names come from. The inner
        // scope ends this English setting before the loop makes its own.
        languages = LanguageService::Instance().LanguageNames;
    }
    // These seven must be packaged; the loop below also tests any further language it finds.
    for (const char* required :
         {"English", "French", "German", "Spanish", "Italian", "Portuguese", "Russian"})
        EXPECT_NE(std::find(languages.begin(), languages.end(), required), languages.end())
            << required;

    for (const std::string& name : languages) {
        SCOPED_TRACE(name);
        LanguageService::Refresh();
        CurrentLanguage::language.clear();
        EnvVar device("CHESS_LANGUAGE", name.c_str());
        // Must stand before the Instance() call, so that messages logged while loading are counted
        // too.
        platform::LogCapture log;
        LanguageService& service = LanguageService::Instance();
        ASSERT_EQ(service.Language().Name, name);
        EXPECT_EQ(log.count(), 0);

        const LanguageService::Texts& ui = service.StringsByFile().at("UI");
        // Together with the lookups below this proves an exact match: as many entries as the list
        // has, and each listed key found, leaves no room for an extra one. A key listed twice
        // would break the count.
        EXPECT_EQ(ui.size(), std::size(kUiKeys));
        for (const auto& [key, fallback] : kUiKeys) {
            // The empty fallback makes a missing key show up as an empty text instead of being
            // hidden by the game's own wording.
            std::string text = service.GetFromFile("UI", key, "");
            EXPECT_FALSE(text.empty()) << key;
            // The English file must repeat the code's fallbacks word for word. GameEnd.TimeOut is
            // exempt, as its fallback is the same "Checkmate !" as for a mate.
            if (name == "English" && std::string_view(key) != "GameEnd.TimeOut") {
                EXPECT_EQ(text, fallback) << key;
            }
        }
        EXPECT_EQ(log.count(), 0);
        // Both arguments must find their place in the translation: the English text gives "Lvl.A
        // B".
        std::string description =
            service.GetFromFile("UI", "GameEnd.ChallengeDesc", "", {"A", "B"});
        EXPECT_NE(description.find('A'), std::string::npos);
        EXPECT_NE(description.find('B'), std::string::npos);
    }
}

// The screens with a file of their own: every language has each file's keys, none empty.
TEST_F(ShippedTranslationsTest, EveryLanguageHasEveryTextOfTheScreensWithTheirOwnFile) {
    const std::pair<const char*, const char*> screens[] = {{"Games", "Review.Blunder"},
                                                           {"Training", "Theme.fork"}};
    for (const auto& [file, sample] : screens) {
        SCOPED_TRACE(file);
        std::set<std::string> english;
        for (const char* name :
             {"English", "French", "German", "Spanish", "Italian", "Portuguese", "Russian"}) {
            SCOPED_TRACE(name);
            LanguageService::Refresh();
            CurrentLanguage::language.clear();
            EnvVar device("CHESS_LANGUAGE", name);
            const auto& files = LanguageService::Instance().StringsByFile();
            // An assertion that stops the test, since `at` below would throw for a missing file.
            ASSERT_TRUE(files.count(file));
            std::set<std::string> keys;
            for (const auto& [key, text] : files.at(file)) {
                keys.insert(key);
                EXPECT_FALSE(text.empty()) << key;
            }
            // English comes first in the list, so its keys become the reference the other
            // languages are compared with.
            if (english.empty())
                english = keys;
            else
                EXPECT_EQ(keys, english);
        }
        // Equal sets would also pass if every language lacked the same key, so one known key per
        // file is asked for.
        EXPECT_TRUE(english.count(sample));
        // What is wrong with a position is said in words in every language.
        if (std::string_view(file) == "Games") {
            // Each fault key is looked up with the prefix "Fen.". Checking English is enough, as
            // the other languages were compared with it above.
            for (std::string_view key : FenFault::Keys())
                EXPECT_TRUE(english.count("Fen." + std::string(key))) << key;
        }
    }
}

}  // namespace
