// Stored choices out of their range: each gets a warning and its default, never a blank board.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/SavePackage.h"
#include "state/GameData.h"
#include "state/SerializerManager.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

// Wraps a single element in a GameData root. Nothing is escaped, so both arguments must be plain
// text.
std::string GameDataXml(const std::string& element, const std::string& value) {
    return "<GameData><" + element + ">" + value + "</" + element + "></GameData>";
}

TEST(StoredRangesTest, AnXmlChoiceOutOfRangeKeepsTheDefault) {
    struct Case {
        const char* element;
        const char* value;
        // A plain function pointer suits fields and accessor methods alike; the lambdas below
        // capture nothing, so they convert to it.
        int (*read)(const GameData&);
        int expected;
    };
    const auto theme = [](const GameData& data) { return data.Theme; };
    const auto timer = [](const GameData& data) { return data.TimerSetting(); };
    const auto level = [](const GameData& data) { return data.Difficulty(); };
    const auto pveTimer = [](const GameData& data) { return data.PvETimerSetting; };
    const auto increment = [](const GameData& data) { return data.PvPAddTimeSetting; };
    const auto challenge = [](const GameData& data) { return data.ChallengeID; };
    const Case cases[] = {
        {"Theme", "0", theme, 1},
        {"Theme", "5", theme, 1},
        {"Theme", "2147483647", theme, 1},
        {"Theme", "-2147483648", theme, 1},
        {"TimerSetting", "6", timer, 1},
        {"Difficulty", "0", level, 3},
        {"Difficulty", "99", level, 3},
        {"PvETimerSetting", "0", pveTimer, 1},
        {"PvPAddTimeSetting", "-1", increment, 1},
        {"ChallengeID", "-5", challenge, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.value);
        // Declared inside the loop, so a warning from an earlier case cannot satisfy this one.
        LogCapture log;
        const auto record =
            SerializerManager::Deserialize<GameData>(GameDataXml(c.element, c.value));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(c.read(*record), c.expected);
        // The warning has to quote the value as stored: "<Theme> holds 5, outside" for the second
        // case.
        EXPECT_TRUE(log.contains(
            LogLevel::Warning, std::string("<") + c.element + "> holds " + c.value + ", outside"));
    }
    // The ends of each range are taken.
    for (const char* value : {"1", "4"}) {
        LogCapture log;
        const auto record = SerializerManager::Deserialize<GameData>(GameDataXml("Theme", value));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Theme, std::stoi(value));
        // A value at the end of the range must leave no log entry.
        EXPECT_EQ(log.count(), 0);
    }
}

TEST(StoredRangesTest, ASavePackageChoiceOutOfRangeGivesTheFallback) {
    platform::SavePackage package;  // memory only
    // The fallback 2 is neither end of 1..4, so clamping would fail here: 0 would give 1 and 5
    // would give 4.
    const std::pair<int, int> cases[] = {{0, 2},       {5, 2}, {INT_MAX, 2},
                                         {INT_MIN, 2}, {4, 4}, {1, 1}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        package.save("Theme", stored);
        LogCapture log;
        EXPECT_EQ(package.loadInRange("Theme", 2, 1, 4), expected);
        // A warning is due exactly when the stored value was replaced: for 5, which gives 2, but
        // not for 4, which gives 4.
        EXPECT_EQ(log.contains(LogLevel::Warning, "outside 1..4; using 2"), stored != expected);
    }
    package.save("Theme", true);
    // The bool takes the place of the int under the same key. A value of the wrong type also gives
    // the fallback, with one log entry.
    LogCapture log;
    EXPECT_EQ(package.loadInRange("Theme", 2, 1, 4), 2);
    EXPECT_EQ(log.count(), 1);
    // An absent key gives the fallback too; 3 tells this result from the 2 above. The entry count
    // was taken before this call, so it says nothing about logging here.
    EXPECT_EQ(package.loadInRange("Missing", 3, 1, 4), 3);
}

}  // namespace
