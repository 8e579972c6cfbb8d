/*
 * Checks the script commands in two ways. Two tests write a script to a fresh folder, run the game
 * on it as a child process, and judge it by exit status, captured output and, for the sample
 * scene, pixels of its screenshots. The last test feeds commands to a runner inside the test
 * process and checks the printed dump, the app's clock and the change from design to world
 * coordinates.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../base/ProcessDataFolder.h"
#include "Fixture.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {
namespace fs = std::filesystem;

struct ChessRun {
    int status;
    std::string out, err;
};

// Runs the game's driver on a script. The resources folder is empty, so the sample scene draws
// its plain fallback colours and the pixel checks do not depend on the generated art.
// In this process's own folder: two test runs at once must not share the game's data folder.
fs::path runDir(const std::string& name) {
    return ProcessDataFolder() / "automation" / name;
}

// Empties the folder first, so a screenshot left by an earlier run under the same name cannot
// satisfy a check. The call blocks until the child ends, and its files stay in runDir(name) for
// the caller.
ChessRun runChess(const std::string& name, const std::string& script) {
    const fs::path dir = runDir(name);
    fs::remove_all(dir);
    fs::create_directories(dir / "resources");
    std::ofstream(dir / "script.txt") << script;
    std::string cmd =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy CHESS_LOG_QUIET=1 ") +
        "CHESS_RESOURCES=" + (dir / "resources").string() +
        " CHESS_DATA_DIR=" + (dir / "data").string() + " " + CHESS_EXE +
        " --sample --headless --script " + (dir / "script.txt").string() + " --out " +
        dir.string() + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    int raw = std::system(cmd.c_str());
    auto read = [](const fs::path& p) {
        std::stringstream s;
        // An empty file inserts no characters and sets the stream's fail bit, but str() still
        // gives an empty string.
        s << std::ifstream(p).rdbuf();
        return s.str();
    };
    return {WEXITSTATUS(raw), read(dir / "out.txt"), read(dir / "err.txt")};
}

// A picture that cannot be loaded gives -1 three times, which no real pixel equals, so the
// comparison fails. Converting to RGBA32 fixes the byte order whatever format the PNG was stored
// in.
std::array<int, 3> pngPixel(const fs::path& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {-1, -1, -1};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto* p = static_cast<unsigned char*>(s->pixels) + y * s->pitch + x * 4;
    std::array<int, 3> rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return rgb;
}
}  // namespace

TEST(Automation, SampleSceneScreenshotsAndInteraction) {
    // Squares are 80 units wide and a4 covers 40..120 by 490..570, so the drag ends at its centre
    // (80, 530), having started two squares lower at 690.
    ChessRun r = runChess("sample", R"(# the sample scene
frames 2
screenshot start
expect-text Canvas/Caption Chess
expect-active Canvas/Panel true
drag 80 690 80 530 0.3
wait 0.4
expect-active Canvas/Board/a4/wP true
tap 170 900
wait 0.5
screenshot faded
dump Canvas/Board/a4
quit
frames 1
)");
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path dir = runDir("sample");
    using Rgb = std::array<int, 3>;
    EXPECT_EQ(pngPixel(dir / "start.png", 5, 5), (Rgb{34, 49, 63})) << "background";
    EXPECT_EQ(pngPixel(dir / "start.png", 45, 575), (Rgb{181, 136, 99})) << "a3 is dark";
    EXPECT_EQ(pngPixel(dir / "start.png", 125, 575), (Rgb{240, 217, 181})) << "b3 is light";
    EXPECT_EQ(pngPixel(dir / "start.png", 40, 1000), (Rgb{60, 110, 200})) << "panel shown";
    EXPECT_EQ(pngPixel(dir / "faded.png", 40, 1000), (Rgb{34, 49, 63})) << "panel faded out";
    // Neither board colour has a red of 250 (they have 181 and 240), so this value can tell a
    // piece from an empty square.
    EXPECT_EQ(pngPixel(dir / "faded.png", 56, 530)[0], 250) << "the pawn moved to a4";
    EXPECT_NE(r.out.find("Canvas/Board/a4 active=1 rect=40,490,80,80"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Canvas/Board/a4/wP/Letter active=1 rect=40,490,80,80 text=\"P\""),
              std::string::npos)
        << r.out;
}

TEST(Automation, FailuresExitWithStatusOneAndSayWhy) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"expect-text Canvas/Caption Draughts\n", "expected \"Draughts\", found \"Chess\""},
        {"expect-active Canvas/Panel false\n", "expected false, found true"},
        {"expect-active Canvas/Nothing true\n", "no node Canvas/Nothing"},
        {"frames 1\njump 3\n", "line 2: unknown command \"jump\""},
        {"tap 10\n", "tap needs X Y"},
        {"key jump\n", "key needs back, o, tab"},
        {"drag 1 1 2 2 1000000\n", "drag lasts 0 to 60 seconds"},
        {"drag 1 1 2 2 nan\n", "drag lasts 0 to 60 seconds"},
    };
    int i = 0;
    for (const Case& c : cases) {
        ChessRun r = runChess("fail" + std::to_string(i++), c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

using DriverTest = HeadlessTest;

TEST_F(DriverTest, CommandsDriveTheAppInDesignCoordinates) {
    Node& b = canvasNode->addChild("B");
    // Anchor and pivot both sit at the parent's top left and y points up, so an offset of (100,
    // -200) is dumped as x 100, y 200 measured downwards.
    b.setAnchors({0, 1}, {0, 1});
    b.pivot = {0, 1};
    b.anchoredPosition = {100, -200};
    b.sizeDelta = {50, 40};
    b.addComponent<Image>();
    b.addComponent<Text>();
    std::ostringstream out, err;
    ScriptRunner runner(*app, fs::temp_directory_path(), out, err);
    EXPECT_EQ(runner.runText("dump Canvas/B\nkey back\npause\nwait 1\nresume\nwait 0.5\n"), 0)
        << err.str();
    EXPECT_EQ(out.str(), "Canvas/B active=1 rect=100,200,50,40 text=\"\"\n");
    EXPECT_NEAR(app->time().time(), 0.5 + 1.0 / 60, 1e-4)
        << "the key frame and 0.5 s; none while paused";
    // The design y of 200 counts from the top of a 1280 high canvas, the world y from the bottom:
    // 1280 - 200 = 1080.
    EXPECT_EQ(runner.toWorld({100, 200}), (Vec2{100, 1080}));
}
