/*
 * Pins down DateTime, TimeSpan and the clocks built on them. A DateTime is a count of ticks since
 * 0001-01-01 plus a kind and, for local dates, an offset in minutes; the tests go from calendar
 * parts to ticks, through ISO 8601 text, then through arithmetic, comparison and conversion
 * between offsets. ManualClock tests follow, then the Clock facade, which forwards to whichever
 * clock is in use, and last SystemClock under fixed time zones. Results outside the years 1 to
 * 9999 are expected to throw std::out_of_range, while the Try and Parse forms come back empty.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/time/clock.h"
#include "support/test_environment.h"

namespace engine {

// Readable failures; internal linkage keeps it out of other test files' way.
static void PrintTo(const DateTime& date, std::ostream* out) {
    *out << date.ToIso8601();
}

namespace {

// Ten million ticks, so a fraction of a second runs from 0 to 9'999'999 and kSecond itself is the
// first value out of range.
constexpr std::int64_t kSecond = DateTime::TicksPerSecond;

// One instant written both ways. dayOfWeek counts from Sunday as 0: 1970-01-01, a Thursday, is 4.
struct CivilCase {
    int year, month, day, hour, minute, second;
    std::int64_t ticksOfSecond;
    std::int64_t ticks;
    int dayOfWeek;
};

TEST(DateTimeCalendar, PartsAndTicksAgreeBothWays) {
    // The epoch stands twice, once through the constant and once as a literal, so a wrong constant
    // can't agree with itself. It is 719'162 days of 864'000'000'000 ticks. The first and last
    // moments of the calendar are in the table too.
    const CivilCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, 4},
        {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, 4},
        {2000, 2, 29, 12, 34, 56, 7'890'000, 630'874'244'967'890'000, 2},
        {9999, 12, 31, 23, 59, 59, 9'999'999, DateTime::MaxTicks, 5},
        {9999, 12, 31, 23, 59, 59, 0, 3'155'378'975'990'000'000, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        auto fromParts = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                             c.ticksOfSecond);
        EXPECT_EQ(fromParts.Ticks(), c.ticks);
        EXPECT_EQ(fromParts.Kind(), DateTimeKind::Unspecified);

        auto fromTicks = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(fromTicks.Year(), c.year);
        EXPECT_EQ(fromTicks.Month(), c.month);
        EXPECT_EQ(fromTicks.Day(), c.day);
        EXPECT_EQ(fromTicks.Hour(), c.hour);
        EXPECT_EQ(fromTicks.Minute(), c.minute);
        EXPECT_EQ(fromTicks.Second(), c.second);
        EXPECT_EQ(fromTicks.TicksOfSecond(), c.ticksOfSecond);
        // Milliseconds are cut, not rounded: 7'890'000 ticks give 789 and 9'999'999 give 999.
        EXPECT_EQ(fromTicks.Millisecond(), c.ticksOfSecond / DateTime::TicksPerMillisecond);
        EXPECT_EQ(fromTicks.DayOfWeek(), c.dayOfWeek);
    }
}

TEST(DateTimeCalendar, RefusesImpossibleParts) {
    struct Bad {
        int year, month, day, hour, minute, second;
        std::int64_t ticksOfSecond;
    };
    // Each row has one part out of range and the rest valid, so a failure points at one check.
    // 1900 is no leap year because it divides by 100 but not by 400, and second 60 is refused, so
    // leap seconds have no reading.
    const Bad cases[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},      {2024, 4, 31, 0, 0, 0, 0},
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},      {2024, 13, 1, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},       {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},      {2024, 1, 1, 0, 0, 0, -1},
        {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0, kSecond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute
                     << ":" << c.second << "." << c.ticksOfSecond);
        // Both forms get the same input, so the empty result and the exception can't drift apart.
        EXPECT_FALSE(DateTime::TryFromParts(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                            c.ticksOfSecond));
        EXPECT_THROW(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                         c.ticksOfSecond),
                     std::out_of_range);
    }
    // Guards against a check that refuses February 29 outright; 2000 is a leap year because it
    // divides by 400.
    EXPECT_TRUE(DateTime::TryFromParts(2000, 2, 29));
    EXPECT_TRUE(DateTime::TryFromParts(2024, 2, 29));
}

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 12), 31);
    // A month that doesn't exist has 0 days instead of throwing, so a comparison of a day from 1
    // up with this length fails by itself.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

TEST(DateTimeCalendar, FromTicksChecksRangeAndOffset) {
    // The range is 0 to MaxTicks with both ends included. MaxTicks + 1 still fits in 64 bits, so
    // the argument itself does not overflow.
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), std::out_of_range);
    // Offsets reach 14 hours either way: 841 minutes is refused, while -840 is kept.
    EXPECT_THROW(DateTime::FromTicks(0, DateTimeKind::Local, 14 * 60 + 1), std::out_of_range);
    EXPECT_THROW(DateTime::FromTicks(0, DateTimeKind::Local, -14 * 60 - 1), std::out_of_range);
    EXPECT_EQ(DateTime::FromTicks(0, DateTimeKind::Local, -14 * 60).OffsetMinutes(), -14 * 60);
    // Only a local date carries an offset.
    EXPECT_EQ(DateTime::FromTicks(0, DateTimeKind::Utc, 300).OffsetMinutes(), 0);
    EXPECT_EQ(DateTime::FromTicks(0, DateTimeKind::Unspecified, 300).OffsetMinutes(), 0);
}

TEST(DateTimeCalendar, DateAndTimeOfDayKeepTheLabel) {
    // AsLocal attaches the offset without moving the reading, so 07:08:09 stays 07:08:09, now at
    // -02:30.
    auto date = DateTime::FromParts(2024, 5, 6, 7, 8, 9, 123).AsLocal(-150);
    auto midnight = date.Date();
    EXPECT_EQ(midnight, DateTime::FromParts(2024, 5, 6).AsLocal(-150));
    // 7:08:09 is 25'689 seconds, which makes 256'890'000'123 ticks with the fraction.
    EXPECT_EQ(date.TimeOfDay().Ticks(), (7 * 3600 + 8 * 60 + 9) * kSecond + 123);
}

struct IsoCase {
    DateTime date;
    const char* text;
};

// Holds the date and the whole seconds fixed, so the cases differ in fraction, kind and offset.
class DateTimeIso : public testsupport::EnvironmentTest {
protected:
    static DateTime At(std::int64_t ticksOfSecond) {
        return DateTime::FromParts(2024, 5, 6, 7, 8, 9, ticksOfSecond);
    }
};

TEST_F(DateTimeIso, WritesAndReadsBackEveryForm) {
    // The fraction has up to seven digits, without its trailing zeros and without a point when it
    // is zero: 1'200 ticks are .0001200 and come out as .00012. The sign of an offset covers its
    // hours and minutes, so -570 is -09:30. A local date at offset 0 writes +00:00 and not Z;
    // otherwise its kind would be lost on the way back.
    const IsoCase cases[] = {
        {At(0), "2024-05-06T07:08:09"},
        {At(0).AsUtc(), "2024-05-06T07:08:09Z"},
        {At(0).AsLocal(0), "2024-05-06T07:08:09+00:00"},
        {At(1'234'567).AsLocal(330), "2024-05-06T07:08:09.1234567+05:30"},
        {At(5'000'000).AsLocal(-180), "2024-05-06T07:08:09.5-03:00"},
        {At(1).AsLocal(-570), "2024-05-06T07:08:09.0000001-09:30"},
        {At(1'200).AsUtc(), "2024-05-06T07:08:09.00012Z"},
        {At(9'999'999).AsLocal(14 * 60), "2024-05-06T07:08:09.9999999+14:00"},
        {DateTime(), "0001-01-01T00:00:00"},
        {DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc),
         "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.date.ToIso8601(), c.text);
        auto parsed = DateTime::ParseIso8601(c.text);
        // Ends the test here on a failed parse, before the empty result is dereferenced below.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, c.date);
        EXPECT_EQ(parsed->Kind(), c.date.Kind());
        EXPECT_EQ(parsed->OffsetMinutes(), c.date.OffsetMinutes());
    }
}

TEST_F(DateTimeIso, ReadsShortAndZeroFractions) {
    EXPECT_EQ(DateTime::ParseIso8601("2024-05-06T07:08:09.5"), At(5'000'000));
    // Short fractions are filled up with zeros on the right to seven digits: .050 becomes 0500000,
    // which is 500'000 ticks, not 50.
    EXPECT_EQ(DateTime::ParseIso8601("2024-05-06T07:08:09.050"), At(500'000));
    auto zero = DateTime::ParseIso8601("2024-05-06T07:08:09.0000000-01:00");
    ASSERT_TRUE(zero);
    // A zero fraction may be read but is not written, so text does not have to come back character
    // for character.
    EXPECT_EQ(zero->ToIso8601(), "2024-05-06T07:08:09-01:00");
}

TEST_F(DateTimeIso, RefusesMalformedText) {
    // Fields have a fixed width, T and Z are upper case, the fraction has one to seven digits, and
    // an offset needs both hours and minutes with a colon. Text that is well formed can still fail
    // on its values, such as February 30 or an offset of -14:01. The row with +-5:00 catches a
    // parser whose number reader takes a sign of its own.
    const char* cases[] = {
        "",
        "2024-05-06",
        "2024-05-06 07:08:09",
        "2024-5-06T07:08:09",
        "24-05-06T07:08:09",
        "2024-05-06T7:08:09",
        "2024-05-06T07:08",
        "2024-05-06T07:08:09.",
        "2024-05-06T07:08:09.12345678",
        "2024-05-06T07:08:09.12a",
        "2024-02-30T00:00:00",
        "2024-05-06T24:00:00",
        "2024-05-06T07:60:00",
        "2024-05-06T07:08:60",
        "0000-01-01T00:00:00",
        "2024-05-06T07:08:09+0530",
        "2024-05-06T07:08:09+05",
        "2024-05-06T07:08:09+15:00",
        "2024-05-06T07:08:09-14:01",
        "2024-05-06T07:08:09+05:60",
        "2024-05-06T07:08:09Zjunk",
        "2024-05-06T07:08:09+05:30junk",
        "2024-05-06T07:08:09 ",
        " 2024-05-06T07:08:09",
        "2024-05-06T07:08:09+-5:00",
        "2024-05-06T07:08:09z",
        "2024-05-06t07:08:09",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::ParseIso8601(text));
    }
}

TEST(DateTimeArithmetic, AddsAcrossCalendarBoundaries) {
    EXPECT_EQ(DateTime::FromParts(2024, 2, 28).AddDays(1), DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(DateTime::FromParts(2023, 2, 28).AddDays(1), DateTime::FromParts(2023, 3, 1));
    EXPECT_EQ(DateTime::FromParts(2000, 1, 1).AddSeconds(-1),
              DateTime::FromParts(1999, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).AddDays(0.5), DateTime::FromParts(2024, 1, 1, 12));
    // Fractions survive down to the tick: 1.5 ms is 15'000 ticks.
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).AddMilliseconds(1.5).Ticks() -
                  DateTime::FromParts(2024, 1, 1).Ticks(),
              15'000);
    // This is half a tick and comes out as one, so the conversion rounds instead of cutting.
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).AddSeconds(0.00000005).TicksOfSecond(), 1);
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).AddMinutes(90),
              DateTime::FromParts(2024, 1, 1, 1, 30));
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).AddHours(-1), DateTime::FromParts(2023, 12, 31, 23));
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).AddTicks(7).TicksOfSecond(), 7);
}

TEST(DateTimeArithmetic, KeepsKindAndOffset) {
    // Arithmetic moves the ticks and leaves the label alone: -420 is still -07:00 after two
    // additions.
    auto local = DateTime::FromParts(2024, 1, 1).AsLocal(-420).AddDays(3).AddSeconds(5);
    EXPECT_EQ(local.ToIso8601(), "2024-01-04T00:00:05-07:00");
    auto utc = DateTime::FromParts(2024, 1, 1).AsUtc().AddMilliseconds(250);
    EXPECT_EQ(utc.ToIso8601(), "2024-01-01T00:00:00.25Z");
}

TEST(DateTimeArithmetic, RefusesResultsOutsideTheCalendar) {
    auto last = DateTime::FromTicks(DateTime::MaxTicks);
    EXPECT_THROW(last.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime().AddTicks(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
    EXPECT_THROW(DateTime().AddTicks(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
    // A double this large has no defined conversion to a 64-bit integer, so the range has to be
    // checked before converting.
    EXPECT_THROW(DateTime().AddDays(1e300), std::out_of_range);
    // Here the tick count, about 3.46e18, does fit in 64 bits but lies past MaxTicks, about
    // 3.16e18; the calendar has some 3.65 million days.
    EXPECT_THROW(DateTime().AddDays(4'000'000), std::out_of_range);
    // NaN makes ordered comparisons false, so a check that asks only whether a value is too small
    // or too large would let it through.
    EXPECT_THROW(DateTime().AddSeconds(std::nan("")), std::out_of_range);
    // Landing exactly on the first tick is allowed.
    EXPECT_EQ(last.AddTicks(-DateTime::MaxTicks), DateTime());
}

TEST(DateTimeArithmetic, DifferenceComparesInstantsWhenBothCarryAnOffset) {
    struct Case {
        const char* later;
        const char* earlier;
        double seconds;
    };
    // Readings that both carry an offset are turned into instants first: 12:00 at +02:00 is
    // 10:00Z, so the first row gives 0. The last row ignores the -08:00 because the other side has
    // no offset to set against it.
    const Case cases[] = {
        {"2024-03-10T12:00:00+02:00", "2024-03-10T10:00:00Z", 0},
        {"2024-03-10T12:00:00+02:00", "2024-03-10T09:59:30Z", 30},
        // 01:00Z against 00:30Z, though the wall readings are the other way round.
        {"2024-03-10T20:00:00-05:00", "2024-03-11T01:30:00+01:00", 1800},
        {"2024-03-10T00:00:00.5Z", "2024-03-09T00:00:00Z", 86'400.5},
        // An unspecified reading has no instant: wall readings are compared.
        {"2024-03-10T12:00:00", "2024-03-10T11:00:00+02:00", 3600},
        {"2024-03-10T12:00:00-08:00", "2024-03-10T11:00:00", 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.later << " - " << c.earlier);
        auto later = *DateTime::ParseIso8601(c.later);
        auto earlier = *DateTime::ParseIso8601(c.earlier);
        EXPECT_DOUBLE_EQ((later - earlier).TotalSeconds(), c.seconds);
        // Swapping the operands must only change the sign.
        EXPECT_DOUBLE_EQ((earlier - later).TotalSeconds(), -c.seconds);
    }
}

TEST(DateTimeArithmetic, OrdersByInstantButEqualityIsExact) {
    auto local = *DateTime::ParseIso8601("2024-03-10T12:00:00+02:00");
    auto utc = *DateTime::ParseIso8601("2024-03-10T10:00:00Z");
    // Both are 10:00Z, so neither is less and each is <= the other, yet they are not equal because
    // kind and offset count for equality. Code that sorts dates must not take a tie for equality.
    EXPECT_FALSE(local < utc);
    EXPECT_FALSE(utc < local);
    EXPECT_TRUE(local <= utc && utc <= local);
    EXPECT_NE(local, utc);

    auto westEvening = *DateTime::ParseIso8601("2024-03-10T20:00:00-05:00");
    auto eastNight = *DateTime::ParseIso8601("2024-03-11T01:30:00+01:00");
    // The evening is 01:00Z and the night 00:30Z, so the reading with the earlier calendar day is
    // the later instant.
    EXPECT_GT(westEvening, eastNight);
    EXPECT_LT(DateTime::FromParts(2024, 1, 1), DateTime::FromParts(2024, 1, 1).AddTicks(1));
}

TEST(DateTimeArithmetic, ConvertsBetweenOffsets) {
    auto local = *DateTime::ParseIso8601("2024-01-01T02:00:00+05:30");
    // Taking 5:30 off 02:00 crosses into the previous year.
    EXPECT_EQ(local.ToUtc().ToIso8601(), "2023-12-31T20:30:00Z");
    EXPECT_EQ(local.ToOffset(-60).ToIso8601(), "2023-12-31T19:30:00-01:00");
    EXPECT_EQ(local.ToUtc().ToOffset(330), local);
    // An unspecified date is taken to be in UTC already, so its reading stays the same.
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).ToUtc().ToIso8601(), "2024-01-01T00:00:00Z");
    EXPECT_THROW(local.ToOffset(15 * 60), std::out_of_range);
    // The first instant of the calendar has no reading west of UTC.
    EXPECT_THROW(DateTime().AsUtc().ToOffset(-60), std::out_of_range);
}

TEST(TimeSpanTest, ConvertsUnits) {
    auto span = TimeSpan::FromDays(1.5);
    EXPECT_EQ(span.Ticks(), 36 * DateTime::TicksPerHour);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 36 * 60);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(-2.25).TotalMilliseconds(), -2250);
    EXPECT_EQ((TimeSpan::FromSeconds(1) + TimeSpan::FromSeconds(2)).Ticks(), 3 * kSecond);
    auto date = DateTime::FromParts(2024, 1, 1);
    // Works from left to right: one day on is January 2 at midnight, and one second back is
    // 23:59:59 on January 1.
    EXPECT_EQ(date + TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1),
              DateTime::FromParts(2024, 1, 1, 23, 59, 59));
}

TEST(ManualClockTest, StartsAtAFixedInstant) {
    ManualClock clock;
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2000-01-01T00:00:00Z");
    // Now() is a local date even at offset 0, hence +00:00 where UtcNow() writes Z.
    EXPECT_EQ(clock.Now().ToIso8601(), "2000-01-01T00:00:00+00:00");
}

TEST(ManualClockTest, LocalTimeCarriesItsOffset) {
    // A local date gives the clock both its instant and its offset.
    ManualClock clock(*DateTime::ParseIso8601("2024-06-01T09:15:00.25-04:00"));
    EXPECT_EQ(clock.Now().ToIso8601(), "2024-06-01T09:15:00.25-04:00");
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2024-06-01T13:15:00.25Z");
    EXPECT_EQ(clock.OffsetMinutes(), -240);

    // A UTC date moves the instant and keeps the clock's offset: midnight UTC reads as 20:00 the
    // day before at -04:00.
    clock.Set(*DateTime::ParseIso8601("2024-06-02T00:00:00Z"));
    EXPECT_EQ(clock.Now().ToIso8601(), "2024-06-01T20:00:00-04:00");

    // An unspecified date is read as local time at the current offset: 08:00 at -04:00 is 12:00Z.
    clock.Set(DateTime::FromParts(2024, 6, 3, 8));
    EXPECT_EQ(clock.Now().ToIso8601(), "2024-06-03T08:00:00-04:00");
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2024-06-03T12:00:00Z");

    // Changing the offset leaves the instant at 12:00Z and changes the local reading to 13:00.
    clock.SetOffsetMinutes(60);
    EXPECT_EQ(clock.Now().ToIso8601(), "2024-06-03T13:00:00+01:00");
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2024-06-03T12:00:00Z");
}

TEST(ManualClockTest, AdvancesTheInstant) {
    ManualClock clock(*DateTime::ParseIso8601("2024-12-31T23:59:30+09:00"));
    auto before = clock.Now();
    clock.AdvanceSeconds(90.5);
    EXPECT_EQ(clock.Now().ToIso8601(), "2025-01-01T00:01:00.5+09:00");
    EXPECT_DOUBLE_EQ((clock.Now() - before).TotalSeconds(), 90.5);
    // A negative span turns the clock back.
    clock.Advance(TimeSpan::FromDays(-1));
    EXPECT_EQ(clock.Now().ToIso8601(), "2024-12-31T00:01:00.5+09:00");
}

TEST(ManualClockTest, RefusesReadingsOutsideTheCalendarAndStaysPut) {
    ManualClock clock(DateTime::FromParts(9999, 12, 31, 23).AsLocal(0));
    // The clock stands one hour before the end of the calendar, so 3600 seconds would reach the
    // year 10000.
    EXPECT_THROW(clock.AdvanceSeconds(3600), std::out_of_range);
    // Adding this span to the current ticks would overflow 64 bits, so the sum can't be made first
    // and checked afterwards.
    EXPECT_THROW(clock.Advance(TimeSpan(std::numeric_limits<std::int64_t>::max())),
                 std::out_of_range);
    // The instant would be valid, but its local reading at +02:00 would be 01:00 in the year
    // 10000.
    EXPECT_THROW(clock.SetOffsetMinutes(120), std::out_of_range);
    EXPECT_THROW(clock.SetOffsetMinutes(15 * 60), std::out_of_range);
    // The first moment of the calendar at +01:00 is an instant one hour before the calendar
    // begins.
    EXPECT_THROW(clock.Set(DateTime().AsLocal(60)), std::out_of_range);
    // None of the refused calls changed the instant or the offset.
    EXPECT_EQ(clock.Now().ToIso8601(), "9999-12-31T23:00:00+00:00");
}

TEST(ClockFacade, DefaultsToTheSystemClockAndRestoresIt) {
    testsupport::TestEnvironment env;
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
    ManualClock outer(*DateTime::ParseIso8601("2024-01-01T00:00:00+01:00"));
    {
        ScopedClock useOuter(outer);
        EXPECT_EQ(Clock::Now(), outer.Now());
        EXPECT_EQ(Clock::UtcNow().ToIso8601(), "2023-12-31T23:00:00Z");
        ManualClock inner;
        {
            ScopedClock useInner(inner);
            // The inner guard puts back the clock it found, which is outer, not the system clock.
            EXPECT_EQ(&Clock::Current(), &inner);
        }
        EXPECT_EQ(&Clock::Current(), &outer);
        // The facade reads outer itself and not a copy, so the advance shows at once.
        outer.AdvanceSeconds(1);
        EXPECT_EQ(Clock::Now().ToIso8601(), "2024-01-01T00:00:01+01:00");
    }
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);

    // Use has no guard to restore the earlier clock. Null selects the system clock, and outer is
    // taken out this way before its lifetime ends.
    Clock::Use(&outer);
    EXPECT_EQ(&Clock::Current(), &outer);
    Clock::Use(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
}

// POSIX zone strings need no zone database, so these offsets are the same on every machine.
class SystemClockZone : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        // Copied into a string because the setenv calls below may invalidate the pointer from
        // getenv. An empty saved_ means TZ was not set, which differs from set to an empty string.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    // Puts TZ back or removes it, then calls tzset so that the C library's zone matches the
    // variable again for the tests that follow.
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Without tzset the C library may go on using the zone it read before.
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(SystemClockZone, LocalOffsetFollowsTheZone) {
    struct Case {
        const char* zone;
        int offsetMinutes;
    };
    // POSIX counts hours west of UTC as positive, the reverse of OffsetMinutes: EST5 is -300 and
    // 9:30 is -570. Zone names with digits or signs need the angle brackets.
    const Case cases[] = {
        {"UTC0", 0}, {"<+0530>-5:30", 330}, {"EST5", -300}, {"<-0930>9:30", -570}};
    SystemClock clock;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        UseZone(c.zone);
        auto now = clock.Now();
        auto utc = clock.UtcNow();
        EXPECT_EQ(now.Kind(), DateTimeKind::Local);
        EXPECT_EQ(now.OffsetMinutes(), c.offsetMinutes);
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        // Both readings name about the same instant; a wrong sign would be hours apart.
        EXPECT_LT(std::abs((utc - now).TotalSeconds()), 600);
        // Without its offset, now is compared as a wall reading. In EST5 the UTC reading is 18'000
        // seconds ahead, and adding -300 * 60 brings the sum near 0.
        EXPECT_LT(std::abs((utc - now.AsUnspecified()).TotalSeconds() + c.offsetMinutes * 60), 600);
    }
}

}  // namespace
}  // namespace engine
