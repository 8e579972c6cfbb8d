/*
 * Checks the generated pictures and sounds in the resources folder, then runs the generator itself
 * to see that it is repeatable and reports failure. expectedPictures is the reference list: one
 * test looks up each entry on disk, another compares the list with the folder so that a stray
 * picture fails too. Header and sound checks read raw bytes through readBytes and the endian
 * helpers, while checks of what a picture shows decode it through Picture. The generator tests
 * write into a TempFolder and leave the resources untouched.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kResources = CHESS_RESOURCES_DIR;

// A file that cannot be opened gives an empty string and no error, so callers check the size
// before they read at fixed offsets.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its numbers with the highest byte first: 00 00 05 A0 gives 1440. The caller must make
// sure that four bytes exist at this offset. The cast to unsigned char keeps bytes from 80 hex
// upwards from being sign-extended into the higher bits.
uint32_t bigEndian32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// WAV stores the lowest byte first, so the loop runs from the last byte back to the first: 44 AC
// 00 00 gives AC44 hex, which is 44100. The result holds at most four bytes. The condition tests i
// before lowering it, which lets an unsigned index stop at zero.
uint32_t littleEndian(const std::string& bytes, size_t at, size_t count) {
    uint32_t v = 0;
    for (size_t i = count; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

struct Size {
    uint32_t w, h;
    bool operator==(const Size&) const = default;
};

// Lets a failed size comparison print as 180x360 instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.w << "x" << s.h;
}

// Every picture the program names, with its pixel size.
std::map<std::string, Size> expectedPictures() {
    std::map<std::string, Size> files;
    for (int theme = 1; theme <= 4; ++theme) {
        // Twelve pieces for each theme. Those of theme 4 are twice as tall as wide, 180 by 360,
        // while the other themes use squares.
        for (const char* colour : {"w", "b"})
            for (char letter : std::string("PNBRQK"))
                files["Textures/Game/" + std::to_string(theme) + "_" + colour + letter +
                      "@2x.png"] = {180, theme == 4 ? 360u : 180u};
        files["Textures/Game/ChessBoards/ChessBoard_" + std::to_string(theme) + "@2x.png"] = {1440,
                                                                                              1440};
        files["Textures/Game/Theme_s_" + std::to_string(theme) + "@2x.png"] = {180, 180};
    }
    // These two series count from 0 to 5, unlike the themes above, which count from 1 to 4.
    for (int i = 0; i < 6; ++i) {
        files["Textures/Game/ChessBoards/BoardChoice_" + std::to_string(i) + "@2x.png"] = {1440,
                                                                                           1440};
        files["Textures/Backgrounds/Background_" + std::to_string(i) + ".png"] = {720, 1280};
    }
    for (const char* icon :
         {"Hint",     "Undo",       "Redo",      "Restart",    "Theme",   "Settings",
          "Menu",     "Back",       "Close",     "Check",      "SoundOn", "SoundOff",
          "Home",     "Statistics", "Puzzle",    "Play",       "Clock",   "TwoPlayers",
          "Computer", "Flip",       "ArrowOpen", "ArrowFolded"})
        files[std::string("Textures/UI/Icons/Icon_") + icon + ".png"] = {128, 128};
    for (const char* colour : {"Green", "Blue", "Red", "Orange", "Grey", "Purple"}) {
        files[std::string("Textures/UI/Widgets/Button_") + colour + ".png"] = {192, 112};
        files[std::string("Textures/UI/Widgets/Button_Round_") + colour + ".png"] = {128, 136};
    }
    // Names are relative to Textures/UI and have no extension; the loop below adds both.
    const std::map<std::string, Size> single = {
        {"Widgets/Panel_Light", {192, 192}},
        {"Widgets/Panel_Dark", {192, 192}},
        {"Widgets/Panel_Header", {192, 112}},
        {"Widgets/Toggle_On", {160, 88}},
        {"Widgets/Toggle_Off", {160, 88}},
        {"Widgets/Progress_Back", {96, 40}},
        {"Widgets/Progress_Fill", {96, 40}},
        {"Widgets/Cell_Selected", {96, 96}},
        {"Widgets/Move_Dot", {64, 64}},
        {"Widgets/Move_Capture", {128, 128}},
        {"Widgets/Item_Frame", {160, 160}},
        {"Widgets/Option_Marker", {160, 160}},
        {"Widgets/Option_Ring", {160, 160}},
        {"Widgets/Spinner", {128, 128}},
        {"Widgets/Dim", {16, 16}},
        {"Badges/Result_Victory", {256, 256}},
        {"Badges/Result_Draw", {256, 256}},
        {"Badges/Result_Defeat", {256, 256}},
        {"Badges/Result_TimeOut", {256, 256}},
        {"Badges/Star_Filled", {96, 96}},
        {"Badges/Star_Empty", {96, 96}},
        {"Badges/Lock", {128, 128}},
        {"Badges/Lock_Cover", {160, 160}},
        {"Badges/Solved", {96, 96}},
        {"Badges/Solved_Selected", {96, 96}},
        {"Badges/Logo", {512, 512}},
        {"Map/Level_Open", {160, 160}},
        {"Map/Level_Current", {160, 160}},
        {"Map/Level_Locked", {160, 160}},
        {"Map/Flag", {112, 160}},
        {"Map/Path_Dot", {32, 32}},
    };
    for (const auto& [name, size] : single) files["Textures/UI/" + name + ".png"] = size;
    // The number in the name is also the side length, so chess_48.png must be 48 by 48.
    for (uint32_t px : {16, 24, 32, 48, 64, 128, 256, 512})
        files["Icons/chess_" + std::to_string(px) + ".png"] = {px, px};
    return files;
}

// A new sound has to be added here as well, because the sound test compares the length of this
// list with the number of files in the Sounds folder.
const std::vector<std::string> kSounds = {"ButtonClick", "Draw",    "Defeat",      "Victory",
                                          "Move",        "Capture", "MoveRefused", "Promotion",
                                          "Undo",        "Chime",   "PageButton"};

// A decoded picture, for looking at its pixels.
class Picture {
public:
    // On failure cairo returns a surface in an error state, not a null pointer, so the destructor
    // can still release it. Callers must check ok before they read pixels, since such a surface
    // has no pixel data.
    explicit Picture(const fs::path& file)
        : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // Rows are found through the stride, which is counted in bytes and may exceed the width times
    // four. The coordinates are not checked, so they must lie inside the picture.
    uint32_t at(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    static int alpha(uint32_t px) { return px >> 24; }
    // Luminance of the premultiplied pixel, un-premultiplied, 0..255.
    static double luminance(uint32_t px) {
        // A fully clear pixel has no colour to recover, and dividing by its alpha would divide by
        // zero.
        const int a = alpha(px);
        if (a == 0) return 0;
        // Undoes the multiplication by alpha: a stored red of 64 at alpha 128 is 64 * 255 / 128 =
        // 127.5.
        const double r = (px >> 16 & 255) * 255.0 / a, g = (px >> 8 & 255) * 255.0 / a,
                     b = (px & 255) * 255.0 / a;
        return 0.299 * r + 0.587 * g + 0.114 * b;
    }

private:
    cairo_surface_t* surface_;
};

// Names are given relative to root, so the results for two different roots can be compared
// directly. Folders themselves are not listed, and a missing folder throws, which fails the test.
std::set<std::string> filesUnder(const fs::path& root, const std::vector<std::string>& folders) {
    std::set<std::string> names;
    for (const auto& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), root).string());
    return names;
}

// The command goes through the shell, so callers must quote the paths inside arguments themselves.
// Error output goes to log, whose folder must already exist or the shell will not start the
// program. The result is the raw status of system, of which the tests use only zero or not zero.
int runGenerator(const std::string& arguments, const fs::path& log) {
    const std::string command =
        std::string("\"") + CHESS_ASSETGEN + "\" " + arguments + " 2> \"" + log.string() + "\"";
    return std::system(command.c_str());
}

class TempFolder {
public:
    // The process id keeps test programs running at the same time apart. Two objects with the same
    // name in one process would share a folder, so each test passes its own name. Clearing first
    // removes what an earlier process with the same id may have left.
    explicit TempFolder(const std::string& name)
        : path_(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

TEST(GeneratedPictures, EveryNamedPictureExistsAsPngOfItsSize) {
    for (const auto& [name, size] : expectedPictures()) {
        SCOPED_TRACE(name);
        const std::string bytes = readBytes(kResources / name);
        // 24 bytes cover the 8-byte signature, the length and type of the first chunk, and the
        // width and height at offsets 16 and 20. A shorter file must stop here, before those
        // offsets are read.
        ASSERT_GE(bytes.size(), 24u) << "missing or truncated";
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ((Size{bigEndian32(bytes, 16), bigEndian32(bytes, 20)}), size);
    }
}

TEST(GeneratedPictures, NothingBeyondTheListedPictures) {
    std::set<std::string> expected;
    for (const auto& [name, size] : expectedPictures()) expected.insert(name);
    // Comparing whole sets reports a file missing from disk as well as one missing from the list.
    EXPECT_EQ(filesUnder(kResources, {"Textures", "Icons"}), expected);
}

// A piece picture shows a figure: neither empty nor a filled box (a missing glyph), white
// figures brighter than black ones, and all twelve of a set told apart.
TEST(GeneratedPictures, PieceSetsShowTwelveDistinctFigures) {
    for (int theme = 1; theme <= 4; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        std::set<std::string> seen;
        double whiteLight = 0, blackLight = 0;
        for (const char* colour : {"w", "b"}) {
            for (char letter : std::string("PNBRQK")) {
                const std::string name = std::to_string(theme) + "_" + colour + letter + "@2x.png";
                SCOPED_TRACE(name);
                Picture picture(kResources / "Textures/Game" / name);
                ASSERT_TRUE(picture.ok());
                // Only nearly opaque pixels are counted, so soft edges and shadows affect neither
                // the share nor the brightness.
                int covered = 0;
                double light = 0;
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        if (Picture::alpha(picture.at(x, y)) > 200)
                            ++covered, light += Picture::luminance(picture.at(x, y));
                const double share =
                    static_cast<double>(covered) / (picture.width() * picture.height());
                // For a 180 by 180 picture of 32400 pixels the figure must cover more than 2592
                // and fewer than 22680.
                EXPECT_GT(share, 0.08);
                EXPECT_LT(share, 0.7);
                EXPECT_EQ(Picture::alpha(picture.at(0, 0)), 0) << "corner should be clear";
                (colour[0] == 'w' ? whiteLight : blackLight) += light / std::max(covered, 1);
                // The set spans both colours of the theme, so a white piece stored under a black
                // piece's name is caught too.
                EXPECT_TRUE(seen.insert(readBytes(kResources / "Textures/Game" / name)).second)
                    << "same picture as another piece";
            }
        }
        // Each sum holds the averages of six pictures. White must be brighter by more than 40 on
        // the scale of 255.
        EXPECT_GT(whiteLight / 6, blackLight / 6 + 40);
    }
}

// Boards are 8 x 8 with a1 dark at the bottom left: every square's centre is darker exactly
// when file + rank is even.
TEST(GeneratedPictures, BoardsAlternateWithDarkA1) {
    std::vector<std::string> boards;
    for (int i = 1; i <= 4; ++i) boards.push_back("ChessBoard_" + std::to_string(i) + "@2x.png");
    for (int i = 0; i < 6; ++i) boards.push_back("BoardChoice_" + std::to_string(i) + "@2x.png");
    std::set<std::string> seen;
    for (const auto& name : boards) {
        SCOPED_TRACE(name);
        const fs::path file = kResources / "Textures/Game/ChessBoards" / name;
        Picture board(file);
        ASSERT_TRUE(board.ok());
        const int cell = board.width() / 8;
        auto centre = [&](int file, int rank) {
            // Averaged over a small patch so grain and veins do not decide.
            double sum = 0;
            // Picture rows run downwards while ranks run upwards, hence 7 - rank. With cells of
            // 180 pixels the centre of a1 is at x 90 and y 7 * 180 + 90 = 1350.
            const int cx = file * cell + cell / 2, cy = (7 - rank) * cell + cell / 2;
            for (int dy = -20; dy <= 20; dy += 4)
                for (int dx = -20; dx <= 20; dx += 4)
                    sum += Picture::luminance(board.at(cx + dx, cy + dy));
            // Offsets from -20 to 20 in steps of 4 are 11 values, so the patch has 11 * 11 = 121
            // samples.
            return sum / 121;
        };
        // Both start at the far end of the scale, so the first square of each colour replaces
        // them.
        double darkMax = 0, lightMin = 255;
        for (int file = 0; file < 8; ++file) {
            for (int rank = 0; rank < 8; ++rank) {
                const double light = centre(file, rank);
                if ((file + rank) % 2 == 0)
                    darkMax = std::max(darkMax, light);
                else
                    lightMin = std::min(lightMin, light);
            }
        }
        // The brightest dark square must stay below the dimmest light one across the whole board,
        // which is stricter than comparing neighbours.
        EXPECT_LT(darkMax, lightMin);
        EXPECT_TRUE(seen.insert(readBytes(file)).second) << "same as another board";
    }
}

// The target dot stays visible on every board: on each square colour its dark core or its pale
// rim stands out at a contrast of at least 3:1.
TEST(GeneratedPictures, MoveDotsStandOutOnBothSquareColours) {
    // Relative luminance of an sRGB colour (0..255 channels).
    auto relative = [](double r, double g, double b) {
        // Undoes the sRGB curve, because the contrast ratio is defined on linear light. Near black
        // the curve is a straight line, hence the two branches.
        auto lin = [](double c) {
            c /= 255;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    // Gives the colour without its alpha. The lower bound of 1 avoids a division by zero and
    // leaves a clear pixel black. The caller provides room for three values.
    auto channels = [](uint32_t px, double out[3]) {
        const double a = std::max(Picture::alpha(px), 1);
        out[0] = (px >> 16 & 255) * 255.0 / a, out[1] = (px >> 8 & 255) * 255.0 / a,
        out[2] = (px & 255) * 255.0 / a;
    };
    // The dot's pixel laid over the square's colour, against that square.
    auto contrast = [&](uint32_t dot, uint32_t square) {
        double d[3], q[3];
        channels(dot, d);
        channels(square, q);
        const double a = Picture::alpha(dot) / 255.0;
        double over[3];
        // Blends by alpha: a clear dot leaves the square's own colour and so a contrast of 1,
        // while opaque black on white reaches 1.05 / 0.05 = 21.
        for (int i = 0; i < 3; ++i) over[i] = d[i] * a + q[i] * (1 - a);
        const double l1 = relative(over[0], over[1], over[2]), l2 = relative(q[0], q[1], q[2]);
        return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
    };
    Picture dot(kResources / "Textures/UI/Widgets/Move_Dot.png");
    ASSERT_TRUE(dot.ok());
    // In a picture 64 pixels wide the core is read at x 32 and the rim at 32 + 21 = 53, both at
    // half height.
    const uint32_t core = dot.at(dot.width() / 2, dot.height() / 2);
    const uint32_t rim =
        dot.at(dot.width() / 2 + static_cast<int>(dot.width() * 0.33), dot.height() / 2);
    for (int i = 0; i < 6; ++i) {
        const std::string name = "BoardChoice_" + std::to_string(i) + "@2x.png";
        SCOPED_TRACE(name);
        Picture board(kResources / "Textures/Game/ChessBoards" / name);
        ASSERT_TRUE(board.ok());
        const int cell = board.width() / 8;
        // The bottom row of cells holds rank 1, so a1 is the first cell there and b1 the next.
        const uint32_t dark = board.at(cell / 2, 7 * cell + cell / 2);          // a1
        const uint32_t light = board.at(cell + cell / 2, 7 * cell + cell / 2);  // b1
        for (uint32_t square : {dark, light})
            EXPECT_GE(std::max(contrast(core, square), contrast(rim, square)), 3.0);
    }
}

TEST(GeneratedSounds, ElevenShortDistinctPcmClips) {
    std::set<std::string> seen;
    // Together with the loop, which needs each listed file, an equal count rules out additional
    // files.
    EXPECT_EQ(filesUnder(kResources, {"Sounds"}).size(), kSounds.size());
    for (const auto& name : kSounds) {
        SCOPED_TRACE(name);
        const std::string bytes = readBytes(kResources / "Sounds" / (name + ".wav"));
        // 44 bytes is the length of a WAV header with a plain format chunk followed directly by
        // the data chunk; the offsets below rely on that layout.
        ASSERT_GE(bytes.size(), 44u) << "missing or truncated";
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        // The RIFF size leaves out the first eight bytes, its own tag and the size field.
        EXPECT_EQ(littleEndian(bytes, 4, 4), bytes.size() - 8);
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(littleEndian(bytes, 20, 2), 1u) << "PCM";
        EXPECT_EQ(littleEndian(bytes, 22, 2), 1u) << "mono";
        const uint32_t rate = littleEndian(bytes, 24, 4);
        EXPECT_EQ(rate, 44100u);
        EXPECT_EQ(littleEndian(bytes, 34, 2), 16u) << "bits";
        EXPECT_EQ(bytes.substr(36, 4), "data");
        const uint32_t dataBytes = littleEndian(bytes, 40, 4);
        // The samples must reach exactly to the end of the file, so no further chunk may follow
        // them.
        ASSERT_EQ(dataBytes, bytes.size() - 44);
        // A mono sample of 16 bits takes two bytes, so 44100 data bytes last half a second. The
        // limits allow more than 2646 and fewer than 132300 bytes.
        const double seconds = dataBytes / 2.0 / rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 1.5);
        int peak = 0;
        // The cast to 16 bits restores the sign: FF FF is read as 65535 and becomes -1. The
        // absolute value is taken as an int, so even -32768 does not overflow.
        for (size_t i = 44; i + 1 < bytes.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(littleEndian(bytes, i, 2))));
        EXPECT_GT(peak, 16000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        // A clip that stops far from zero makes the loudspeaker jump, which is heard as a click.
        const auto last = static_cast<int16_t>(littleEndian(bytes, bytes.size() - 2, 2));
        EXPECT_LT(std::abs(last), 200) << "ends with a click";
        EXPECT_TRUE(seen.insert(bytes.substr(44)).second) << "same as another sound";
    }
}

TEST(Generator, TwoRunsWriteTheSameBytes) {
    TempFolder out("assetgen_again");
    ASSERT_EQ(runGenerator("\"" + out.path().string() + "\" \"" + CHESS_FONT_DIR + "\"",
                           out.path() / "log.txt"),
              0);
    fs::remove(out.path() / "log.txt");
    const auto built = filesUnder(kResources, {"Textures", "Sounds"});
    EXPECT_EQ(filesUnder(out.path(), {"Textures", "Sounds"}), built);
    // Compared with == inside EXPECT_TRUE so that a difference prints the file's name and not its
    // binary content.
    for (const auto& name : built)
        EXPECT_TRUE(readBytes(kResources / name) == readBytes(out.path() / name)) << name;
}

TEST(Generator, FailsWithAMessageWhenItCannotWork) {
    TempFolder scratch("assetgen_fail");
    // No folder can be created below a plain file, not even by a privileged user, so this failure
    // does not depend on permissions.
    const fs::path blocker = scratch.path() / "file";
    std::ofstream(blocker) << "not a folder";
    const fs::path log = scratch.path() / "log.txt";
    // In order: no arguments at all, a font folder that does not exist, and an output path that
    // runs through a plain file.
    struct Case {
        std::string arguments, message;
    } cases[] = {
        {"", "usage"},
        {"\"" + (scratch.path() / "out").string() + "\" /nonexistent/fonts", "font"},
        {"\"" + (blocker / "out").string() + "\" \"" + CHESS_FONT_DIR + "\"", "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_NE(runGenerator(c.arguments, log), 0);
        // The shell empties the log at the start of each run, so a message from the case before
        // cannot satisfy this check.
        EXPECT_NE(readBytes(log).find(c.message), std::string::npos) << readBytes(log);
    }
}
