/*
 * Tests the older settings panel and the theme panel reached from it. Each test starts with the
 * settings panel already shown and works through taps, then compares the game's data, the saved
 * values and the pictures on both panels. A choice has to arrive in all of these places, and the
 * switches are checked again after a relaunch.
 */
#include <filesystem>
#include <string>

#include "ScreensFixture.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "screens/SettingPanel.h"
#include "screens/Setting_ThemePanel.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

class OlderPanelsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        PanelUIMng::Instance()->Show(PanelType::SettingPanel);
        Run(0.2f);
    }
    SettingPanel& settings() { return *PanelUIMng::Instance()->Find<SettingPanel>(); }
    Setting_ThemePanel& themes() { return *PanelUIMng::Instance()->Find<Setting_ThemePanel>(); }
    // Cuts the folder off the sprite's name, so the checks depend on the file name alone.
    std::string ThemeIcon() {
        return std::filesystem::path(settings().ThemeImage->sprite.name).filename().string();
    }
};

TEST_F(OlderPanelsTest, SwitchesShowOneStateAtATimeAndTheirValueIsStored) {
    // The switch is a pair of buttons of which one is visible; tapping the visible On button turns
    // the setting off and brings up its Off partner.
    EXPECT_TRUE(IsShown("SoundOnBtn"));
    EXPECT_FALSE(IsShown("SoundOffBtn"));
    Tap("SoundOnBtn");
    Tap("MoveTipsOnBtn");
    EXPECT_FALSE(GameData::Instance().SoundOn);
    EXPECT_FALSE(GameData::Instance().MoveTips);
    EXPECT_TRUE(IsShown("SoundOffBtn"));
    EXPECT_FALSE(IsShown("SoundOnBtn"));
    EXPECT_TRUE(IsShown("MoveTipsOffBtn"));
    Relaunch();
    EXPECT_FALSE(GameData::Instance().SoundOn);
    EXPECT_FALSE(GameData::Instance().MoveTips);
}

TEST_F(OlderPanelsTest, TheThemePanelMarksTheThemeInForceAndAChoiceReachesBoardAndSettings) {
    EXPECT_EQ(ThemeIcon(), "Theme_s_1@2x.png");
    // Changed in memory only, without telling either panel, so the mark can be right only if the
    // panel reads the theme when it is shown.
    GameData::Instance().Theme = 2;
    Tap("PanelThemesBtn");
    // Showing the panel changes no theme.
    EXPECT_EQ(GameData::Instance().Theme, 2);
    // Themes count from 1 and the items from 0, so theme 2 is marked on item 1 and theme 3, chosen
    // below, on item 2.
    EXPECT_EQ(themes().SelectMark->parent(), themes().ThemeItem[1]);
    Tap("ThemeItem3");
    EXPECT_EQ(GameData::Instance().Theme, 3);
    EXPECT_EQ(themes().SelectMark->parent(), themes().ThemeItem[2]);
    EXPECT_EQ(themes().SelectMark->anchoredPosition, Setting_ThemePanel::MarkPos);
    EXPECT_EQ(ThemeIcon(), "Theme_s_3@2x.png");
    // The fallback 0 is no match for 3, so a choice that was not stored fails here.
    EXPECT_EQ(SavePackage::instance().load("Theme", 0), 3);
}

TEST_F(OlderPanelsTest, TheStatisticsButtonOpensTheStatistics) {
    Tap("PanelStatisticsBtn");
    Run(1);
    EXPECT_TRUE(IsShown("StatisticsWindow"));
    // No rules panel is registered: the button only writes its log line.
    Tap("PanelRulesBtn");
    EXPECT_TRUE(IsShown("SettingPanel"));
}

}  // namespace
