#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/TempFolder.h"
#include "platform/app/App.h"

namespace platform {
class Node;
}

// The game scene headless on virtual time with its stores in files of a folder of its own, so
// a test can quit and launch again and see what a player would see after a restart.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new start of the program on the same stored files.
    void Relaunch();
    platform::App& app() { return *app_; }

    // The one active node of that name; fails the test when there is none or several.
    platform::Node& Active(const std::string& name);
    // The one node of that name, active or not; nullptr (and a failure) otherwise.
    platform::Node* Find(const std::string& name);
    bool IsShown(const std::string& name);
    void Tap(const std::string& name);
    void Run(float seconds) { app_->runFor(seconds); }

private:
    TempFolder data_;
    std::unique_ptr<platform::App> app_;
};
