#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scene/GameScene.h"
#include "board/BoardUIMng.h"
#include "platform/app/App.h"

class PieceUI;

// A headless game on virtual time whose stores outlive the App: Restart() quits the program and
// starts it again on the same stores, as a player closing and reopening the game would.
class SaveTest : public ::testing::Test {
protected:
    SaveTest() { launch.setup.mode = GameMode::TwoPlayers; }
    void SetUp() override;
    void TearDown() override;

    // A new App, new records read from the stores, the scene built with `launch`.
    void Start();
    // Quits (the quit handlers save), then starts again into the saved game, as the resume
    // button does.
    void Restart();

    BoardUIMng& board() { return *BoardUIMng::Instance(); }
    const BoardView::Nodes& nodes() { return board().View().nodes(); }
    platform::App& app() { return *app_; }

    void Tap(const std::string& square);
    void TapAt(platform::Vec2 world);
    // The undo button, then the time a take-back takes.
    void Undo();
    // A move by two taps, then its animation.
    void Play(const std::string& from, const std::string& to);
    void Run(float seconds) { app_->runFor(seconds); }
    PieceUI* View(const std::string& square);
    // The move log as shown: "number|text" per entry, oldest first.
    std::vector<std::string> LogLines();

    GameLaunch launch;

private:
    std::unique_ptr<platform::App> app_;
};
