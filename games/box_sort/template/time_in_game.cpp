/*
 * Fills, compares and subtracts calendar records. The differences chain from years down to seconds
 * on the nominal calendar, while the two counts up to now use real dates through the engine's
 * date-time and clock. Because the fields may form no date, conversions go through TryFromParts
 * and fall back to 0 or to the current time.
 */
#include "games/box_sort/template/time_in_game.h"

#include <optional>

#include <fmt/format.h>

#include "engine/time/clock.h"

namespace game_template {

namespace {

std::optional<engine::DateTime> Midnight(const TimeInGame& t) {
    return engine::DateTime::TryFromParts(t.Year, t.Month, t.Day);
}

// The local time now as a wall-clock reading, to subtract a reading of no zone from it.
engine::DateTime LocalNow() {
    return engine::Clock::Now().AsUnspecified();
}

}  // namespace

void TimeInGame::SetTime(const engine::DateTime& time) {
    Day = time.Day();
    Month = time.Month();
    Year = time.Year();
    Minutes = time.Minute();
    Hours = time.Hour();
    Second = time.Second();
}

void TimeInGame::SetTime(int day, int month, int year, int minutes, int hours, int second) {
    Day = day;
    Month = month;
    Year = year;
    Minutes = minutes;
    Hours = hours;
    Second = second;
}

std::int64_t TimeInGame::GetYear(const TimeInGame& c1, const TimeInGame& c2) {
    // Widened before subtracting, so that even extreme 32-bit years cannot overflow.
    return std::int64_t{c2.Year} - c1.Year;
}
std::int64_t TimeInGame::GetMonth(const TimeInGame& c1, const TimeInGame& c2) {
    return GetYear(c1, c2) * 12 + c2.Month - c1.Month;
}
std::int64_t TimeInGame::GetDay(const TimeInGame& c1, const TimeInGame& c2) {
    // From 31 January to 1 March this gives 2 * 30 + 1 - 31 = 30, whatever the year.
    return GetMonth(c1, c2) * 30 + c2.Day - c1.Day;
}
std::int64_t TimeInGame::GetHours(const TimeInGame& c1, const TimeInGame& c2) {
    // A negative hour difference is made up by the day term: 23:00 to 01:00 the next day gives 24
    // + 1 - 23 = 2.
    return GetDay(c1, c2) * 24 + c2.Hours - c1.Hours;
}
std::int64_t TimeInGame::GetMinutes(const TimeInGame& c1, const TimeInGame& c2) {
    return GetHours(c1, c2) * 60 + c2.Minutes - c1.Minutes;
}
std::int64_t TimeInGame::GetSecond(const TimeInGame& c1, const TimeInGame& c2) {
    return GetMinutes(c1, c2) * 60 + c2.Second - c1.Second;
}

bool TimeInGame::IsSameDay(const engine::DateTime& time) const {
    return Day == time.Day() && Month == time.Month() && Year == time.Year();
}

float TimeInGame::CountDays() const {
    // The stored time of day plays no part: a record of yesterday 18:00 read today at 06:00 counts
    // 1.25 days, not 0.5. A future day gives a negative count.
    const std::optional<engine::DateTime> midnight = Midnight(*this);
    if (!midnight) return 0;
    return static_cast<float>((LocalNow() - *midnight).TotalDays());
}

float TimeInGame::CountMinutes() const {
    const std::optional<engine::DateTime> midnight = Midnight(*this);
    if (!midnight) return 0;
    return static_cast<float>((LocalNow() - *midnight).TotalMinutes());
}

int TimeInGame::CompareTo(const TimeInGame& other) const {
    // Most significant field first, because the first difference decides the result.
    const std::int32_t mine[] = {Year, Month, Day, Hours, Minutes, Second};
    const std::int32_t theirs[] = {other.Year,  other.Month,   other.Day,
                                   other.Hours, other.Minutes, other.Second};
    for (int i = 0; i < 6; ++i)
        if (mine[i] != theirs[i]) return mine[i] < theirs[i] ? -1 : 1;
    return 0;
}

engine::DateTime TimeInGame::DateTime() const {
    if (std::optional<engine::DateTime> t =
            engine::DateTime::TryFromParts(Year, Month, Day, Hours, Minutes, Second))
        return *t;
    return engine::Clock::Now();
}

std::string TimeInGame::ToString() const {
    return fmt::format("{}/{}/{}", Day, Month, Year);
}

}  // namespace game_template
