#pragma once

#include <cstdint>
#include <mutex>

#include "engine/base/service_slot.h"
#include "engine/time/date_time.h"

namespace engine {

class SystemClock;

/// The wall clock and the local date. Game code reads it through `Clock` so tests can set it;
/// the slot serves the installed clock, else a `SystemClock`.
class IClock : public ServiceSlot<IClock, SystemClock> {
public:
    virtual ~IClock() = default;
    /// The local date and time, kind `Local`, with the UTC offset in force at that instant.
    virtual DateTime Now() const = 0;
    /// The same instant in UTC, kind `Utc`.
    virtual DateTime UtcNow() const = 0;
};

/// The machine's clock; the offset is the one the C library reports for the process's time zone
/// (TZ) at the current instant, rounded to whole minutes. Safe on any thread.
class SystemClock final : public IClock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

/// A clock that moves only when told. Starts at 2000-01-01T00:00:00+00:00. Safe on any thread.
class ManualClock final : public IClock {
public:
    ManualClock();
    /// `now` of kind Local sets the instant and the offset; Utc sets the instant and keeps the
    /// offset; Unspecified is read as a local reading at the current offset. Throws
    /// std::out_of_range when the UTC or the local reading would leave the calendar range.
    explicit ManualClock(const DateTime& now);

    DateTime Now() const override;
    DateTime UtcNow() const override;

    /// As the constructor.
    void Set(const DateTime& now);
    /// Keeps the instant and changes the offset (a time-zone or daylight-saving change). Throws
    /// std::out_of_range for an offset beyond ±14:00 or a reading outside the calendar.
    void SetOffsetMinutes(int offsetMinutes);
    int OffsetMinutes() const;

    /// Moves the instant on (or back, for a negative amount). Throws std::out_of_range when a
    /// reading would leave the calendar range; the clock is then unchanged.
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

private:
    mutable std::mutex mutex_;
    std::int64_t utcTicks_;
    int offsetMinutes_ = 0;
};

/// Another clock's reading moved on by an offset: the wall clock of the headless runner, which
/// an input file moves on while the application is away, so time passes for the stored profile
/// and not for the game. Starts with no offset. Safe on any thread.
class OffsetClock final : public IClock {
public:
    /// Reads `base` (not owned; it must outlive this clock), or the system clock when null.
    explicit OffsetClock(const IClock* base = nullptr);

    DateTime Now() const override;
    DateTime UtcNow() const override;

    /// Moves the offset on (or back, for a negative amount).
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }
    TimeSpan Offset() const;

private:
    const IClock& Base() const;

    const IClock* base_;
    SystemClock system_;
    mutable std::mutex mutex_;
    TimeSpan offset_;
};

/// The process-wide clock. Defaults to a `SystemClock`; tests install a `ManualClock`.
class Clock {
public:
    static DateTime Now() { return Current().Now(); }
    static DateTime UtcNow() { return Current().UtcNow(); }

    /// Makes `clock` current (nullptr: the system clock) and returns the one installed before.
    /// The clock is not owned; destroying it puts the system clock back. Switch clocks while no
    /// other thread reads them.
    static IClock* Use(IClock* clock) { return IClock::Use(clock); }
    static IClock& Current() { return IClock::Current(); }
};

/// Installs a clock for the lifetime of the scope and restores the previous one afterwards.
using ScopedClock = ScopedUse<IClock>;

}  // namespace engine
