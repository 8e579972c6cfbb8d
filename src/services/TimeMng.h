#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "state/DateTime.h"

// A clock that does not trust the device: the time server's answer plus the real time since it
// came, the device clock until one came. Also keeps the settings record's day mark.
class TimeMng : public platform::Behaviour {
public:
    static TimeMng* Instance() { return _instance; }
    // The device's local wall time; tests put a clock of their own here.
    static inline std::function<DateTime()> LocalClock = LocalNow;
    static void UseDeviceClock() { LocalClock = LocalNow; }

    static constexpr float Timeout = 5;
    // A reply is a number of seconds; anything longer is not one.
    static constexpr std::size_t MaxBody = 64;

    DateTime NetTimeNow;
    double baseRealTime = 0;
    bool SyncComplete = false;
    bool Sync() const { return sync_; }

    TimeMng();
    ~TimeMng() override;

    // One request to the time server, when one is set; returns at once.
    void StartTimeSync();
    void TimeSynComplete(bool secc, DateTime time);
    DateTime Now() const;
    // Moves GameData's day mark to now once a whole day has passed since it was set.
    void IsNewDay();
    // "Tue, 15 Nov 1994 08:12:31 GMT", or "Tue Nov 15 08:12:31 +08:00 1994" (any GMT in it
    // ignored), as local time; MinDateTime (logged) when the text is neither.
    static DateTime GMT2Local(const std::string& gmt);
    // The reply body as a time: Unix seconds in decimal, blanks around them allowed.
    static std::optional<DateTime> ParseUnixSeconds(const std::string& body);

    // The day mark is set at start-up, whether or not a game is ever opened.
    void onStart() override {
        IsNewDay();
        StartTimeSync();
    }

private:
    bool sync_ = false;
    static inline TimeMng* _instance = nullptr;
};
