#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/base/Log.h"

class UIManager;

// The game as it opens on a phone, headless on virtual time, driven by touches on named nodes.
// The stores stay in memory for the whole test, so Launch() again is the next start of the app.
class HomeTest : public ::testing::Test {
protected:
    static constexpr float OverlayTime = 3.1f;  // show, fill, hold and fade of the loading overlay

    void SetUp() override;
    void TearDown() override;

    // A fresh App on the main scene, stepped until the home screen is up.
    void Launch();
    platform::App& app() { return *app_; }
    UIManager& ui();

    // The topmost active node of that name; fails the test when there is none.
    platform::Node& Find(const std::string& name);
    bool Shown(const std::string& name);
    void Tap(const std::string& name);
    // A board square ("e2") by two taps on cells.
    void TapSquare(const std::string& square);
    void Run(float seconds) { app_->runFor(seconds); }

    // Through the home screen to a running game against the computer.
    void StartVsComputer(int level, bool white, int timer, int addTime);

    platform::LogCapture log;

private:
    std::unique_ptr<platform::App> app_;
};
