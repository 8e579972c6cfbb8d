#pragma once

#include <array>
#include <string>

#include "state/Config.h"
#include "ui/BasePanel.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

class PlayerData;

// The player record on screen: per level and over all levels the games, wins, draws and losses
// with their shares and the winning streak, the two-player and puzzle counts, the solved puzzles;
// and the reset. Level sections fold; a folded section hands its height to the ones below.
class Setting_StatisticPanel : public BasePanel {
public:
    static constexpr int Levels = Config::LevelCount;
    static constexpr float itemHeight = 250;
    static constexpr float HeaderHeight = 80;
    static constexpr int PuzzleCount = 20;  // ten one-move and ten two-move puzzles

    // Builds the panel's content into `parent` (the statistics window's card) and registers it.
    static Setting_StatisticPanel& Build(platform::Node& parent);

    std::array<bool, Levels> IsLevelOpen{};
    std::array<platform::Node*, Levels> LevelItem{};
    platform::Node* TwoPlayerItem = nullptr;
    platform::Node* ChallengeItem = nullptr;
    platform::Node* ContentRect = nullptr;
    PlayerData* playerData = nullptr;
    std::array<platform::Text*, Levels> DifficulText{};
    std::array<platform::Text*, 5> P1TotalData{};
    std::array<platform::Text*, Levels> P1LvTotalGame{};
    std::array<platform::Text*, Levels> P1LvWin{};
    std::array<platform::Text*, Levels> P1LvDrawn{};
    std::array<platform::Text*, Levels> P1LvLost{};
    std::array<platform::Text*, Levels> P1LvWinStreak{};
    platform::Text* P2TotalGames = nullptr;
    platform::Text* ChallengeTotalGames = nullptr;
    platform::Text* ChallengeFinished = nullptr;
    float CurHeight = 0;  // set by Build, with every section open
    // The open and folded markers of each level header.
    std::array<platform::Node*, Levels> OpenMark{};
    std::array<platform::Node*, Levels> FoldedMark{};
    std::array<platform::Node*, Levels> LevelBody{};

    // "count (share%)", the share rounded to a whole percent, halves away from zero; "0" for a
    // count of 0.
    static std::string RatioText(int count, int total);

    void Init();
    void ClickLevel(int index);
    void InitUiText();
    void InitStatistics();
    void ResetData();

protected:
    // The panel opens and closes with the window around it.
    void Show() override;
    void Hide() override;
};
