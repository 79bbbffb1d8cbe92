/*
 * Converts between moments and local calendar fields, and builds the text form, midnight and day
 * arithmetic on that. Two helpers do the conversion, one for each direction, so the time zone of
 * the process decides the results. A moment fixed by Set or Advance sits in one static optional
 * and replaces the system clock for Now and Today until it is released. Read and Write keep
 * moments in the saved settings as the text that Format makes and Parse accepts.
 */
#include "game/core/GameClock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/store/SavedSettings.h"

namespace tp {
namespace {

std::tm LocalFields(GameClock::TimePoint moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm fields{};
    // localtime_r fills the caller's struct, where plain localtime would hand out a buffer shared
    // by the whole process.
    localtime_r(&t, &fields);
    return fields;
}

// Local fields back to a moment; none when the fields name no real moment (31 February, 25:00).
std::optional<GameClock::TimePoint> FromLocalFields(int year, int month, int day, int hour, int minute, int second) {
    // The ranges are checked first because mktime normalises instead of refusing: 10:75 would
    // become 11:15 on the same day, which the day and month check further down cannot notice.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || year < 1900 || year > 9999)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value leaves it to mktime to find out whether summer time applies on that date.
    fields.tm_isdst = -1;
    const std::time_t t = std::mktime(&fields);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime rolls impossible dates over into the next month; such a text was not a date.
    if (fields.tm_mday != day || fields.tm_mon != month - 1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

// Puts the local date on a plain day count, so that subtracting two of them gives whole calendar
// days even where a local day lasts 23 or 25 hours.
std::chrono::sys_days LocalDate(GameClock::TimePoint moment) {
    const std::tm f = LocalFields(moment);
    return std::chrono::sys_days{std::chrono::year{f.tm_year + 1900} / std::chrono::month{static_cast<unsigned>(f.tm_mon + 1)} /
                                 std::chrono::day{static_cast<unsigned>(f.tm_mday)}};
}

}  // namespace

GameClock::TimePoint GameClock::Now() { return set_ ? *set_ : std::chrono::system_clock::now(); }

GameClock::TimePoint GameClock::Today() { return LocalMidnight(Now()); }

void GameClock::Set(TimePoint moment) { set_ = moment; }

// Now() gives the set moment or, when the clock is free, the system's; storing the sum leaves the
// clock set in both cases.
void GameClock::Advance(std::chrono::seconds by) { set_ = Now() + by; }

void GameClock::UseSystemClock() { set_.reset(); }

std::string GameClock::Format(TimePoint moment) {
    const std::tm f = LocalFields(moment);
    // Every field is clamped to its width, so the text is always exactly 19 characters.
    const auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    char text[64] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", clamp(f.tm_year + 1900, 0, 9999),
                  clamp(f.tm_mon + 1, 1, 12), clamp(f.tm_mday, 1, 31), clamp(f.tm_hour, 0, 23), clamp(f.tm_min, 0, 59),
                  clamp(f.tm_sec, 0, 59));
    return text;
}

std::optional<GameClock::TimePoint> GameClock::Parse(std::string_view text) {
    // Exactly "YYYY-MM-DDTHH:MM:SS" (a space for the T is taken too) or a bare "YYYY-MM-DD".
    const auto digits = [&](size_t from, size_t count, int& out) {
        if (from + count > text.size()) return false;
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length picks the form: 10 characters for a bare date, whose time stays 00:00:00, or 19
    // for date and time. Checking it first also keeps the fixed indexes below inside the text.
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    if (!digits(0, 4, year) || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' || !digits(8, 2, day))
        return std::nullopt;
    if (text.size() == 19) {
        if ((text[10] != 'T' && text[10] != ' ') || !digits(11, 2, hour) || text[13] != ':' || !digits(14, 2, minute) ||
            text[16] != ':' || !digits(17, 2, second))
            return std::nullopt;
    }
    // Well-formed digits can still name no day: "2026-02-31" passes the checks above, but mktime
    // turns it into 3 March and the helper returns none.
    return FromLocalFields(year, month, day, hour, minute, second);
}

GameClock::TimePoint GameClock::Read(const std::string& key, TimePoint fallback) {
    SavedSettings& store = SavedSettings::Get();
    if (!store.HasKey(key)) return fallback;
    const std::string text = store.GetString(key, "");
    // An unreadable text is left in the store as it is; only the returned value falls back.
    if (const std::optional<TimePoint> moment = Parse(text)) return *moment;
    if (Log::FirstTime("GameClock.unreadable." + key))
        Log::Warn("saved moment \"", key, "\" reads \"", text, "\", which is no date; taken as absent");
    return fallback;
}

void GameClock::Write(const std::string& key, TimePoint moment) { SavedSettings::Get().SetString(key, Format(moment)); }

GameClock::TimePoint GameClock::LocalMidnight(TimePoint moment) {
    const std::tm f = LocalFields(moment);
    // The conversion refuses years outside 1900 to 9999; such a moment comes back unchanged.
    if (const auto midnight = FromLocalFields(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, 0, 0, 0)) return *midnight;
    return moment;
}

// Counts date changes, not elapsed time: from 23:59 to 00:01 the next day is 1, though only two
// minutes pass. The result is negative when `to` falls on an earlier date.
int GameClock::CalendarDaysBetween(TimePoint from, TimePoint to) {
    return static_cast<int>((LocalDate(to) - LocalDate(from)).count());
}

// Shifts the date and keeps the clock time, so across a summer time change the real distance is
// not a multiple of 24 hours. The day count carries over month ends (30 January plus 3 days is 2
// February), and negative days go back.
GameClock::TimePoint GameClock::AddDays(TimePoint moment, int days) {
    const std::tm f = LocalFields(moment);
    const std::chrono::year_month_day date{LocalDate(moment) + std::chrono::days{days}};
    if (const auto shifted = FromLocalFields(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                                             static_cast<int>(static_cast<unsigned>(date.day())), f.tm_hour, f.tm_min, f.tm_sec))
        return *shifted;
    // Reached only when the shifted fields name no moment the conversion accepts; plain 24-hour
    // steps are used then.
    return moment + std::chrono::hours(24 * days);
}

}  // namespace tp
