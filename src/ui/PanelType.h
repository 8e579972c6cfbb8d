#pragma once

#include <cstdint>
#include <string>

// Kinds of panels the panel manager shows and hides. 19 and 21 are reserved.
enum class PanelType : int32_t {
    HomePanel = 0,
    ChallengePanel = 1,
    SettingPanel = 2,
    PvEstartPanel = 3,
    PvPstartPanel = 4,
    PromotionPanel = 5,
    HistoryPanel = 6,
    WinPanel = 7,
    LosePanel = 8,
    DrawPanel = 9,
    GameMenuPanel = 10,
    MorePanel = 11,
    RatePanel = 12,
    LoadingPanel = 13,
    AlertPanel = 14,
    StatisticPanel = 15,
    ConfirmPanel = 16,
    ThemePanel = 17,
    RulesPanel = 18,
    PrivacyPolicyPanel = 20,
};

// The enumeration name ("WinPanel"); the number for a value without a name.
std::string PanelTypeName(PanelType type);
