/*
 * Keeps a clock based on a time server's answer and turns date texts into DateTime values.
 * StartTimeSync sends the request; its callback notes the real time and calls TimeSynComplete,
 * after which Now adds the real time elapsed since then. Until a sync succeeds, Now returns
 * LocalClock. The date parsers report bad text by throwing, and GMT2Local turns that into a log
 * line and MinDateTime, while ParseUnixSeconds returns an empty optional.
 */
#include "services/TimeMng.h"

#include <array>
#include <cctype>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/base/NetworkSettings.h"
#include "platform/net/HttpGet.h"
#include "state/GameData.h"

using namespace std::chrono;

namespace {

// 1970-01-01, the Unix epoch, is where DateTime counts from.
constexpr DateTime UnixEpoch{};
// The last moment a DateTime holds: 9999-12-31 23:59:59.
constexpr int64_t MaxUnixSeconds = 253402300799;
constexpr int64_t MinUnixSeconds = -62135596800;  // 0001-01-01

// Text of blanks alone ends with first equal to last and gives an empty string. The casts are
// needed because isspace is undefined for negative char values.
std::string Trim(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// Without an app the result is always 0.
double RealTime() {
    platform::App* app = platform::App::current();
    return app ? app->time().realtimeSinceStartup() : 0.0;
}

// The match is exact and case-sensitive: "Nov" gives 11, "nov" throws.
int MonthNumber(const std::string& name) {
    static constexpr std::array<const char*, 12> names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i) + 1;
    throw std::invalid_argument("\"" + name + "\" is no month name");
}

// The whole text has to be the number: "08" gives 8, while "8x", an empty text or a value outside
// low to high throws.
int Number(const std::string& text, int low, int high, const char* what) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw std::invalid_argument("\"" + text + "\" is no " + what);
    return value;
}

// "HH:mm:ss" after the date, as universal time less `offset`.
DateTime Compose(int y, int m, int d, const std::string& clock, const std::string& dayName,
                 minutes offset) {
    year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // The callers only limit the day to 1 to 31, so a date such as 30 February is caught here.
    if (!date.ok()) throw std::invalid_argument("no such date");
    if (clock.size() != 8 || clock[2] != ':' || clock[5] != ':')
        throw std::invalid_argument("\"" + clock + "\" is no time of day");
    static constexpr std::array<const char*, 7> days = {"Sun", "Mon", "Tue", "Wed",
                                                        "Thu", "Fri", "Sat"};
    // c_encoding counts from Sunday as 0, so the table must start with "Sun". 15 November 1994
    // gives 2, "Tue".
    if (dayName != days[weekday{sys_days{date}}.c_encoding()])
        throw std::invalid_argument("the day of the week is not that of the date");
    const DateTime local = DateTime{local_days{date}.time_since_epoch()} +
                           hours{Number(clock.substr(0, 2), 0, 23, "hour")} +
                           minutes{Number(clock.substr(3, 2), 0, 59, "minute")} +
                           seconds{Number(clock.substr(6, 2), 0, 59, "second")};
    // A zone ahead of universal time is subtracted: 08:12:31 at +08:00 becomes 00:12:31. The day
    // name was checked against the date as written, before this shift can change the day.
    return local - offset;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Extraction skips runs of blanks, so the gap left by an erased "GMT" makes no empty word.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// "ddd MMM dd HH:mm:ss zzz yyyy", zzz as +08:00.
DateTime ParseOffsetForm(const std::string& text) {
    const std::vector<std::string> w = Words(text);
    if (w.size() != 6) throw std::invalid_argument("not of the form ddd MMM dd HH:mm:ss zzz yyyy");
    const std::string& zone = w[4];
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':')
        throw std::invalid_argument("\"" + zone + "\" is no zone offset");
    minutes offset = hours{Number(zone.substr(1, 2), 0, 14, "zone hour")} +
                     minutes{Number(zone.substr(4, 2), 0, 59, "zone minute")};
    // The sign covers hours and minutes together: "-05:30" is -330 minutes.
    if (zone[0] == '-') offset = -offset;
    return Compose(Number(w[5], 1, 9999, "year"), MonthNumber(w[1]), Number(w[2], 1, 31, "day"),
                   w[3], w[0], offset);
}

// "ddd, dd MMM yyyy HH:mm:ss 'GMT'".
DateTime ParseHttpForm(const std::string& text) {
    const std::vector<std::string> w = Words(text);
    // The length and comma checks on the first word come before substr cuts "Tue," down to "Tue"
    // below.
    if (w.size() != 6 || w[0].size() != 4 || w[0][3] != ',' || w[5] != "GMT")
        throw std::invalid_argument("not of the form ddd, dd MMM yyyy HH:mm:ss GMT");
    return Compose(Number(w[3], 1, 9999, "year"), MonthNumber(w[2]), Number(w[1], 1, 31, "day"),
                   w[4], w[0].substr(0, 3), minutes{0});
}

}  // namespace

