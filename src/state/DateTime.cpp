/*
 * Turns wall-clock times into XML Schema dateTime text and back, and converts universal time to
 * this device's zone. The parser walks the trimmed text with one shared position: each helper
 * checks what stands there and moves on only when it matches, so the first mismatch in a required
 * part ends the parse with nullopt. Text without a zone is taken as wall time unchanged, while
 * text with one goes through universal time and then UniversalToLocal, which LocalNow uses as
 * well.
 */
#include "state/DateTime.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at pos.
std::optional<int> readNumber(std::string_view text, size_t& pos, size_t digits) {
    if (pos + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        char c = text[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return value;
}

bool expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The offset of this device's zone from universal time at the given moment.
seconds localOffsetAt(sys_seconds moment) {
    std::time_t t = static_cast<std::time_t>(moment.time_since_epoch().count());
    std::tm local{};
    if (!localtime_r(&t, &local)) return seconds{0};
    // tm_gmtoff counts seconds east of universal time, daylight saving included, so a zone at
    // +02:00 gives 7200.
    return seconds{local.tm_gmtoff};
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string FormatXmlDateTime(DateTime value) {
    // floor rounds towards the past, so a moment before 1970 still gets a time of day from 00:00
    // up, not a negative one.
    local_days day = floor<days>(value);
    year_month_day date{day};
    hh_mm_ss<DateTimeTicks> time{value - day};
    char text[40];
    int length = std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()));
    std::string result(text, static_cast<size_t>(length));
    if (int64_t fraction = time.subseconds().count(); fraction != 0) {
        // Seven digits match the 100 ns tick: a quarter second is 2500000 ticks, printed as
        // .2500000 and trimmed to .25. The fraction is not zero here, so the trimming stops at a
        // digit before it reaches the point.
        std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
        std::string digits = text;
        while (digits.back() == '0') digits.pop_back();
        result += digits;
    }
    return result;
}

std::optional<DateTime> ParseXmlDateTime(std::string_view input) {
    std::string_view text = trim(input);
    size_t pos = 0;
    auto yearValue = readNumber(text, pos, 4);
    if (!yearValue || !expect(text, pos, '-')) return std::nullopt;
    auto monthValue = readNumber(text, pos, 2);
    if (!monthValue || !expect(text, pos, '-')) return std::nullopt;
    auto dayValue = readNumber(text, pos, 2);
    if (!dayValue || !expect(text, pos, 'T')) return std::nullopt;
    auto hour = readNumber(text, pos, 2);
    if (!hour || !expect(text, pos, ':')) return std::nullopt;
    auto minute = readNumber(text, pos, 2);
    if (!minute || !expect(text, pos, ':')) return std::nullopt;
    auto second = readNumber(text, pos, 2);
    if (!second) return std::nullopt;

    year_month_day date{year{*yearValue}, month{static_cast<unsigned>(*monthValue)},
                        day{static_cast<unsigned>(*dayValue)}};
    if (*yearValue < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;

    DateTimeTicks fraction{0};
    if (expect(text, pos, '.')) {
        // The first digit after the point is worth 1000000 ticks and each next one a tenth of
        // that, so .25 gives 2000000 + 500000. From the eighth digit on scale is 0: digits are
        // still consumed but add nothing.
        int64_t scale = 1000000;
        size_t digits = 0;
        for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]));
             ++pos, ++digits, scale /= 10) {
            if (scale > 0) fraction += DateTimeTicks{(text[pos] - '0') * scale};
        }
        if (digits == 0) return std::nullopt;
    }
    DateTime value =
        local_days{date} + hours{*hour} + minutes{*minute} + seconds{*second} + fraction;
    if (pos == text.size()) return value;

    // With a zone the text names one instant; show it in this device's zone.
    minutes offset{0};
    if (!expect(text, pos, 'Z')) {
        // text[pos] is in range because a text that ends here has already returned above. The sign
        // is noted before expect steps over it.
        bool negative = text[pos] == '-';
        if (!expect(text, pos, '+') && !expect(text, pos, '-')) return std::nullopt;
        auto offsetHours = readNumber(text, pos, 2);
        if (!offsetHours || !expect(text, pos, ':')) return std::nullopt;
        auto offsetMinutes = readNumber(text, pos, 2);
        if (!offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) return std::nullopt;
        offset = hours{*offsetHours} + minutes{*offsetMinutes};
        if (negative) offset = -offset;
    }
    if (pos != text.size()) return std::nullopt;
    // The offset is taken off to reach universal time: 20:15+02:00 is 18:15Z.
    DateTime local = UniversalToLocal(value - offset);
    if (local < MinDateTime) return std::nullopt;
    return local;
}

DateTime UniversalToLocal(DateTime universal) {
    // Only the zone lookup works in whole seconds; the fraction survives because the offset is
    // added to the full value.
    const sys_seconds moment{floor<seconds>(universal.time_since_epoch())};
    return universal + localOffsetAt(moment);
}

DateTime LocalNow() {
    const auto now = time_point_cast<DateTimeTicks>(system_clock::now());
    return UniversalToLocal(DateTime{now.time_since_epoch()});
}
