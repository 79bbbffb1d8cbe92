#pragma once
// The wall clock of the game's saved moments (daily reward, spin wheel, offers): local time,
// written as ISO 8601 local date and time ("2026-12-24T18:30:00") and read back the same way.
// Tests set the clock; the game reads the system's.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

class GameClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Now
    static TimePoint Now();                       // the set moment, else the system clock
    static TimePoint Today();                     // local midnight of Now()

    // Test control
    static void Set(TimePoint moment);            // stands still there until moved or released
    static void Advance(std::chrono::seconds by); // moves a set clock (sets it first when free)
    static void UseSystemClock();

    // Saved moments
    static std::string Format(TimePoint moment);                      // local, to the second
    static std::optional<TimePoint> Parse(std::string_view text);     // none when it is not a valid moment
    // Reads a saved moment; absent or unreadable gives `fallback` (unreadable logs once per key).
    static TimePoint Read(const std::string& key, TimePoint fallback);
    static void Write(const std::string& key, TimePoint moment);

    // Calendar
    static TimePoint LocalMidnight(TimePoint moment);
    static int CalendarDaysBetween(TimePoint from, TimePoint to);     // local dates, to minus from
    static TimePoint AddDays(TimePoint moment, int days);             // same local time, other day

private:
    static inline std::optional<TimePoint> set_;
};

}  // namespace tp
