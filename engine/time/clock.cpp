/*
 * Supplies the current time from the machine, from a hand-set value, or from another clock plus a
 * shift. Readings are built from UTC ticks, and the local form is derived from them with an offset
 * in minutes. The manual clock guards its instant and offset with one mutex and checks a new pair
 * before storing it. The shifted clock locks just its shift and leaves the reading to its base.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/base/service_slot_local.h"

template class engine::ServiceSlot<engine::IClock, engine::SystemClock>;

namespace engine {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::int64_t SystemUtcTicks() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Floor rounds towards the earlier tick, also for times before 1970, where a plain cast would
    // round towards zero.
    return DateTime::UnixEpochTicks + std::chrono::floor<Ticks>(sinceEpoch).count();
}

// No time-zone database in this standard library: the C library knows the zone.
int LocalOffsetMinutes(std::int64_t utcTicks) {
    std::time_t seconds =
        static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
    std::tm local{};
    // If the C library cannot convert the time, local time falls back to UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    // tm_gmtoff counts seconds east of UTC: 19800 gives 330 minutes.
    return static_cast<int>(std::lround(static_cast<double>(local.tm_gmtoff) / 60.0));
}

// Both readings of a manual clock must stay dates, so `Now` and `UtcNow` never throw.
void CheckReadings(std::int64_t utcTicks, int offsetMinutes) {
    std::int64_t local = utcTicks + offsetMinutes * DateTime::TicksPerMinute;
    // The offset alone can push a reading out: tick 0 is a valid instant, but at -60 minutes its
    // local reading is negative.
    if (utcTicks < 0 || utcTicks > DateTime::MaxTicks || local < 0 || local > DateTime::MaxTicks)
        throw std::out_of_range("ManualClock: reading outside the calendar range");
}

// 30 years of 365 days plus 7 leap days make the 10,957 days from 1970 to 2000.
constexpr std::int64_t kManualStart = DateTime::UnixEpochTicks + 10'957 * DateTime::TicksPerDay;

}  // namespace

DateTime SystemClock::Now() const {
    // The system clock is read once, so the offset belongs to the very instant returned.
    std::int64_t utc = SystemUtcTicks();
    int offset = LocalOffsetMinutes(utc);
    return DateTime::FromTicks(utc, DateTimeKind::Utc).ToOffset(offset);
}

DateTime SystemClock::UtcNow() const {
    return DateTime::FromTicks(SystemUtcTicks(), DateTimeKind::Utc);
}

ManualClock::ManualClock() : utcTicks_(kManualStart) {}

ManualClock::ManualClock(const DateTime& now) : utcTicks_(kManualStart) {
    // The offset is still 0 here, so an Unspecified `now` is taken as UTC.
    Set(now);
}

DateTime ManualClock::Now() const {
    std::lock_guard lock(mutex_);
    return DateTime::FromTicks(utcTicks_, DateTimeKind::Utc).ToOffset(offsetMinutes_);
}

DateTime ManualClock::UtcNow() const {
    std::lock_guard lock(mutex_);
    return DateTime::FromTicks(utcTicks_, DateTimeKind::Utc);
}

void ManualClock::Set(const DateTime& now) {
    std::lock_guard lock(mutex_);
    int offset = now.Kind() == DateTimeKind::Local ? now.OffsetMinutes() : offsetMinutes_;
    // At an offset of 120, an Unspecified 12:00 is stored as 10:00 UTC.
    std::int64_t utc = now.Kind() == DateTimeKind::Unspecified
                           ? now.Ticks() - offset * DateTime::TicksPerMinute
                           : now.UtcTicks();
    // Checked before either field changes, so a throw leaves the clock as it was.
    CheckReadings(utc, offset);
    utcTicks_ = utc;
    offsetMinutes_ = offset;
}

void ManualClock::SetOffsetMinutes(int offsetMinutes) {
    if (offsetMinutes < -DateTime::MaxOffsetMinutes || offsetMinutes > DateTime::MaxOffsetMinutes)
        throw std::out_of_range("ManualClock: UTC offset beyond 14 hours");
    std::lock_guard lock(mutex_);
    CheckReadings(utcTicks_, offsetMinutes);
    offsetMinutes_ = offsetMinutes;
}

int ManualClock::OffsetMinutes() const {
    std::lock_guard lock(mutex_);
    return offsetMinutes_;
}

void ManualClock::Advance(TimeSpan span) {
    std::lock_guard lock(mutex_);
    std::int64_t utc;
    // Signed overflow would be undefined, so the sum goes to a local variable and is tested before
    // use.
    if (__builtin_add_overflow(utcTicks_, span.Ticks(), &utc))
        throw std::out_of_range("ManualClock: reading outside the calendar range");
    CheckReadings(utc, offsetMinutes_);
    utcTicks_ = utc;
}

OffsetClock::OffsetClock(const IClock* base) : base_(base) {}

const IClock& OffsetClock::Base() const {
    return base_ ? *base_ : static_cast<const IClock&>(system_);
}

DateTime OffsetClock::Now() const {
    // The sum keeps the kind and UTC offset of the base reading.
    return Base().Now() + Offset();
}

DateTime OffsetClock::UtcNow() const {
    return Base().UtcNow() + Offset();
}

void OffsetClock::Advance(TimeSpan span) {
    std::lock_guard lock(mutex_);
    offset_ = offset_ + span;
}

TimeSpan OffsetClock::Offset() const {
    std::lock_guard lock(mutex_);
    return offset_;
}

}  // namespace engine
