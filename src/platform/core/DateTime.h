#pragma once

#include <compare>
#include <cstdint>

namespace rf {

/// A date and time of day on the Gregorian calendar, to the second, without a zone: the game keeps UTC.
class DateTime {
public:
    /// 0001-01-01 00:00:00.
    DateTime() = default;

    /// Fields out of their ranges carry over, as in 2017-03-20 -7:00 = 2017-03-19 17:00.
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const;
    int Month() const;  ///< 1 to 12.
    int Day() const;    ///< 1 to 31.
    int Hour() const;
    int Minute() const;
    int Second() const;

    /// The same day at midnight.
    DateTime Date() const;
    DateTime AddSeconds(int64_t seconds) const { return FromSeconds(_seconds + seconds); }
    DateTime AddHours(int hours) const { return AddSeconds(int64_t{hours} * 3600); }

    auto operator<=>(const DateTime&) const = default;

private:
    struct Calendar {
        int year, month, day;
    };

    static DateTime FromSeconds(int64_t seconds);
    Calendar Civil() const;
    int64_t SecondOfDay() const;

    int64_t _seconds = 0;  ///< Since 0001-01-01 00:00:00.
};

}  // namespace rf
