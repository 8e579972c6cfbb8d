/*
 * Checks the report made when no language can be found: the variables looked at appear at Info
 * level, and an old SDL error is not passed off as the cause.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "base/EnvVar.h"
#include "platform/base/Log.h"
#include "platform/locale/DeviceLanguage.h"

namespace {

TEST(DeviceLanguage, AnUnknownLocaleSaysWhatWasLookedAtAndFallsBackQuietly) {
    EnvVar chosen("CHESS_LANGUAGE", nullptr);
    EnvVar list("LANGUAGE", nullptr);
    EnvVar all("LC_ALL", nullptr);
    EnvVar messages("LC_MESSAGES", nullptr);
    EnvVar lang("LANG", nullptr);
    // SDL keeps its last error until it is replaced or cleared, so a later report could pick up
    // this unrelated text.
    SDL_SetError("ALSA: Couldn't open audio device");  // left over from an earlier call
    platform::LogCapture log;
    EXPECT_EQ(platform::deviceLanguageName(), "Unknown");
    EXPECT_FALSE(log.contains("ALSA"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "LC_ALL unset"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "LANG unset"));
    EXPECT_FALSE(log.contains(platform::LogLevel::Warning, ""));
}

}  // namespace
