#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A wall-clock date and time without a zone, to 100 ns, from the year 1 on.
using DateTimeTicks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
using DateTime = std::chrono::local_time<DateTimeTicks>;

// 0001-01-01 00:00:00, the value of a date never set.
inline constexpr DateTime MinDateTime{
    std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1}};

// XML Schema dateTime without a zone: 2026-12-23T20:15:07, with the fraction of a second only
// when there is one (2026-12-23T20:15:07.25).
std::string FormatXmlDateTime(DateTime value);
// Any XML Schema dateTime; one with a zone (Z, +02:00) is turned into this device's wall time.
std::optional<DateTime> ParseXmlDateTime(std::string_view text);

// A universal time (held in a DateTime) as this device's wall time, and the wall time now.
DateTime UniversalToLocal(DateTime universal);
DateTime LocalNow();
