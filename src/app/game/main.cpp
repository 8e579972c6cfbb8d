/*
 * Starts the program: reads the arguments, claims the data folder, creates the App, registers the
 * scenes and runs them. The order matters, since the audio setting, the folder lock and the window
 * size must be settled before the App exists. One of three starts is chosen: the sample scene, a
 * game named by options, or the splash. After that it runs a script, a short headless run or the
 * normal loop.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/game/GameCommands.h"
#include "app/game/GameOptions.h"
#include "app/game/SampleScene.h"
#include "app/scene/GameScene.h"
#include "platform/access/KeyboardFocus.h"
#include "platform/app/App.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/DataDir.h"
#include "platform/base/DataDirLock.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceCheck.h"
#include "platform/base/ResourceRoot.h"
#include "platform/base/SaveFailure.h"
#include "platform/device/DesktopWindow.h"
#include "platform/locale/DeviceLanguage.h"
#include "screens/SplashManager.h"
#include "ui/AlertPanel.h"
#include "ui/PanelUIMng.h"
#include "ui/UiText.h"

namespace {

// Printed for --help, which exits with 0, and after an unknown argument, which exits with 2.
void usage() {
    std::cout << "usage: chess [--headless] [--script FILE] [--out DIR] [--size WxH] [--software]\n"
                 "  (no arguments)   open the window: the splash, then the home screen\n"
                 "  --headless       no window: software renderer, virtual time\n"
                 "  --script FILE    run automation commands (see ScriptRunner.h), then exit\n"
                 "  --out DIR        folder for screenshots (default: .)\n"
                 "  --size WxH       window or surface size in pixels (default: a window fits\n"
                 "                   the display and reopens at the size it was left at;\n"
                 "                   headless 720x1280)\n"
                 "  --software       software renderer in the window too (default: OpenGL)\n"
                 "  --pve LEVEL white|black   a game against the computer, level 1..10 (6 and up:\n"
                 "                   Stockfish at Elo 1800, 2000, 2200, 2500, full strength)\n"
                 "  --pvp            a game between two people\n"
                 "  --timer N        clock setting 1..5 (1 untimed, 5/15/30/60 minutes)\n"
                 "  --increment N    increment setting 1..5 (0/5/15/30/60 seconds)\n"
                 "  --resume         the saved game, when there is one (else the game above)\n"
                 "  --sample         the engine layer's sample scene instead of the game\n";
}

constexpr int kDesignHeight = 1280;

// The reason is in the log; the player is told once, and the game goes on unsaved.
bool showSaveFailure(const std::string&) {
    PanelUIMng* panels = PanelUIMng::Instance();
    // The handler is installed before any scene exists, so a save can fail with no panel manager
    // to show it; false reports that the player was not told.
    if (!panels) return false;
    panels->Show<AlertPanel>(
        PanelType::AlertPanel,
        UiText::Caption("Alert.CannotSave",
                        "The game cannot be saved on this device. You can keep playing."));
    return true;
}

}  // namespace

// Exit codes: 2 for a bad argument, 1 when the data folder cannot be claimed or the App does not
// start, otherwise the result of the script or the run.
int main(int argc, char** argv) {
    platform::AppConfig config;
    config.headless = false;
    // The game always paints: its headless pictures are what one looks at.
    config.paint = true;
    std::filesystem::path script, out = ".";
    bool sized = false, software = false, sample = false;
    GameOptions game;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves i past it. At the end of the list it gives an
        // empty string, which --size then refuses.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        // Game options are tried first, and 0 means the word is not one of them. The count
        // includes the option itself and the loop adds one more, so "--pve 3 white" returns 3 and
        // moves i on by 2 here.
        if (int used = game.parse(argc - i, argv + i); used != 0) {
            if (used < 0) return 2;
            i += used - 1;
        } else if (a == "--headless") {
            config.headless = true;
        } else if (a == "--script") {
            script = next();
        } else if (a == "--out") {
            out = next();
        } else if (a == "--size") {
            std::string s = next();
            sized = true;
            // Both numbers must be read and be positive: "720x1280" passes, "720" yields only one
            // value and is refused.
            if (std::sscanf(s.c_str(), "%dx%d", &config.width, &config.height) != 2 ||
                config.width <= 0 || config.height <= 0) {
                std::cerr << "bad --size " << s << "\n";
                return 2;
            }
        } else if (a == "--sample") {
            sample = true;
        } else if (a == "--software") {
            software = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "unknown argument " << a << "\n";
            usage();
            return 2;
        }
    }
    // Headless output is always the software renderer's, so screenshots are pixel-identical.
    if (!config.headless && !software) config.backend = platform::Renderer::Backend::Accelerated;
    // SDL reads this variable when audio starts, so it has to be set before the App is made. A
    // driver already chosen in the environment is kept.
    if (config.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string lockError;
    // Lives until main returns. Being declared before the App, it is destroyed after it, so the
    // App's shutdown still happens under the lock.
    const std::optional<platform::DataDirLock> dataLock =
        platform::DataDirLock::acquire(platform::dataDir(), &lockError);
    if (!dataLock) {
        std::cerr << lockError << "\n";
        // Someone who started the game from an icon has no terminal to read, so the window version
        // says it on screen too.
        if (!config.headless) platform::desktop_window::tellCannotStart(lockError);
        return 1;
    }
    // A message can come with a usable result: the game then goes on with a warning.
    if (!lockError.empty()) platform::Log::warning(lockError);
    // Temporary files are cleared only when the lock is really held; otherwise they could belong
    // to another running copy in the middle of a save. The log line appears only when some were
    // removed.
    if (int left = dataLock->held() ? platform::removeLeftoverTempFiles(platform::dataDir()) : 0)
        platform::Log::info("Removed " + std::to_string(left) +
                            " temporary files an earlier run left");
    platform::setSaveFailureHandler(showSaveFailure);
    platform::PreferenceStore& prefs = platform::PreferenceStore::instance();
    namespace dw = platform::desktop_window;
    // The remembered size is used only for a window and only without --size; when openingSize
    // returns false the configured size stays.
    if (platform::WindowSize size;
        !config.headless && !sized && dw::openingSize({config.width, config.height}, prefs, size)) {
        config.width = size.width;
        config.height = size.height;
    }

    platform::App app(config);
    if (!app.ok()) return 1;
#ifndef __EMSCRIPTEN__
    // In the browser the page's accessible layer takes the keys.
    platform::KeyboardFocus::Attach(app.persistentRoot());
#endif
    platform::checkResourceRoot();
    dw::dress(app, prefs, platform::resourceRoot() / "Icons" / "chess_64.png", kDesignHeight);
    app.sound().loadFolder("Sounds");
    // --sample wins over game options when both are given.
    if (sample) {
        const std::string language = platform::deviceLanguageCode();
        app.registerScene("GameScene",
                          [language](platform::Node& root) { buildSampleScene(root, language); });
        app.loadScene("GameScene");
    } else if (game.chosen) {
        // The builder refers to game, which is declared before the App and so outlives it.
        app.registerScene(GameScene::Name, [&](platform::Node& root) { game.build(root); });
        app.loadScene(GameScene::Name);
    } else {
        // Both scenes are registered, but only the splash is loaded; the board scene can then be
        // loaded by name, built with its default launch.
        app.registerScene(SplashManager::SceneName, SplashManager::Build);
        app.registerScene(GameScene::Name, [](platform::Node& root) { GameScene::Build(root); });
        app.loadScene(SplashManager::SceneName);
    }
    // One step with no time passing, so the scene has had a frame before the first script command
    // or the main loop.
    app.step(0);

    // Scripts run with or without a window, and the runner's code becomes the program's exit code.
    if (!script.empty()) {
        platform::ScriptRunner runner(app, out, std::cout, std::cerr);
        addGameCommands(runner, app, std::cout);
        int code = runner.runFile(script);
        app.quit();
        return code;
    }
    // With no script there is nobody to end a headless run, so it lasts for a fixed time instead
    // of entering the loop.
    if (config.headless) {
        app.runFor(1);
        app.quit();
        return 0;
    }
    return app.run();
}
