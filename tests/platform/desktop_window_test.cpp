/*
 * Checks how the desktop window gets its size and how message text is wrapped. fit derives a
 * portrait size from the usable display area and the design size. remember stores a size in the
 * preferences, and opening returns that stored size if it suits the display, or else falls back to
 * fit.
 */
#include <gtest/gtest.h>

#include "platform/base/PreferenceStore.h"
#include "platform/device/DesktopWindow.h"

using namespace platform;
namespace dw = platform::desktop_window;

namespace {
constexpr WindowSize kDesign{720, 1280};
}

TEST(DesktopWindow, OpensAtNinetyPercentOfTheUsableHeightInPortrait) {
    struct Case {
        WindowSize usable, expected;
    };
    // For a height of 1040, 90% is 936, and 936 * 720 / 1280 = 526.5 rounds to 527. On the 600
    // wide display 90% of the height would need a width of 810, so the width is set to 540 and the
    // height becomes 960.
    const Case cases[] = {
        {{1920, 1040}, {527, 936}},
        {{3840, 2160}, {1094, 1944}},
        {{600, 1600}, {540, 960}},  // a narrow display: the width decides
        {{0, 0}, {360, 640}},       // no display known: half the design size
    };
    for (const Case& c : cases)
        EXPECT_EQ(dw::fit(c.usable, kDesign), c.expected)
            << c.usable.width << "x" << c.usable.height;
}

TEST(DesktopWindow, ReopensAtTheRememberedSizeWhileItFitsTheDisplay) {
    PreferenceStore prefs;
    const WindowSize usable{1920, 1040};
    EXPECT_EQ(dw::opening(usable, kDesign, prefs), dw::fit(usable, kDesign)) << "nothing stored";
    struct Case {
        WindowSize stored, expected;
    };
    const Case cases[] = {
        {{500, 800}, {500, 800}},
        {{1000, 700}, {1000, 700}},               // the player's choice, landscape or not
        {{500, 2000}, dw::fit(usable, kDesign)},  // taller than this display
        {{20, 30}, dw::fit(usable, kDesign)},     // too small to play in
        {{-5, 800}, dw::fit(usable, kDesign)},
    };
    for (const Case& c : cases) {
        // All cases share one store, so each call replaces the size remembered before.
        dw::remember(c.stored, prefs);
        EXPECT_EQ(dw::opening(usable, kDesign, prefs), c.expected)
            << c.stored.width << "x" << c.stored.height;
    }
}

TEST(DesktopWindow, AMessageBoxTextIsBrokenAtSpacesIntoShortLines) {
    struct Case {
        std::string text, expected;
    };
    // The limit of 10 is inclusive: "three four" fills it exactly. A longer word stays whole on a
    // line of its own, and a trailing space is kept.
    const Case cases[] = {
        {"fits in 10", "fits in 10"},
        {"one two three four", "one two\nthree four"},
        {"a verylongwordthatdoesnotfit b", "a\nverylongwordthatdoesnotfit\nb"},
        {"ends with a space ", "ends with\na space "},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(dw::wrapped(c.text, 10), c.expected) << c.text;
}