TimeMng::TimeMng() : NetTimeNow(LocalClock()) {
    _instance = this;
}

TimeMng::~TimeMng() {
    if (_instance == this) _instance = nullptr;
}

void TimeMng::StartTimeSync() {
    const std::optional<std::string> server =
        platform::networkAddress("CHESS_TIME_SERVER", "TimeServer");
    // This path never reaches TimeSynComplete, so SyncComplete stays false.
    if (!server) {
        platform::Log::info("TimeMng: no time server set; the device clock is used");
        return;
    }
    platform::Log::info("TimeMng: asking " + *server + "/time");
    platform::httpGet(*server + "/time", Timeout, MaxBody, [](const platform::HttpResult& reply) {
        // The reply may come after the object is gone, so the callback looks the instance up
        // instead of capturing it.
        TimeMng* self = TimeMng::Instance();
        if (!self) return;
        std::optional<DateTime> time;
        if (reply.ok) time = ParseUnixSeconds(reply.body);
        if (time) {
            // Now measures from this moment, so it has to be taken together with the time that
            // arrived.
            self->baseRealTime = RealTime();
            self->TimeSynComplete(true, *time);
            return;
        }
        platform::Log::warning("TimeMng: no time from the server (" +
                               (reply.ok ? "the reply is no number of seconds" : reply.error) +
                               "); the device clock is used");
        self->TimeSynComplete(
            false,
            DateTime{time_point_cast<DateTimeTicks>(system_clock::now()).time_since_epoch()});
    });
}

// "0" gives the epoch itself and "12.5" nothing. Numbers too large for 64 bits fail in from_chars,
// and the range check refuses those a DateTime cannot hold.
std::optional<DateTime> TimeMng::ParseUnixSeconds(const std::string& body) {
    const std::string digits = Trim(body);
    int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        value < MinUnixSeconds || value > MaxUnixSeconds)
        return std::nullopt;
    return UnixEpoch + seconds{value};
}

// SyncComplete says that an attempt has ended, sync_ that it succeeded. After a failure the time
// passed in is ignored.
void TimeMng::TimeSynComplete(bool secc, DateTime time) {
    SyncComplete = true;
    if (!secc) return;
    sync_ = true;
    NetTimeNow = time;
    platform::Log::info("TimeMng: server time " + FormatXmlDateTime(time));
}

DateTime TimeMng::Now() const {
    if (!sync_) return LocalClock();
    const double elapsed = RealTime() - baseRealTime;
    const auto step = duration_cast<DateTimeTicks>(duration<double>(elapsed));
    const DateTime now = NetTimeNow + step;
    // A sum outside the range of DateTime is dropped in favour of the device clock.
    if (now < MinDateTime || now > UnixEpoch + seconds{MaxUnixSeconds}) return LocalClock();
    return now;
}

void TimeMng::IsNewDay() {
    GameData& data = GameData::Instance();
    const DateTime now = LocalClock();
    // This counts 24 hours, not calendar days: a mark set at 20:00 stays put at 19:00 the next day
    // and moves from 20:00 on. A clock set back gives a negative difference and leaves the mark
    // alone.
    if (now - data.OpenDateTime >= hours{24}) data.OpenDateTime = now;
}

DateTime TimeMng::GMT2Local(const std::string& gmt) {
    try {
        if (gmt.find("+0") != std::string::npos) {
            platform::Log::info("m1");
            std::string text = gmt;
            // With every "GMT" erased, "GMT+08:00" becomes "+08:00", the six characters
            // ParseOffsetForm requires.
            for (size_t at; (at = text.find("GMT")) != std::string::npos;) text.erase(at, 3);
            return UniversalToLocal(ParseOffsetForm(text));
        }
        std::string upper = gmt;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.find("GMT") != std::string::npos) return UniversalToLocal(ParseHttpForm(gmt));
        // Text without either mark is tried as an XML date, and its result is returned without the
        // UniversalToLocal step of the other two forms.
        if (std::optional<DateTime> general = ParseXmlDateTime(gmt)) return *general;
        throw std::invalid_argument("\"" + gmt + "\" is no date");
    } catch (const std::exception& e) {
        platform::Log::error(std::string("GMT2Local: ") + e.what());
        return MinDateTime;
    }
}
