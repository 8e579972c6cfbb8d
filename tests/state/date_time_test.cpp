/*
 * Checks how date-times are written as schema text and read back, down to ticks of a ten-millionth
 * of a second. Plain times are tried in both directions, texts with a zone only in reading.
 */
#include "state/DateTime.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

namespace {

using namespace std::chrono;

DateTime at(int y, unsigned mo, unsigned d, int h, int mi, int s, DateTimeTicks fraction = {}) {
    return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + fraction;
}

TEST(DateTime, WritesTheSchemaFormWithAFractionOnlyWhenThereIsOne) {
    // Zeros at the end of a fraction are dropped, so 250 milliseconds become .25, while a single
    // tick needs seven digits.
    const std::pair<DateTime, const char*> cases[] = {
        {MinDateTime, "0001-01-01T00:00:00"},
        {at(2026, 12, 23, 20, 15, 7), "2026-12-23T20:15:07"},
        {at(2026, 12, 23, 20, 15, 7, milliseconds{250}), "2026-12-23T20:15:07.25"},
        {at(2024, 2, 29, 23, 59, 59, DateTimeTicks{9999999}), "2024-02-29T23:59:59.9999999"},
        {at(1999, 1, 2, 3, 4, 5, DateTimeTicks{1}), "1999-01-02T03:04:05.0000001"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatXmlDateTime(value), text);
        EXPECT_EQ(ParseXmlDateTime(text), value) << text;
    }
}

TEST(DateTime, ReadsZonesIntoThisDevicesWallTimeAndRefusesWhatIsNoDateTime) {
    const char* oldZone = getenv("TZ");
    // The text is copied because setenv may make the pointer from getenv invalid.
    std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "CET-1", 1);  // one hour east of universal time, no summer time
    tzset();
    // 22:15:07+03:00 is 19:15:07 in universal time and 20:15:07 here. Outer spaces are ignored,
    // and digits after the seventh are cut off.
    const std::pair<const char*, std::optional<DateTime>> cases[] = {
        {"2026-12-23T19:15:07Z", at(2026, 12, 23, 20, 15, 7)},
        {"2026-12-23T22:15:07+03:00", at(2026, 12, 23, 20, 15, 7)},
        {"2026-12-23T14:15:07.5-05:00", at(2026, 12, 23, 20, 15, 7, milliseconds{500})},
        {" 2026-12-23T20:15:07.123456789 ", at(2026, 12, 23, 20, 15, 7, DateTimeTicks{1234567})},
        {"2026-12-23", std::nullopt},
        {"2026-02-30T00:00:00", std::nullopt},
        {"2026-12-23T24:00:00", std::nullopt},
        {"2026-12-23T20:15:07.", std::nullopt},
        {"2026-12-23T20:15:07+0300", std::nullopt},
        {"0000-01-01T00:00:00", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseXmlDateTime(text), expected) << text;
    // A zone that was unset is removed again, as an empty one is not the same.
    oldZone ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

}  // namespace
