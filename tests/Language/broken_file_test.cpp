// A localization file that cannot be parsed is reported once, with the parser's reason, and its
// look-ups fall back quietly; the log line stays valid UTF-8 whatever bytes the file holds.
#include <gtest/gtest.h>

#include "Language/CurrentLanguage.h"
#include "Language/LanguageService.h"
#include "base/EnvVar.h"
#include "base/TempFolder.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

// The service is a shared instance and the chosen language is stored apart from it, so each case
// resets both before loading from its own temporary folder and again before that folder goes.
TEST(BrokenLocalizationFileTest, IsReportedOnceWithTheReason) {
    // The first text stops in the middle of an object, the second holds bytes that are not UTF-8,
    // and the third parses but has an array at its root, which gives it a reason of its own.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Hint": )", "cannot be parsed"},
        {"{\"Hint\": \"\xff\xfe\"}", "cannot be parsed"},
        {R"(["Hint"])", "is not a JSON object"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        TempFolder resources;
        resources.write("LocalizationConfig.json", R"({"Default": "English"})");
        resources.write("Localization/English/UI.json", R"({"Play.COM": "Computer"})");
        resources.write("Localization/English/Extra.json", text);
        EnvVar root{"CHESS_RESOURCES", resources.path().c_str()};
        EnvVar device{"CHESS_LANGUAGE", "English"};
        LanguageService::Refresh();
        CurrentLanguage::language.clear();
        // The capture must start before Instance() loads the files, since the single error line is
        // counted together with whatever loading logs.
        LogCapture log;
        LanguageService& service = LanguageService::Instance();
        // Repeated look-ups into the broken file must add nothing: one line is expected after all
        // 21 of them.
        for (int i = 0; i < 21; ++i)
            EXPECT_EQ(service.GetFromFile("Extra", "Hint", "Hint"), "Hint");
        ASSERT_EQ(log.count(), 1);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("Localization/English/Extra " + std::string(reason)),
                  std::string::npos);
        EXPECT_TRUE(platform::isValidUtf8(log.lines()[0].text)) << log.lines()[0].text;
        // The broken neighbour does not keep UI.json from loading.
        EXPECT_EQ(service.GetFromFile("UI", "Play.COM", "x"), "Computer");
        // A file that was never there is still named at each look-up.
        EXPECT_EQ(service.GetFromFile("Menu", "Hint", "Hint"), "Hint");
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Localization File Not Found : Menu"));
        LanguageService::Refresh();
        CurrentLanguage::language.clear();
    }
}

TEST(LogTest, InvalidUtf8IsEscapedAndValidTextKept) {
    // Each byte that is not part of a valid sequence is written as a backslash, an x and two hex
    // digits. The cut case has two of the three bytes of a character, c0 af is a two-byte form of
    // the slash, and ed a0 80 would encode the surrogate U+D800.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe2\x99\x9a", "caf\xc3\xa9 \xe2\x99\x9a"},
        {"bad \xff byte", "bad \\xff byte"},
        {"cut \xe2\x99", "cut \\xe2\\x99"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    for (const auto& [raw, logged] : cases) {
        LogCapture log;
        platform::Log::error(raw);
        ASSERT_EQ(log.count(), 1);
        EXPECT_EQ(log.lines()[0].text, logged);
    }
}

}  // namespace
