#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/app/App.h"
#include "platform/ui/Canvas.h"

// A headless App with one canvas, on virtual time.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { makeApp(720, 1280); }
    void TearDown() override { app.reset(); }

    void makeApp(int w, int h, float match = 1) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        app.reset();
        platform::AppConfig c;
        c.width = w;
        c.height = h;
        c.paint = paints;
        app = std::make_unique<platform::App>(c);
        ASSERT_TRUE(app->ok());
        canvasNode = &app->sceneRoot().addChild("Canvas");
        canvas = &canvasNode->addComponent<platform::Canvas>();
        canvas->matchWidthOrHeight = match;
    }
    // Design point with the origin at the canvas centre -> world pixels.
    platform::Vec2 world(platform::Vec2 design) { return canvasNode->localToWorld().apply(design); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->step(1.0f / 60);
    }

    // Frames are laid out but not painted unless a test reads their pixels.
    bool paints = false;
    std::unique_ptr<platform::App> app;
    platform::Node* canvasNode = nullptr;
    platform::Canvas* canvas = nullptr;
};
