/*
 * Saves the screen as a PNG on a key press and logs whether that worked.
 */
#include "screens/ScreenCapt.h"

#include "platform/app/App.h"
#include "platform/base/DataDir.h"
#include "platform/base/Log.h"

void ScreenCapt::onUpdate(float) {
    if (platform::App::instance().input().keyDown(platform::Key::O)) Capture();
}

void ScreenCapt::Capture() {
    platform::App& app = platform::App::instance();
    const int number = app.device().randomInt(0, 999);
    std::filesystem::path file =
        platform::dataDir() / ("ScreenShot" + std::to_string(number) + ".png");
    // With an error code the call does not throw; a folder that cannot be made shows up as a
    // failed capture below, which leaves LastFile unchanged.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (app.captureScreen(file)) {
        LastFile = file;
        platform::Log::info("Screenshot written: " + file.string());
    } else {
        platform::Log::error("Screenshot could not be written: " + file.string());
    }
}
