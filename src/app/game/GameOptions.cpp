/*
 * Turns command-line words into a GameLaunch and later builds the board scene from it. The caller
 * offers each argument to parse, which consumes the words it knows and sets chosen; build is then
 * used as the scene's builder. Options add to one launch, so a later one overrides an earlier one
 * on the same field.
 */
#include "app/game/GameOptions.h"

#include <iostream>
#include <string>

#include "platform/base/PreferenceStore.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/Settings.h"

namespace {

// Accepts a whole number from 1 to last and leaves out alone otherwise. stoi stops at the first
// non-digit, so "3x" is caught by the check on used; text with no number, or one too big for int,
// throws and is caught below.
bool readSetting(const char* text, int& out, int last = 5) {
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        if (text[used] != 0 || value < 1 || value > last) return false;
        out = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int GameOptions::parse(int count, char** args) {
    const std::string option = args[0];
    // Prints the fault after the option's name and returns the -1 that parse passes on.
    auto bad = [&](const char* what) {
        std::cerr << option << ": " << what << "\n";
        return -1;
    };
    if (option == "--pvp") {
        chosen = true;
        launch.setup.mode = GameMode::TwoPlayers;
        return 1;
    }
    if (option == "--pve") {
        // count includes the option itself, so two values need three words.
        if (count < 3) return bad("needs LEVEL (1..10) and white|black");
        const std::string colour = args[2];
        if (!readSetting(args[1], launch.setup.level, Config::LevelCount))
            return bad("LEVEL must be 1..10");
        if (colour != "white" && colour != "black") return bad("colour must be white or black");
        chosen = true;
        launch.setup.mode = GameMode::VsComputer;
        launch.setup.playerWhite = colour == "white";
        return 3;
    }
    if (option == "--resume") {
        chosen = true;
        launch.resume = true;
        return 1;
    }
    // Both options also set chosen, so "--timer 3" alone opens the board, with the mode the launch
    // already has.
    if (option == "--timer" || option == "--increment") {
        if (count < 2) return bad("needs a setting 1..5");
        if (!readSetting(args[1], option == "--timer" ? launch.setup.timer : launch.setup.addTime))
            return bad("the setting must be 1..5");
        chosen = true;
        return 2;
    }
    return 0;
}

void GameOptions::build(platform::Node& root) const {
    // Stored settings (theme, sound, move tips) apply; the game itself is the one asked for.
    const GameData& data = GameData::Instance();
    // Loaded before the scene is built, so the board is made with the stored theme and sound
    // already in force.
    Settings::Load({.theme = data.Theme, .sound = data.SoundOn});
    GameScene::Build(root, launch);
}
