/*
 * Implements calendar dates and time lengths on a single 64-bit tick count. Calendar parts are
 * converted to a day number plus time of day on the way in, and derived again by division when
 * asked for. Factories and arithmetic keep the count between 0 and MaxTicks, which the division
 * and remainder code relies on. Conversions between offsets go through the UTC ticks, and text
 * parsing reuses the same part checks as construction, reporting bad input as an empty result
 * instead of an exception.
 */
#include "engine/time/date_time.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day zero of the tick count. The chrono calendar counts from 1970, so day numbers here are
// differences from this date.
constexpr sys_days kFirstDay = sys_days{std::chrono::year{1} / 1 / 1};

// Integer division drops the time of day, leaving whole days since the first day. This needs a
// tick count that is not negative.
year_month_day Civil(std::int64_t ticks) {
    return year_month_day{kFirstDay + days{ticks / DateTime::TicksPerDay}};
}

bool ValidOffset(int offsetMinutes) {
    return offsetMinutes >= -DateTime::MaxOffsetMinutes &&
           offsetMinutes <= DateTime::MaxOffsetMinutes;
}

// Rounds `amount * scale` to ticks, refusing what no date could absorb.
std::int64_t ScaledTicks(double amount, double scale) {
    // Adding 1.5 seconds gives 1.5 * 10,000,000 = 15,000,000 ticks.
    double ticks = std::round(amount * scale);
    constexpr double kLimit = static_cast<double>(DateTime::MaxTicks) + 1.0;
    // NaN compares false with both limits, hence the separate finite test. The limits lie well
    // inside the 64-bit range, so the cast below is defined; AddTicks then makes the exact check
    // against the date itself.
    if (!std::isfinite(ticks) || ticks > kLimit || ticks < -kLimit)
        throw std::out_of_range("DateTime: added amount is outside the calendar range");
    return static_cast<std::int64_t>(ticks);
}

// Fills from the right and pads with zeros: 7 at width 2 becomes "07". The value must not be
// negative, the width must not exceed the 8-byte buffer, and digits beyond the width are dropped.
void AppendDigits(std::string& out, int value, int width) {
    char buffer[8];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(width));
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int width, int& value) {
    // `pos` moves on success alone. After a failure `value` may hold a partial number, so callers
    // must not use it.
    if (pos + static_cast<std::size_t>(width) > text.size()) return false;
    value = 0;
    for (int i = 0; i < width; ++i) {
        char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(width);
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// Halves round away from zero, for negative lengths too. 0.25 seconds gives 2,500,000 ticks.
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * DateTime::TicksPerSecond)));
}

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(days * DateTime::TicksPerDay)));
}

