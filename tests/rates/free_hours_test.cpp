/*
 * Checks reading free-hour windows from text and asking whether an hour of a weekday or of a date
 * is free. Weekdays run from 1 for Sunday to 7 for Saturday, as kSunday to kSaturday show.
 * ParseFreeHours returns either the hours or a message, and each test checks which one it got
 * before reading it.
 */
#include "rates/free_hours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

constexpr int kSunday = 1, kMonday = 2, kFriday = 6, kSaturday = 7;

// The free hours of one weekday as "0-5,23" style text, for readable failures.
std::string HoursOf(const FreeHours& free, int weekday) {
    // Consecutive free hours collapse into ranges: free 5 and 8 give "5,8", all day gives "0-23".
    std::string text;
    for (int h = 0; h < 24; ++h) {
        if (!free.Free(weekday, h)) continue;
        int last = h;
        while (last < 23 && free.Free(weekday, last + 1)) ++last;
        if (!text.empty()) text += ",";
        text += last == h ? std::to_string(h) : std::to_string(h) + "-" + std::to_string(last);
        // Skips past the run just written; the loop's ++h then moves to the hour after it.
        h = last;
    }
    return text;
}

TEST(FreeHours, WindowsGiveTheirHours) {
    struct Case {
        std::string text;
        int weekday;
        std::string hours;
    };
    // The end hour is exclusive (0:00-6:00 gives 0-5), 24:00 ends a day, an en dash works as a
    // hyphen, and an end at or before the start runs into the next weekday. An equal start and end
    // gives the whole day. Blanks and an empty last segment after a semicolon are ignored, and
    // empty text frees nothing.
    const std::vector<Case> cases = {
        {"Все дни 0:00-6:00", kMonday, "0-5"},
        {"Все дни 0:00-6:00", kSunday, "0-5"},
        {"Все дни 1:00\u20137:00", kSaturday, "1-6"},
        {"Выходные дни 0:00-24:00", kSaturday, "0-23"},
        {"Выходные дни 0:00-24:00", kSunday, "0-23"},
        {"Выходные дни 0:00-24:00", kFriday, ""},
        {"Будние дни 9:00-10:00", kFriday, "9"},
        {"Будние дни 9:00-10:00", kSaturday, ""},
        // A night reaches into the day after, as a night rate does.
        {"Пятница 23:00-7:00", kFriday, "23"},
        {"Пятница 23:00-7:00", kSaturday, "0-6"},
        {"Пятница 23:00-7:00", kMonday, ""},
        {"Воскресенье 22:00-2:00", kMonday, "0-1"},
        {"Среда 0:00-0:00", 4, "0-23"},
        {" Понедельник 5:00 - 6:00 ; Понедельник 8:00-9:00; ", kMonday, "5,8"},
        {"", kMonday, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseFreeHours(c.text);
        ASSERT_TRUE(std::holds_alternative<FreeHours>(parsed)) << c.text;
        EXPECT_EQ(HoursOf(std::get<FreeHours>(parsed), c.weekday), c.hours)
            << c.text << " on weekday " << c.weekday;
    }
}

TEST(FreeHours, WhatCannotBeReadIsToldWithTheWindow) {
    struct Case {
        std::string text, told;
    };
    // Minutes other than zero, hours past 24 (and 24 as a start), times without minutes and a
    // single time are refused. So is an unknown day word, even after a good window, which makes
    // the whole text fail.
    const std::vector<Case> cases = {
        {"Все дни 0:30-6:00", "только целые часы"},
        {"Все дни 0:00-6:15", "только целые часы"},
        {"Все дни 0:00-25:00", "время не понято"},
        {"Все дни 24:00-6:00", "время не понято"},
        {"Все дни 0-6", "время не понято"},
        {"Все дни 6:00", "время не понято"},
        {"Всегда 0:00-6:00", "день не понят"},
        {"Все дни 0:00-6:00; Будни 1:00-2:00", "день не понят"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseFreeHours(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        const std::string& message = std::get<std::string>(parsed);
        EXPECT_NE(message.find(c.told), std::string::npos) << message;
        // Every message also holds a double quote, with which the failing window is given.
        EXPECT_NE(message.find('"'), std::string::npos) << message;
    }
}

TEST(FreeHours, WeekdaysOfDates) {
    // 2026-12-14 being Monday makes the 19th a Saturday and the 18th a Friday for the date checks
    // below; 2024-02-29 is weekday 5.
    EXPECT_EQ(WeekdayOf({2026, 12, 14}), kMonday);
    EXPECT_EQ(WeekdayOf({2024, 2, 29}), 5);
    EXPECT_EQ(WeekdayOf({2027, 1, 3}), kSunday);
    FreeHours free = std::get<FreeHours>(ParseFreeHours("Выходные дни 0:00-24:00"));
    EXPECT_TRUE(free.Free(CalendarDay{2026, 12, 19}, 12));
    EXPECT_FALSE(free.Free(CalendarDay{2026, 12, 18}, 12));
    EXPECT_TRUE(free.Any());
    // A default FreeHours frees no hour.
    EXPECT_FALSE(FreeHours{}.Any());
}

}  // namespace
}  // namespace kestrova
