// Writes pictures of the puzzle screens: puzzle_screenshots OUT_FOLDER.
#include <filesystem>
#include <iostream>

#include "PuzzleFixture.h"
#include "platform/base/PreferenceStore.h"
#include "state/PlayerData.h"

namespace {

// GoogleTest builds the fixture itself and passes it no arguments, so main leaves the folder here
// before the tests run.
std::filesystem::path out;

class Screenshots : public PuzzleTest {
protected:
    // The size is set in the constructor because SetUp, which uses it, runs after construction.
    Screenshots() {
        width = 720;
        height = 1280;
    }
    // Run by hand, not by ctest: the environment leaves painting on.
    void Shot(const std::string& name) { app().captureScreen(out / (name + ".png")); }
};

}  // namespace

TEST_F(Screenshots, PuzzleScreens) {
    OpenMap();
    Shot("map_first_use");
    platform::PreferenceStore::instance().setInt("ReachedLevel", 22);
    // The map is opened again so that it takes up the new progress.
    OpenMap();
    Shot("map_mid_progress");
    TapNode(Entry(22));
    Run(1.0f);
    Shot("play_window");
    TapPath("Canvas/Panels/PlayWindow/Obj/PuzzleCloseBtn");
    Run(1.0f);
    for (int id = 100; id < 107; ++id) PlayerData::Instance().ChallengeData[id] = true;
    TapPath("Canvas/Puzzle/PuzzleHeader/ChallengeBtn");
    Run(0.5f);
    TapPath("Canvas/Puzzle/ChallengePanel/Content/OneMove4");
    Run(0.3f);
    Shot("challenge_list");
    TapPath("Canvas/Puzzle/ChallengePanel/Content/ChallengeCloseBtn");
    Run(0.5f);
    PlayLevel(21);
    Shot("puzzle_on_board");
    Move(KeyMove(2));
    // Level 21 is a mate in two: the computer's answer has to be on the board before the mating
    // move can be searched for.
    RunUntilWhiteToMove();
    Move(KeyMove(1));
    RunUntilEnd();
    Shot("puzzle_solved");
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest has already taken its own flags out of argv, so what remains is the folder.
    if (argc < 2) {
        std::cerr << "usage: puzzle_screenshots OUT_FOLDER\n";
        return 2;
    }
    out = argv[1];
    std::filesystem::create_directories(out);
    return RUN_ALL_TESTS();
}
