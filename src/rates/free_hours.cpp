/*
 * Reads the free-hours text into a weekly bitmap and answers whether an hour is free. FreeHours
 * keeps one 32-bit mask per weekday, indexed 1 to 7, with bit h standing for hour h.
 * ParseFreeHours splits the text on ';', matches each window's day selector against kDayTexts,
 * reads two whole-hour times, and Marks every hour of each weekday the selector stands for.
 * FreeHoursOf turns a parse error into an empty set. WeekdayOf maps calendar days into the same
 * 1-to-7 numbering that Free expects.
 */
#include "rates/free_hours.h"

#include <chrono>
#include <vector>

#include "base/words.h"
#include "rates/rate_table.h"

namespace kestrova {

namespace {

// The weekdays (1 = Sunday ... 7 = Saturday) each of kDayTexts stands for.
std::vector<int> WeekdaysOf(std::size_t selector) {
    // Selectors 0 to 5 map to weekdays 2 to 7 (selector 3 gives {5}). Selector 6 gives Sunday, 7
    // gives 2 to 6, and 8 gives 7 and 1. Any other selector gives all seven days.
    if (selector <= 5) return {static_cast<int>(selector) + 2};  // Monday .. Saturday
    if (selector == 6) return {1};
    if (selector == 7) return {2, 3, 4, 5, 6};
    if (selector == 8) return {7, 1};
    return {1, 2, 3, 4, 5, 6, 7};
}

// Only spaces are trimmed; tabs stay, and a time with a tab does not parse.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// "H:00" or "HH:00", 0..24 (24 only where `end`), as the hour; -1 otherwise, -2 for a time with
// minutes.
int ReadHour(std::string_view text, bool end) {
    // The colon must be at index 1 or 2, followed by exactly two characters, all digits. "6:00"
    // gives 6; "24:00" gives 24 only for an end. "6:30" gives -2, while "25:00", "24:30" and "6:0"
    // give -1.
    const std::size_t colon = text.find(':');
    if (colon != 1 && colon != 2) return -1;
    if (text.size() != colon + 3) return -1;
    int hour = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        hour = hour * 10 + (text[i] - '0');
    }
    for (std::size_t i = colon + 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return -1;
    const int minutes = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    if (hour > (end ? 24 : 23) || minutes > 59 || (hour == 24 && minutes != 0)) return -1;
    return minutes != 0 ? -2 : hour;
}

std::string Problem(const char* source, std::string_view window) {
    // Fills the %1 of the translated message with the window as the user typed it.
    return Filled(Word("FreeHours", source), {std::string(window)});
}

}  // namespace

bool FreeHours::Free(int weekday, int hour) const {
    if (weekday < 1 || weekday > 7 || hour < 0 || hour > 23) return false;
    // An out-of-range weekday or hour is reported as not free instead of reading outside the
    // array.
    return (hours_[static_cast<std::size_t>(weekday)] >> hour & 1U) != 0;
}

bool FreeHours::Free(const CalendarDay& day, int hour) const {
    return Free(WeekdayOf(day), hour);
}

bool FreeHours::Any() const {
    // True as soon as any weekday has any bit set.
    for (const std::uint32_t day : hours_)
        if (day != 0) return true;
    return false;
}

void FreeHours::Mark(int weekday, int hour) {
    // An out-of-range weekday or hour is ignored; it can neither touch the unused slot 0 nor shift
    // by 24 or more.
    if (weekday < 1 || weekday > 7 || hour < 0 || hour > 23) return;
    hours_[static_cast<std::size_t>(weekday)] |= 1U << hour;
}

int WeekdayOf(const CalendarDay& day) {
    using namespace std::chrono;
    const sys_days days{year{day.year} / month{static_cast<unsigned>(day.month)} /
                        std::chrono::day{static_cast<unsigned>(day.day)}};
    // c_encoding counts 0 for Sunday, so adding 1 gives 1 for Sunday through 7 for Saturday, as
    // Free expects.
    return static_cast<int>(weekday{days}.c_encoding()) + 1;
}

std::variant<FreeHours, std::string> ParseFreeHours(std::string_view text) {
    FreeHours free;
    // Empty windows are skipped, so a trailing "; " or a doubled ';' causes no error.
    while (!Trimmed(text).empty()) {
        const std::size_t semicolon = text.find(';');
        const std::string_view window = Trimmed(text.substr(0, semicolon));
        text =
            semicolon == std::string_view::npos ? std::string_view{} : text.substr(semicolon + 1);
        if (window.empty()) continue;
        std::size_t selector = std::size(kDayTexts);
        std::string_view times;
        // Every day text is tried without stopping, so when several match, the last one in
        // kDayTexts wins. The day text must be followed by a space and something more.
        for (std::size_t i = 0; i < std::size(kDayTexts); ++i) {
            const std::string_view day = kDayTexts[i];
            if (window.substr(0, day.size()) == day && window.size() > day.size() &&
                window[day.size()] == ' ') {
                selector = i;
                times = Trimmed(window.substr(day.size()));
            }
        }
        // No day text matched, so the index still equals the count of day texts.
        if (selector == std::size(kDayTexts))
            return Problem(QT_TRANSLATE_NOOP("FreeHours",
                                             "Бесплатные часы \"%1\": день не понят. Начните с "
                                             "дня недели, «Будние дни», «Выходные дни» или «Все "
                                             "дни»."),
                           window);
        std::size_t dash = times.find('-');
        std::size_t dashLength = 1;
        // If there is an en dash, it is used instead of any hyphen; dashLength becomes its UTF-8
        // byte count, so the end time starts right after it.
        if (const std::size_t enDash = times.find("\u2013"); enDash != std::string_view::npos) {
            dash = enDash;
            dashLength = std::string_view("\u2013").size();
        }
        const int start =
            dash == std::string_view::npos ? -1 : ReadHour(Trimmed(times.substr(0, dash)), false);
        const int end = dash == std::string_view::npos
                            ? -1
                            : ReadHour(Trimmed(times.substr(dash + dashLength)), true);
        // Minutes are reported before other errors, so "6:30-7:00" gets the whole-hours message
        // rather than the general one.
        if (start == -2 || end == -2)
            return Problem(QT_TRANSLATE_NOOP("FreeHours",
                                             "Бесплатные часы \"%1\": только целые часы, "
                                             "например 0:00-6:00."),
                           window);
        if (start < 0 || end < 0)
            return Problem(QT_TRANSLATE_NOOP("FreeHours",
                                             "Бесплатные часы \"%1\": время не понято. Введите "
                                             "начало и конец, например 0:00-6:00."),
                           window);
        for (const int weekday : WeekdaysOf(selector)) {
            // "0:00-6:00" marks hours 0 to 5. "22:00-6:00" marks 22 and 23, plus 0 to 5 of the
            // next day. A start equal to its end marks a full 24 hours across the two days.
            if (end > start) {
                for (int h = start; h < end; ++h) free.Mark(weekday, h);
            } else {
                // A night: into the day after.
                for (int h = start; h < 24; ++h) free.Mark(weekday, h);
                // weekday % 7 + 1 wraps Saturday (7) to Sunday (1); every other day just moves on
                // by one.
                for (int h = 0; h < end; ++h) free.Mark(weekday % 7 + 1, h);
            }
        }
    }
    return free;
}

FreeHours FreeHoursOf(std::string_view text) {
    auto parsed = ParseFreeHours(text);
    // Any parse error gives a default FreeHours, which has no free hours.
    if (FreeHours* free = std::get_if<FreeHours>(&parsed)) return *free;
    return {};
}

}  // namespace kestrova
