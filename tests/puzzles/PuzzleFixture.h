#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "../board/BoardFixture.h"

namespace platform {
class Node;
}

// The board screen with the puzzle page laid over it as the home screen shows it, driven by
// taps on virtual time.
class PuzzleTest : public BoardTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Level files replaced (text) or removed (nullopt) in a private copy of the resources,
    // before the screens are built.
    void UseLevels(const std::map<int, std::optional<std::string>>& files);

    void OpenMap();
    platform::Node& Find(const std::string& path);
    bool Shown(const std::string& path);
    void TapNode(platform::Node& node);
    void TapPath(const std::string& path) { TapNode(Find(path)); }
    platform::Node& Entry(int level);
    // Taps the level on the map and then the play window's play button.
    void PlayLevel(int level);
    // A coordinate move ("e2e4") by two taps.
    void Move(const std::string& uci);
    // Frames until the game-end panel shows or the computer has answered; real time bounds
    // the wait for the search worker.
    void RunUntilEnd();
    void RunUntilWhiteToMove();
    bool EndPanelShown();
    // The one first move that mates within `moves` in the board's position.
    std::string KeyMove(int moves);
    std::string Fen();
    std::string Footer();
    // Everything the puzzles may store: the records, "ReachedLevel" and "GameType".
    std::string Stored();

    // Window size for SetUp and UseLevels.
    int width = 360, height = 640;

private:
    void BuildPage();
    std::filesystem::path resources_;
};
