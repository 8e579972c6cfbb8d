/*
 * Checks how a locale string becomes one of the game's language names, and where the device's
 * language is taken from. CHESS_LANGUAGE is consulted first and may hold a name or a locale;
 * without it the system locale decides. The cases change environment variables through scoped
 * EnvVar objects, one per iteration.
 */
#include <gtest/gtest.h>

#include "base/EnvVar.h"
#include "platform/locale/DeviceLanguage.h"
#include "platform/locale/LanguageNames.h"

namespace {

TEST(DeviceLanguage, LocalesMapToTheGamesLanguageNames) {
    // Letter case, the separator and an encoding or @ suffix make no difference. For Chinese the
    // regions TW, HK and MO mean Traditional, unless the script is given: zh-Hans-HK stays
    // Chinese.
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "French"},
        {"fr_CA.UTF-8", "French"},
        {"de-AT", "German"},
        {"EN_us", "English"},
        {"pt_BR", "Portuguese"},
        {"zh", "Chinese"},
        {"zh_CN", "Chinese"},
        {"zh-Hans-HK", "Chinese"},
        {"zh_TW", "Traditional"},
        {"zh-HK", "Traditional"},
        {"zh-Hant", "Traditional"},
        {"zh_MO.UTF-8", "Traditional"},
        {"sr@latin", "SerboCroatian"},
        {"hr_HR", "SerboCroatian"},
        {"nb_NO", "Norwegian"},
        {"iw", "Hebrew"},
        {"in_ID", "Indonesian"},
        {"sv_SE", "Swedish"},
        {"tlh", "Unknown"},
        {"", "Unknown"},
        {"C", "Unknown"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(platform::languageNameForLocale(locale), name) << locale;
    // The second argument supplies a region kept apart from the locale; a script in the locale
    // still outranks it.
    EXPECT_EQ(platform::languageNameForLocale("zh", "TW"), "Traditional");
    EXPECT_EQ(platform::languageNameForLocale("zh-Hans", "TW"), "Chinese");
    EXPECT_EQ(platform::languageNameForLocale("ru", ""), "Russian");
}

TEST(DeviceLanguage, TheEnvironmentOverridesTheDeviceByNameOrByLocale) {
    // An override that is neither a known name nor a known locale gives Unknown; the system locale
    // is not tried instead.
    const std::pair<const char*, const char*> cases[] = {
        {"Traditional", "Traditional"}, {"SerboCroatian", "SerboCroatian"},
        {"it_IT", "Italian"},           {"zh-TW", "Traditional"},
        {"Klingon", "Unknown"},
    };
    for (const auto& [value, name] : cases) {
        EnvVar language("CHESS_LANGUAGE", value);
        EXPECT_EQ(platform::deviceLanguageName(), name) << value;
    }
}

TEST(DeviceLanguage, WithoutAnOverrideTheSystemLocaleDecides) {
    // These variables can outrank LANG, so values from the surrounding environment would hide the
    // ones set in the loop.
    EnvVar chosen("CHESS_LANGUAGE", nullptr);
    EnvVar list("LANGUAGE", nullptr);
    EnvVar all("LC_ALL", nullptr);
    EnvVar messages("LC_MESSAGES", nullptr);
    for (const auto& [lang, name] :
         {std::pair{"zh_TW.UTF-8", "Traditional"}, std::pair{"es_MX.UTF-8", "Spanish"}}) {
        EnvVar locale("LANG", lang);
        EXPECT_EQ(platform::deviceLanguageName(), name) << lang;
    }
}

}  // namespace
