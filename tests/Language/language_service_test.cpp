/*
 * Exercises the localization service from choosing a language to filling labels. The fixture
 * writes a small resources folder, points the environment at it and resets the shared service, so
 * that the next Instance() call loads the files for the wanted device language. Look-ups then go
 * either to one file's texts or to the table merged from all files, and return the caller's
 * fallback when nothing is found. The last tests drive labels through text bindings.
 */
#include "Language/LanguageService.h"

#include <gtest/gtest.h>

#include "Language/CurrentLanguage.h"
#include "Language/LanguageText.h"
#include "base/EnvVar.h"
#include "base/TempFolder.h"
#include "platform/base/Log.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

// Play.COM is also in the French UI.json with another text, which gives the duplicate key that the
// merged table has to settle.
const char* const kFrenchGame = R"({"Board.Flip": "Tourner", "Play.COM": "Machine"})";

// A resources folder of its own, with the device language given through the environment.
class LanguageServiceTest : public ::testing::Test {
protected:
    // The gaps are deliberate parts of the setup: Dutch is listed without a folder, Broken.json is
    // cut short, and the French UI.json lacks GameEnd.Draw, which the English one has.
    LanguageServiceTest() {
        resources.write("LocalizationConfig.json",
                        R"({"Default": "English", "second": "French", "t": "Traditional",
                            "c": "Chinese", "d": "Dutch", "g": "German"})");
        resources.write("Localization/English/UI.json",
                        R"({"Play.COM": "Computer", "GameEnd.Draw": "Draw Game"})");
        resources.write("Localization/French/UI.json",
                        R"({"Play.COM": "Ordinateur", "GameEnd.ChallengeDesc": "Niveau {0} {1}",
                            "Brace": "{0} reste {0}"})");
        resources.write("Localization/French/Game.json", kFrenchGame);
        resources.write("Localization/French/Broken.json", R"({"Play.COM": )");
        resources.write("Localization/Traditional/UI.json", R"({"Play.COM": "電腦"})");
        resources.write("Localization/Chinese/UI.json", R"({"Play.COM": "电脑"})");
        resources.write("Localization/German/UI.json", R"({"Play.COM": "Computer"})");
    }
    // The body runs before the members are destroyed, so the reset happens while the folder and
    // the variables still exist.
    ~LanguageServiceTest() override { reset(); }

    // Both steps are needed: Refresh alone keeps the language already chosen, and the next load
    // would then ignore a new device language.
    void reset() {
        LanguageService::Refresh();
        CurrentLanguage::language.clear();
    }
    LanguageService& loadFor(const char* deviceLanguage) {
        reset();
        // emplace destroys the previous override before it creates the new one, so two of them
        // never overlap.
        device.emplace("CHESS_LANGUAGE", deviceLanguage);
        return LanguageService::Instance();
    }

    TempFolder resources;
    // Must be declared after resources, whose path it reads while the members are being
    // initialised.
    EnvVar root{"CHESS_RESOURCES", resources.path().c_str()};
    std::optional<EnvVar> device;
};

TEST_F(LanguageServiceTest, TheDeviceLanguageBeatsTheDefaultWhenItIsPackaged) {
    // Swedish is a known language but is not listed in the configuration, so it ends at the
    // default just as Unknown does.
    const std::pair<const char*, const char*> cases[] = {
        {"French", "French"},     {"fr_BE", "French"},  {"Swedish", "English"},
        {"zh_TW", "Traditional"}, {"zh_CN", "Chinese"}, {"Unknown", "English"},
    };
    for (const auto& [deviceLanguage, chosen] : cases) {
        LanguageService& service = loadFor(deviceLanguage);
        EXPECT_EQ(service.Language().Name, chosen) << deviceLanguage;
    }
    LanguageService& french = loadFor("French");
    EXPECT_EQ(french.GetFromFile("UI", "Play.COM", "Computer"), "Ordinateur");
    EXPECT_EQ(french.LanguageNames, (std::vector<std::string>{"English", "French", "Traditional",
                                                              "Chinese", "Dutch", "German"}));
    // One entry more than the six names, with English in front.
    ASSERT_EQ(french.Languages.size(), 7u);
    EXPECT_EQ(french.Languages[0], LanguageInfo::English);
}

