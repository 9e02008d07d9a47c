/*
 * Converts between calendar fields and a single count of seconds from 0001-01-01. FromCalendar
 * folds its fields into that count, and the getters work them out again on each call, the date
 * through Civil and the time through SecondOfDay. Both directions count years from 1 March and
 * round divisions down, so dates before the start of the count convert by the same formulas.
 */
#include "platform/core/DateTime.h"

namespace rf {
namespace {

constexpr int64_t secondsPerDay = 86400;

/// Days from 0001-01-01 to a date, counting in 400-year eras that begin on 1 March, so leap days fall last.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // January and February count as the last months of the year before.
    year -= month <= 2;
    // Division truncates towards zero, so negative years are shifted first: year -1 gives -400 /
    // 400 = era -1, not 0.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April
    // (m = 1), 61 for May (m = 2).
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 306;  // 0000-03-01 to 0001-01-01 is 306 days.
}

// Rounds down where / would round towards zero: -1 by 86400 gives -1, while exact quotients stay
// as they are.
int64_t FloorDivide(int64_t value, int64_t by) {
    return value / by - (value % by != 0 && (value < 0) != (by < 0));
}

}  // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second) {
    // Months carry into years first, so that 2017-13-01 is 2018-01-01.
    const int64_t months = int64_t{year} * 12 + month - 1;
    // 2017-13 is 24216 months, which splits into year 2018 and month 1. The day is added as a
    // plain count from the first of the month, so day 0 is the last day of the month before.
    const int64_t days = DaysFromCivil(FloorDivide(months, 12), months - FloorDivide(months, 12) * 12 + 1, 1) + day - 1;
    return FromSeconds(days * secondsPerDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second);
}

DateTime DateTime::FromSeconds(int64_t seconds) {
    DateTime time;
    time._seconds = seconds;
    return time;
}

DateTime::Calendar DateTime::Civil() const {
    const int64_t days = FloorDivide(_seconds, secondsPerDay) + 306;
    const int64_t era = FloorDivide(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460, the first leap day of an era,
    // becomes 1459 and stays in year 3; undivided by this correction it would land in year 4.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysFromCivil: day 30 gives 152 / 153 = 0, 31 March, and day 31
    // gives 157 / 153 = 1, 1 April.
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

int64_t DateTime::SecondOfDay() const {
    // Stays within 0 to 86399 even for a negative count: -1 gives 86399, the last second of the
    // day before.
    return _seconds - FloorDivide(_seconds, secondsPerDay) * secondsPerDay;
}

int DateTime::Year() const {
    return Civil().year;
}
int DateTime::Month() const {
    return Civil().month;
}
int DateTime::Day() const {
    return Civil().day;
}
int DateTime::Hour() const {
    return static_cast<int>(SecondOfDay() / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>(SecondOfDay() / 60 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(SecondOfDay() % 60);
}

DateTime DateTime::Date() const {
    return FromSeconds(_seconds - SecondOfDay());
}

}  // namespace rf
