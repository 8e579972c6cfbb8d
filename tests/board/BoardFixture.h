#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/scene/GameScene.h"
#include "board/BoardUIMng.h"
#include "platform/app/App.h"
#include "platform/math/Geometry.h"

class PieceUI;
class WinPanel;

// A headless game on virtual time, driven through touches like a person would.
class BoardTest : public ::testing::Test {
protected:
    // Half the design size: the same layout, a quarter of the drawing.
    void SetUp() override { Open(360, 640); }
    void TearDown() override;

    // A fresh App of that size with the board screen built (a two-player, untimed game).
    void Open(int width, int height);

    BoardUIMng& board() { return *BoardUIMng::Instance(); }
    const BoardView::Nodes& nodes() { return board().View().nodes(); }
    const BoardClocks::Nodes& clocks() { return board().Clocks().nodes(); }
    platform::App& app() { return *app_; }

    // Where a square's cell is on screen.
    platform::Vec2 At(const std::string& square);
    platform::Node& Cell(const std::string& square);
    // The view standing on a square, or nullptr.
    PieceUI* View(const std::string& square);
    void Tap(platform::Vec2 world);
    void Tap(const std::string& square) { Tap(At(square)); }
    void Drag(const std::string& from, const std::string& to);
    // A move by two taps, then its animation.
    void Play(const std::string& from, const std::string& to);
    // 1.e4 e5 2.Bc4 Nc6 3.Qh5 Nf6 4.Qxf7#: White mates with a capture.
    void PlayScholarsMate();
    void Run(float seconds) { app_->runFor(seconds); }
    // A tap on the Undo button.
    void Undo();
    void Frame() { app_->step(1.0f / 60); }
    // Frames while `busy` holds, bounded by the wall clock rather than a frame count: the worker
    // thinks in real time, and a loaded machine thinks slower than frames that paint nothing.
    void FramesWhile(const std::function<bool()>& busy, double wallSeconds = 60);

    int Sounds(int number) const;
    WinPanel& winPanel() { return *board().winPanel; }
    std::string Title();
    std::string Info();
    // Index of the one game-end icon shown, -1 when none or several.
    int ShownIcon();
    std::string TextAt(const std::string& path);

private:
    std::unique_ptr<platform::App> app_;
};