TEST_F(LanguageServiceTest, TheLastMatchWinsEvenWhenTheDefaultComesLater) {
    // For German, the entry x matches and the Default after it must not replace it. Italian
    // matches nothing, so Default gives French.
    resources.write("LocalizationConfig.json", R"({"x": "German", "Default": "French"})");
    EXPECT_EQ(loadFor("German").Language().Name, "German");
    EXPECT_EQ(loadFor("Italian").Language().Name, "French");

    // Without a Default entry an unlisted device language gives English, and this is not logged as
    // a problem.
    resources.write("LocalizationConfig.json", R"({"x": "German", "y": "French"})");
    LogCapture log;
    EXPECT_EQ(loadFor("Italian").Language().Name, "English");
    EXPECT_EQ(log.count(), 0);
}

TEST_F(LanguageServiceTest, EveryFileOfTheLanguageLoadsAndABrokenOneIsSkipped) {
    // Opened before loading, because the error and the duplicate warning come from the load
    // itself.
    LogCapture log;
    LanguageService& service = loadFor("French");
    EXPECT_EQ(service.Files(), (std::vector<std::string>{"Game", "UI"}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Localization/French/Broken"));
    EXPECT_EQ(service.GetFromFile("Game", "Board.Flip", "Flip"), "Tourner");

    // A key in two files: the first file loaded wins the merged table, each file keeps its own.
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             std::string("Duplicate string : ") + R"({"Play.COM": "Ordinateur",)"));
    // Game.json is loaded before UI.json, so the merged table keeps Machine while the look-up by
    // file still finds Ordinateur.
    EXPECT_EQ(service.GetStringByKey("Play.COM", "Computer"), "Machine");
    EXPECT_EQ(service.GetFromFile("UI", "Play.COM", "Computer"), "Ordinateur");
    EXPECT_EQ(service.StringsByFile().at("Game").at("Play.COM"), "Machine");
}

TEST_F(LanguageServiceTest, MissingFilesAndKeysGiveTheFallbackAndAWarning) {
    LanguageService& service = loadFor("French");
    struct Case {
        const char* file;
        const char* key;
        const char* logged;
    };
    const Case cases[] = {
        {"Menu", "GameEnd.Draw", "Localization File Not Found : Menu"},
        {"UI", "GameEnd.Draw", "Localization Key Not Found : GameEnd.Draw"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the expected count at one warning per look-up.
        LogCapture log;
        EXPECT_EQ(service.GetFromFile(c.file, c.key, "Draw Game"), "Draw Game");
        ASSERT_EQ(log.count(), 1);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.lines()[0].text, c.logged);
    }
    // A miss in the merged table is worded differently: it names the language instead of a file,
    // and the line ends in a space.
    LogCapture log;
    EXPECT_EQ(service.GetStringByKey("GameEnd.Draw", "Draw Game"), "Draw Game");
    EXPECT_EQ(log.lines().at(0).text, "Localization Key Not Found French : GameEnd.Draw ");
}

TEST_F(LanguageServiceTest, ALanguageWithoutFilesFallsBackForEveryLookUp) {
    LogCapture log;
    // Being listed is enough to be chosen; the missing folder shows up as an error and in the
    // fallbacks, not as a switch to English.
    LanguageService& service = loadFor("Dutch");
    EXPECT_EQ(service.Language().Name, "Dutch");
    EXPECT_TRUE(log.contains(LogLevel::Error, "Localization Files Not Found : Dutch"));
    EXPECT_EQ(service.GetFromFile("UI", "GameEnd.Draw", "Draw Game"), "Draw Game");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Localization File Not Found : UI"));
}

TEST_F(LanguageServiceTest, ArgumentsFillPlaceholdersOnlyWhenThereAreAny) {
    LanguageService& service = loadFor("French");
    // An empty argument list skips formatting, so the placeholders come back as written.
    EXPECT_EQ(service.GetFromFile("UI", "GameEnd.ChallengeDesc", "", {}), "Niveau {0} {1}");
    EXPECT_EQ(service.GetFromFile("UI", "GameEnd.ChallengeDesc", "", {"3", "En un coup"}),
              "Niveau 3 En un coup");
    EXPECT_EQ(service.GetFromFile("UI", "Brace", "", {"x"}), "x reste x");

    LogCapture log;
    // One argument cannot fill {1}, so the text is returned unformatted, without a partly filled
    // Niveau 3, and one line is logged.
    EXPECT_EQ(service.GetFromFile("UI", "GameEnd.ChallengeDesc", "", {"3"}), "Niveau {0} {1}");
    EXPECT_EQ(log.count(), 1);
}

