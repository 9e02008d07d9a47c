/*
 * Checks calendar arithmetic by building times from fields, shifting them, and comparing the
 * fields read back. The matcher takes its expectation as a plain `Calendar`, so a table of cases
 * can run through one loop.
 */
#include <gmock/gmock.h>

#include "platform/core/DateTime.h"

namespace rf {
namespace {

struct Calendar {
    int year, month, day, hour, minute;
};

Calendar Fields(const DateTime& time) {
    return {time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute()};
}

// Compares down to the minute; seconds are left out and are checked separately below.
MATCHER_P(IsCalendar, expected, "") {
    const Calendar got = Fields(arg);
    return got.year == expected.year && got.month == expected.month && got.day == expected.day &&
           got.hour == expected.hour && got.minute == expected.minute;
}

TEST(DateTime, CarriesOverDaysMonthsAndLeapYears) {
    struct Case {
        DateTime time;
        Calendar expected;
    };
    // The year 2000 is divisible by 400 and has a 29 February, while 1900 is divisible by 100 only
    // and goes straight to 1 March. Month 13 carries over into January of the next year.
    const Case cases[] = {
        {DateTime::FromCalendar(2017, 3, 20, 6, 0).AddHours(-7), {2017, 3, 19, 23, 0}},
        {DateTime::FromCalendar(2017, 3, 20, 1, 25).AddHours(-7), {2017, 3, 19, 18, 25}},
        {DateTime::FromCalendar(2000, 2, 28, 12, 0).AddHours(24), {2000, 2, 29, 12, 0}},
        {DateTime::FromCalendar(1900, 2, 28, 12, 0).AddHours(24), {1900, 3, 1, 12, 0}},
        {DateTime::FromCalendar(2016, 12, 31, 23, 59).AddSeconds(60), {2017, 1, 1, 0, 0}},
        {DateTime::FromCalendar(2017, 13, 1), {2018, 1, 1, 0, 0}},
        {DateTime::FromCalendar(1, 1, 1), {1, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected.year) + "-" + std::to_string(c.expected.month));
        EXPECT_THAT(c.time, IsCalendar(c.expected));
    }
    // `Date` drops the time of day.
    EXPECT_EQ(DateTime::FromCalendar(2017, 3, 20, 7, 45, 12).Date(), DateTime::FromCalendar(2017, 3, 20));
    EXPECT_EQ(DateTime::FromCalendar(2017, 3, 20, 7, 45, 12).Second(), 12);
    EXPECT_LT(DateTime::FromCalendar(2017, 3, 19, 23), DateTime::FromCalendar(2017, 3, 20));
}

}  // namespace
}  // namespace rf