double TimeSpan::TotalMilliseconds() const {
    // Converting before dividing keeps the fraction: 15,000 ticks are 1.5 milliseconds.
    return static_cast<double>(ticks_) / DateTime::TicksPerMillisecond;
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) / DateTime::TicksPerSecond;
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) / DateTime::TicksPerMinute;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) / DateTime::TicksPerHour;
}
double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) / DateTime::TicksPerDay;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind, int offsetMinutes) {
    if (ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("DateTime: ticks outside the calendar range");
    // Cleared before the check below, so a stray offset passed with Utc or Unspecified is ignored
    // and does not throw.
    if (kind != DateTimeKind::Local) offsetMinutes = 0;
    if (!ValidOffset(offsetMinutes))
        throw std::out_of_range("DateTime: UTC offset beyond 14 hours");
    DateTime result;
    result.ticks_ = ticks;
    result.kind_ = kind;
    result.offsetMinutes_ = offsetMinutes;
    return result;
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute,
                                               int second, std::int64_t ticksOfSecond) {
    // Year and month are settled first, because the day limit on the next line depends on them: 29
    // February passes in 2024 and fails in 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (ticksOfSecond < 0 || ticksOfSecond >= TicksPerSecond) return std::nullopt;
    auto date = sys_days{std::chrono::year{year} / month / day};
    std::int64_t dayNumber = (date - kFirstDay).count();
    DateTime result;
    // The tick constants are 64-bit, so the products do not overflow int. The largest accepted
    // parts add up to exactly MaxTicks, so no further range check is needed. The kind stays
    // Unspecified.
    result.ticks_ = dayNumber * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                    second * TicksPerSecond + ticksOfSecond;
    return result;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             std::int64_t ticksOfSecond) {
    auto result = TryFromParts(year, month, day, hour, minute, second, ticksOfSecond);
    if (!result) throw std::out_of_range("DateTime: a calendar part is out of range");
    return *result;
}

bool DateTime::IsLeapYear(int year) {
    return std::chrono::year{year}.is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    auto last = std::chrono::year{year} / month / std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateTime::Year() const {
    return static_cast<int>(Civil(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day()));
}
int DateTime::Hour() const {
    // The remainder removes the larger units before the division: 13:45 is 49,500 seconds into the
    // day, giving hour 13, and the 2,700 seconds left in that hour give minute 45.
    return static_cast<int>(ticks_ % TicksPerDay / TicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ % TicksPerHour / TicksPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ % TicksPerMinute / TicksPerSecond);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ % TicksPerSecond / TicksPerMillisecond);
}

// Day 0 gives (0 + 1) % 7 = 1, Monday. 1970-01-01 is day 719,162 and gives 4, Thursday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    DateTime result = *this;
    result.ticks_ -= ticks_ % TicksPerDay;
    return result;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares the amount with the room left on either side instead of adding first, since the sum
    // itself could overflow.
    if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_))
        throw std::out_of_range("DateTime: result outside the calendar range");
    DateTime result = *this;
    result.ticks_ += ticks;
    return result;
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(ScaledTicks(milliseconds, TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(ScaledTicks(seconds, TicksPerSecond));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(ScaledTicks(minutes, TicksPerMinute));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(ScaledTicks(hours, TicksPerHour));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(ScaledTicks(days, TicksPerDay));
}

DateTime DateTime::ToUtc() const {
    // FromTicks throws if the instant lies outside the calendar: midnight on 0001-01-01 at +02:00
    // is two hours before tick 0.
    return FromTicks(UtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::ToOffset(int offsetMinutes) const {
    // Checked ahead of the conversion so that a bad offset is reported as such and not as ticks
    // out of range.
    if (!ValidOffset(offsetMinutes))
        throw std::out_of_range("DateTime: UTC offset beyond 14 hours");
    // 10:00 UTC at an offset of 120 becomes a local 12:00.
    return FromTicks(UtcTicks() + offsetMinutes * TicksPerMinute, DateTimeKind::Local,
                     offsetMinutes);
}

std::string DateTime::ToIso8601() const {
    auto ymd = Civil(ticks_);
    std::string out;
    // The longest form has 27 characters up to the seventh fraction digit, plus 6 for the offset.
    out.reserve(33);
    AppendDigits(out, static_cast<int>(ymd.year()), 4);
    out += '-';
    AppendDigits(out, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
    out += '-';
    AppendDigits(out, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
    out += 'T';
    AppendDigits(out, Hour(), 2);
    out += ':';
    AppendDigits(out, Minute(), 2);
    out += ':';
    AppendDigits(out, Second(), 2);
    if (auto fraction = static_cast<int>(TicksOfSecond()); fraction != 0) {
        int digits = 7;
        // Trailing zeros go while the width shrinks with them, so leading zeros survive: 50,000
        // ticks become 5 at width 3, written ".005". The loop ends because the fraction is not
        // zero.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        out += '.';
        AppendDigits(out, fraction, digits);
    }
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        int offset = offsetMinutes_;
        out += offset < 0 ? '-' : '+';
        // The sign is already written, and AppendDigits needs positive numbers: -90 comes out as
        // "-01:30".
        if (offset < 0) offset = -offset;
        AppendDigits(out, offset / 60, 2);
        out += ':';
        AppendDigits(out, offset % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    // The chain stops at the first mismatch, so past this point all six parts are set. Widths are
    // fixed: "2024-1-05" is refused.
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, month) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, minute) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, second))
        return std::nullopt;

    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is refused, not rounded away.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales to ticks: ".25" reads as 25 with 2 digits, and five more factors of ten make
        // 2,500,000.
        for (; digits < 7; ++digits) fraction *= 10;
    }

    // Digits alone prove little: hour 24 or 30 February gets this far and is turned down here.
    auto parts = TryFromParts(year, month, day, hour, minute, second, fraction);
    if (!parts) return std::nullopt;

    // Text without a zone suffix stays Unspecified.
    if (pos == text.size()) return parts;
    if (text[pos] == 'Z') {
        if (pos + 1 != text.size()) return std::nullopt;
        return parts->AsUtc();
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offsetHours, offsetMinutes;
    if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, offsetMinutes) || pos != text.size())
        return std::nullopt;
    if (offsetMinutes > 59) return std::nullopt;
    // The sign covers hours and minutes together, so "-01:30" is -90 and "-00:30" is -30.
    int offset = sign * (offsetHours * 60 + offsetMinutes);
    // Tested here because AsLocal would throw for such an offset, while parsing promises an empty
    // result.
    if (!ValidOffset(offset)) return std::nullopt;
    return parts->AsLocal(offset);
}

TimeSpan DateTime::operator-(const DateTime& earlier) const {
    bool instants =
        kind_ != DateTimeKind::Unspecified && earlier.kind_ != DateTimeKind::Unspecified;
    // 12:00 at +02:00 minus 10:00 UTC is zero. If either side is Unspecified, the same readings
    // differ by two hours. Raw UTC ticks are used, so dates at the ends of the calendar do not
    // throw.
    return instants ? TimeSpan(UtcTicks() - earlier.UtcTicks()) : TimeSpan(ticks_ - earlier.ticks_);
}

std::weak_ordering DateTime::operator<=>(const DateTime& other) const {
    // Built on the subtraction, so ordering follows the same choice between instants and
    // wall-clock readings. The result is weak because dates that compare as equivalent here can
    // still differ under `==`.
    return (*this - other).Ticks() <=> 0;
}

}  // namespace engine
