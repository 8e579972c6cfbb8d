#include <filesystem>
#include <string>

#include "AppIcon.h"
#include "BackgroundArt.h"
#include "BoardArt.h"
#include "Fonts.h"
#include "PieceArt.h"
#include "SoundArt.h"
#include "UiBadges.h"
#include "UiIcons.h"
#include "UiWidgets.h"
#include "platform/base/Log.h"

// Writes every picture and sound the game reads into a resources folder.
// Usage: assetgen OUTPUT_FOLDER FONT_FOLDER [--sheet FILE]
int main(int argc, char** argv) {
    // A build step's failures must reach the build log, whatever the quiet setting of the tests.
    platform::Log::setStderrEnabled(true);
    if (argc < 3) {
        platform::Log::error("usage: assetgen OUTPUT_FOLDER FONT_FOLDER [--sheet FILE]");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const assetgen::Fonts fonts(argv[2]);
    if (!fonts.ok()) return 1;
    const assetgen::PieceArt pieces(fonts);
    bool ok = pieces.writeAll(out);
    ok = assetgen::BoardArt().writeAll(out) && ok;
    ok = assetgen::BackgroundArt().writeAll(out) && ok;
    ok = assetgen::UiIcons(fonts).writeAll(out) && ok;
    ok = assetgen::UiWidgets().writeAll(out) && ok;
    ok = assetgen::UiBadges(fonts, pieces).writeAll(out) && ok;
    ok = assetgen::SoundArt().writeAll(out) && ok;
    ok = assetgen::AppIcon(fonts).writeAll(out) && ok;
    if (argc >= 5 && std::string(argv[3]) == "--sheet")
        ok = pieces.writeContactSheet(argv[4]) && ok;
    return ok ? 0 : 1;
}
