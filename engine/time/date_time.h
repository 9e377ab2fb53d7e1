#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// How a date reading is to be understood: a wall-clock reading of no stated zone, a UTC reading,
/// or a local reading that carries the UTC offset in force when it was taken.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A signed length of time counted in 100 ns ticks.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    /// Rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return ticks_; }
    double TotalMilliseconds() const;
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

/// A date and time of day: 100 ns ticks since 0001-01-01T00:00:00 in the proleptic Gregorian
/// calendar (years 1 to 9999), a kind, and for `Local` the UTC offset in minutes that applied.
/// A value type; every operation is pure and may run on any thread.
///
/// `==` compares the stored value exactly (ticks, kind and offset). Ordering and subtraction
/// compare instants when both dates carry an offset (`Utc` or `Local`) and wall-clock readings
/// otherwise, so one instant read in two offsets is neither less nor greater, yet not `==`.
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    /// 9999-12-31T23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    /// 1970-01-01T00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;
    /// Offsets beyond ±14:00 are refused, as no zone uses them.
    static constexpr int MaxOffsetMinutes = 14 * 60;

    /// 0001-01-01T00:00:00, unspecified.
    constexpr DateTime() = default;

    /// Throws std::out_of_range for ticks outside [0, MaxTicks] or an offset beyond ±14:00. The
    /// offset is kept for `Local` only; the other kinds store 0.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified,
                              int offsetMinutes = 0);

    /// An unspecified date from calendar parts; `ticksOfSecond` is the fraction of the second
    /// (0 to 9'999'999). Label it with `AsLocal`/`AsUtc`. Throws std::out_of_range for a part
    /// outside its range (30 February, hour 24, year 0).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, std::int64_t ticksOfSecond = 0);
    /// As `FromParts`, empty instead of throwing.
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour = 0,
                                                int minute = 0, int second = 0,
                                                std::int64_t ticksOfSecond = 0);

    static bool IsLeapYear(int year);
    /// 0 for a month outside 1 to 12.
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    /// Minutes east of UTC for `Local`; 0 for the other kinds.
    int OffsetMinutes() const { return offsetMinutes_; }
    /// Ticks of the instant on the UTC time line (an unspecified date counts as UTC). May fall
    /// outside [0, MaxTicks] for a local date near the ends of the range.
    std::int64_t UtcTicks() const { return ticks_ - offsetMinutes_ * TicksPerMinute; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// The fraction of the second in ticks, 0 to 9'999'999.
    std::int64_t TicksOfSecond() const { return ticks_ % TicksPerSecond; }
    /// 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;
    /// Midnight of the same day, same kind and offset.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TicksPerDay); }

    /// Each keeps the kind and offset. Fractional amounts are rounded to the nearest tick.
    /// Throws std::out_of_range when the result leaves the calendar range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    /// The same wall-clock reading with another label (no conversion).
    DateTime AsLocal(int offsetMinutes) const {
        return FromTicks(ticks_, DateTimeKind::Local, offsetMinutes);
    }
    DateTime AsUtc() const { return FromTicks(ticks_, DateTimeKind::Utc); }
    DateTime AsUnspecified() const { return FromTicks(ticks_); }
    /// The same instant read in UTC, or as a local date at `offsetMinutes`. An unspecified date
    /// counts as UTC. Throw std::out_of_range when the reading leaves the calendar range.
    DateTime ToUtc() const;
    DateTime ToOffset(int offsetMinutes) const;

    /// "yyyy-MM-ddTHH:mm:ss", then "." and up to seven fraction digits without trailing zeros
    /// (nothing when the fraction is zero), then "+hh:mm"/"-hh:mm" for Local, "Z" for Utc.
    std::string ToIso8601() const;
    /// Reads what `ToIso8601` writes: a fraction of 1 to 7 digits and an optional "Z" or
    /// "±hh:mm" (which makes a Local date). Empty for any other text or an impossible date.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    /// Instants when both carry an offset, wall-clock readings otherwise.
    TimeSpan operator-(const DateTime& earlier) const;

    bool operator==(const DateTime&) const = default;
    std::weak_ordering operator<=>(const DateTime& other) const;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    int offsetMinutes_ = 0;
};

}  // namespace engine
