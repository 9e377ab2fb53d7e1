#pragma once

#include <cstdint>
#include <string>

#include "engine/time/date_time.h"

namespace game_template {

/// A calendar record of six plain fields with differences in whole units on a calendar of 12
/// months of 30 days. No range is enforced on the fields.
class TimeInGame {
public:
    std::int32_t Day = 31;
    std::int32_t Month = 12;
    std::int32_t Year = 9999;
    std::int32_t Minutes = 59;
    std::int32_t Hours = 23;
    std::int32_t Second = 59;

    /// The latest representable date-time, 31/12/9999 23:59:59.
    TimeInGame() = default;
    explicit TimeInGame(const engine::DateTime& time) { SetTime(time); }
    TimeInGame(int year, int month, int day, int hours, int minutes, int second)
        : Day(day), Month(month), Year(year), Minutes(minutes), Hours(hours), Second(second) {}
    virtual ~TimeInGame() = default;

    void SetTime(const engine::DateTime& time);
    /// Note the order: day, month, year, minutes, hours, second.
    void SetTime(int day, int month, int year, int minutes, int hours, int second);

    // The difference from c1 to c2, each built on the one before; 64-bit, so even the whole
    // span from year 1 to the default record is exact.
    static std::int64_t GetYear(const TimeInGame& c1, const TimeInGame& c2);
    static std::int64_t GetMonth(const TimeInGame& c1, const TimeInGame& c2);
    static std::int64_t GetDay(const TimeInGame& c1, const TimeInGame& c2);
    static std::int64_t GetHours(const TimeInGame& c1, const TimeInGame& c2);
    static std::int64_t GetMinutes(const TimeInGame& c1, const TimeInGame& c2);
    static std::int64_t GetSecond(const TimeInGame& c1, const TimeInGame& c2);

    /// Same day, month and year as `time`.
    bool IsSameDay(const engine::DateTime& time) const;
    /// The local time now minus midnight of the stored day, in days or minutes; 0 when the
    /// stored day does not exist.
    float CountDays() const;
    float CountMinutes() const;
    /// Field by field from the year down to the second: negative, 0 or positive.
    virtual int CompareTo(const TimeInGame& other) const;
    /// The stored date-time, or the local time now when the fields do not form one.
    engine::DateTime DateTime() const;
    /// "day/month/year" without leading zeros.
    virtual std::string ToString() const;
};

}  // namespace game_template
