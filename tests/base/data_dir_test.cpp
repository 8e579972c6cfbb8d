/*
 * Checks which source decides the data folder: CHESS_DATA_DIR first, then the path given to
 * setDataDir, then a chess folder under XDG_DATA_HOME or, without that, under HOME.
 */
#include "platform/base/DataDir.h"

#include <gtest/gtest.h>

#include "base/EnvVar.h"

namespace {

TEST(DataDir, TheEnvironmentBeatsTheSetterWhichBeatsTheDesktopDefault) {
    struct Case {
        const char* chessDataDir;
        const char* configured;
        const char* xdg;
        const char* expected;
    };
    // An empty string counts as not set, both for the variable (third row) and for the setter
    // (fourth row).
    const Case cases[] = {
        {"/tmp/env", "/pref/path", "/xdg", "/tmp/env"},
        {nullptr, "/pref/path", "/xdg", "/pref/path"},
        {"", "/pref/path", "/xdg", "/pref/path"},
        {nullptr, "", "/xdg", "/xdg/chess"},
    };
    for (const Case& c : cases) {
        EnvVar env("CHESS_DATA_DIR", c.chessDataDir);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        platform::setDataDir(c.configured);
        EXPECT_EQ(platform::dataDir(), c.expected);
    }
    // The setter still holds the empty string from the last row, so HOME is left to decide.
    EnvVar env("CHESS_DATA_DIR", nullptr);
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(platform::dataDir(), "/home/player/.local/share/chess");
}

}  // namespace
