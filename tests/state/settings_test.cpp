/*
 * Checks that values set through Settings reach the GameData record and the SavePackage store, and
 * that a theme change also calls the listener, which the fixture turns into a count.
 */
#include "state/Settings.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/base/SavePackage.h"
#include "state/StoredRecords.h"

namespace {

using platform::SavePackage;

class SettingsTest : public StoredRecordsTest {
protected:
    void SetUp() override {
        StoredRecordsTest::SetUp();
        // Memory-only mode comes before the wipe, so deleteAll works on the memory store.
        SavePackage::useMemoryOnly();
        SavePackage::instance().deleteAll();
        Settings::SetThemeListener([this] { ++told; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must go before the fixture is destroyed, or a
        // later SetTheme would call into a dead object.
        Settings::SetThemeListener(nullptr);
        StoredRecordsTest::TearDown();
    }
    int told = 0;
};

// Whichever screen sets it, the theme reaches the record, the listener and the store.
TEST_F(SettingsTest, ATheme1To4IsKeptToldAndStoredOthersAreRefused) {
    Settings::SetTheme(3);
    EXPECT_EQ(GameData::Instance().Theme, 3);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(SavePackage::instance().load("Theme", 0), 3);
    for (int bad : {0, 5, -1}) {
        platform::LogCapture log;
        Settings::SetTheme(bad);
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "No theme")) << bad;
    }
    EXPECT_EQ(GameData::Instance().Theme, 3);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(SavePackage::instance().load("Theme", 0), 3);
}

TEST_F(SettingsTest, SoundAndMoveTipsAreKeptAndStored) {
    Settings::SetSound(false);
    Settings::SetMoveTips(true);
    EXPECT_FALSE(GameData::Instance().SoundOn);
    EXPECT_TRUE(GameData::Instance().MoveTips);
    // The fallback passed to load is the opposite of the value set, so a missing entry fails the
    // test.
    EXPECT_FALSE(SavePackage::instance().load("Sound", true));
    EXPECT_TRUE(SavePackage::instance().load("MoveTips", false));
}

}  // namespace
