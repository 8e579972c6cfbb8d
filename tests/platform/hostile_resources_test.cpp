// Resources that are missing, corrupt or hostile: each is said once and clearly, and the game
// falls back instead of drawing nothing or decoding gigabytes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../base/ProcessDataFolder.h"
#include "Fixture.h"
#include "platform/base/Log.h"
#include "platform/render/Fonts.h"
#include "platform/render/Textures.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

// Writes damaged files into a folder named after the process id, so that test runs at the same
// time do not share it. The App is shut down first and the folder removed afterwards.
class HostileResourcesTest : public HeadlessTest {
protected:
    void TearDown() override {
        HeadlessTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void writeValidPng(const std::filesystem::path& file) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        std::filesystem::create_directories(file.parent_path());
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    // The signature and a header declaring the size, and nothing else.
    void writePngHeader(const std::filesystem::path& file, uint32_t width, uint32_t height) {
        // Builds a PNG that promises a size but has no picture data, so a huge size can be tested
        // with a tiny file. The size has to be judged from the header, before any memory for
        // pixels is needed.
        std::string bytes = "\x89PNG\r\n\x1a\n";
        // The explicit length keeps the zero bytes, at which a plain C string would end. The chunk
        // length 13 is made up of 4 bytes of width, 4 of height and the 5 bytes added last.
        bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
        // PNG stores numbers with the highest byte first: 20000, or 0x4E20, is written as 00 00 4E
        // 20.
        for (uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
        bytes += std::string("\x08\x06\0\0\0", 5);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string folder() const { return (dir / "Pictures").string(); }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hostile_resources_" + std::to_string(getpid()));
};

TEST_F(HostileResourcesTest, PicturesThatCannotBeUsedAreRefusedOnceAndRemembered) {
    struct Case {
        const char* name;
        const char* logged;
    };
    writePngHeader(dir / "Pictures" / "huge.png", 20000, 20000);
    // 2147483648 is one more than a signed 32-bit int can hold, so the width must be kept and
    // logged as unsigned to appear correctly.
    writePngHeader(dir / "Pictures" / "wide.png", 1u << 31, 1);
    writePngHeader(dir / "Pictures" / "empty.png", 0, 16);
    writeValidPng(dir / "Pictures" / "truncated.png");
    // The signature and the header chunk take 33 bytes, so 60 leaves them whole. The file passes
    // the size check and fails only when it is decoded.
    std::filesystem::resize_file(dir / "Pictures" / "truncated.png", 60);
    std::ofstream(dir / "Pictures" / "text.png") << "not a picture";
    const Case cases[] = {
        {"huge", "declares 20000 x 20000 pixels"},
        {"wide", "declares 2147483648 x 1 pixels"},
        {"empty", "declares 0 x 16 pixels"},
        {"truncated", "cannot read"},
        {"text", "not a PNG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each picture, so the count below belongs to this case alone.
        LogCapture log;
        for (int use = 0; use < 3; ++use) EXPECT_EQ(app->textures().get(folder(), c.name), nullptr);
        const auto file = dir / "Pictures" / (std::string(c.name) + ".png");
        // The same file is now requested by path, which keeps its own memory of failures: three
        // uses by name and three by path give two warnings, not six.
        for (int use = 0; use < 3; ++use) EXPECT_EQ(app->textures().loadFile(file), nullptr);
        // Once through each way in: the picture is not decoded again at every use.
        EXPECT_EQ(log.count(), 2);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.logged)) << log.lines().at(0).text;
    }
    writeValidPng(dir / "Pictures" / "good.png");
    const platform::Sprite* good = app->textures().get(folder(), "good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->width, 16);
    LogCapture log;
    // Reading the folder reports the five bad files again, although each was refused before, and
    // still returns the one good picture.
    EXPECT_EQ(app->textures().loadFolder(dir / "Pictures"), 1);
    EXPECT_EQ(log.count(), 5) << "one line for each unusable file of the folder";
}

TEST_F(HostileResourcesTest, ACorruptBundledFontFallsBackToTheSystemFont) {
    std::filesystem::create_directories(dir / "Fonts");
    std::ofstream(dir / "Fonts" / "DejaVuSans.ttf") << "garbage, not a font";
    std::ofstream(dir / "Fonts" / "Custom.ttf") << "garbage too";
    // Set before Fonts is created, so that the damaged files are the ones it finds. The checks up
    // to unsetenv are EXPECT and do not leave the test on failure, so the variable does not leak
    // into later tests.
    setenv("CHESS_RESOURCES", dir.c_str(), 1);
    {
        LogCapture log;
        platform::Fonts fonts;
        EXPECT_NE(fonts.get("DejaVuSans", 20), nullptr);
        EXPECT_NE(fonts.get("Custom", 20), nullptr);
        // A second size of the same name shows that the failed search is remembered by name, not
        // by name and size.
        EXPECT_NE(fonts.get("Custom", 30), nullptr);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Fonts/DejaVuSans.ttf cannot be read"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "font \"Custom\" not found, using DejaVuSans"));
        EXPECT_EQ(log.count(), 3) << "each name is looked for once";
    }
    unsetenv("CHESS_RESOURCES");
}

// The whole game, started with its resources folder gone.
TEST(MissingResourcesTest, TheMissingFolderIsNamedOnce) {
    const std::filesystem::path data = ProcessDataFolder() / "missing_resources";
    // Logging is switched on, and the error stream is merged into the pipe, so the messages can be
    // counted in one text.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                "CHESS_LOG_QUIET=0 CHESS_RESOURCES=/nonexistent/chess-resources " +
                                "CHESS_DATA_DIR=" + data.string() + " " + CHESS_EXE +
                                " --headless --pvp 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads until the game closes its end, which also keeps it from blocking on a full pipe. The
    // length is passed to append because fread adds no terminating zero.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose returns the wait status, so 0 means that the game ended normally with exit code 0
    // despite the missing folder.
    EXPECT_EQ(pclose(pipe), 0);
    size_t named = 0, warnings = 0;
    // Moving one character past each match lets the search find the next one; without that step it
    // would find the same match for ever.
    for (size_t at = 0;
         (at = output.find("/nonexistent/chess-resources is missing", at)) != std::string::npos;
         ++at)
        ++named;
    for (size_t at = 0; (at = output.find("[warning] Textures", at)) != std::string::npos; ++at)
        ++warnings;
    EXPECT_EQ(named, 1u) << output;
    // The one message about the folder has to stand for all its contents, with no further warning
    // for each picture.
    EXPECT_EQ(warnings, 0u) << output;
    EXPECT_EQ(output.find("Localization"), std::string::npos) << output;
}

}  // namespace