TEST_F(LanguageServiceTest, AnUnlistedLanguageIsRefusedForEnglish) {
    LanguageService& service = loadFor("German");
    LogCapture log;
    // A refused language does not leave German in place. The service moves to English and loads
    // its texts, as the look-up of GameEnd.Draw shows: the German file has no such key.
    service.SetLanguage(LanguageInfo("Klingon"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Invalid Language: Klingon"));
    EXPECT_EQ(service.Language(), LanguageInfo::English);
    EXPECT_EQ(service.GetFromFile("UI", "GameEnd.Draw", ""), "Draw Game");
    EXPECT_TRUE(service.HasLanguage(LanguageInfo("Chinese")));
    // Language names are compared with regard to case.
    EXPECT_FALSE(service.HasLanguage(LanguageInfo("chinese")));
}

TEST_F(LanguageServiceTest, ABrokenOrMissingConfigurationMeansEnglish) {
    // The three faults are text cut short, an array at the root and a value that is not a string.
    // Each leaves no usable list, so even the packaged French is passed over, with a single log
    // line.
    for (const char* config : {"{\"Default\": ", "[\"French\"]", R"({"Default": 5})"}) {
        resources.write("LocalizationConfig.json", config);
        LogCapture log;
        LanguageService& service = loadFor("French");
        EXPECT_EQ(service.Language().Name, "English") << config;
        EXPECT_EQ(service.GetFromFile("UI", "Play.COM", ""), "Computer");
        EXPECT_EQ(log.count(), 1) << config;
    }
    std::filesystem::remove(resources.path() / "LocalizationConfig.json");
    LogCapture log;
    EXPECT_EQ(loadFor("French").Language().Name, "English");
    EXPECT_TRUE(log.contains(LogLevel::Error, "LocalizationConfig"));
}

TEST_F(LanguageServiceTest, TheDeviceLanguageIsReadOncePerRun) {
    EXPECT_EQ(loadFor("French").Language().Name, "French");
    // Only the service is refreshed here, without clearing CurrentLanguage::language, so the
    // remembered French outlasts the new device language.
    device.emplace("CHESS_LANGUAGE", "German");
    LanguageService::Refresh();
    EXPECT_EQ(LanguageService::Instance().Language().Name, "French");
}

// Stands in for a screen label. Its binding captures this, so a Label must stay in place and
// outlive every binding taken from it.
class Label {
public:
    explicit Label(std::string text) : text_(std::move(text)) {}
    TextBinding binding() {
        return {[this] { return text_; }, [this](const std::string& text) { text_ = text; }};
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

TEST_F(LanguageServiceTest, ALabelFillsItselfOnEachShowingUntilACallerSetsIt) {
    loadFor("French");
    Label label("Computer");
    LanguageText text;
    text.Init(label.binding());
    text.File = "UI";
    text.Key = "Play.COM";
    text.OnEnable();
    EXPECT_EQ(label.text(), "Ordinateur");

    // SetText replaces the label's text and stores the arguments in param. The next OnEnable must
    // show this text again and not go back to Ordinateur from the first key.
    EXPECT_EQ(text.SetText("UI", "GameEnd.ChallengeDesc", {"2", "En deux coups"}),
              "Niveau 2 En deux coups");
    EXPECT_EQ(text.param, (std::vector<std::string>{"2", "En deux coups"}));
    text.OnEnable();  // hidden and shown again
    EXPECT_EQ(label.text(), "Niveau 2 En deux coups");

    Label other("Other");
    // Only the first Init binds; a second call is ignored, so the next SetText leaves the other
    // label untouched.
    text.Init(other.binding());  // the first label stays bound
    // For a missing key the label's present text serves as the fallback, so the caller gets back
    // what is already shown.
    EXPECT_EQ(text.SetText("UI", "Missing", {}), "Niveau 2 En deux coups");
    EXPECT_EQ(other.text(), "Other");
}

TEST_F(LanguageServiceTest, UpdateTextUsesTheMergedTextsWithTheLabelAsFallback) {
    LanguageService& service = loadFor("French");
    Label known("x"), unknown("Kept");
    // No file is named here: Brace is found through the merged table, and its two {0} placeholders
    // both take the one argument.
    service.UpdateText(known.binding(), "Brace", {"1"});
    service.UpdateText(unknown.binding(), "Nope", {});
    EXPECT_EQ(known.text(), "1 reste 1");
    EXPECT_EQ(unknown.text(), "Kept");
}

}  // namespace
