/*
 * Turns a PeriodFigures into its report forms: lines of text for a period, lines for one day with
 * a row per hour of use, and one JSON object. The text forms take the decimal separator and the
 * money unit from the caller and leave out any day or hour whose seconds, bytes and money are all
 * zero. The JSON always writes numbers with a point, money to at most six decimals, and lists
 * every day and every hour it is given, zero or not.
 */
#include "ledger/period_report.h"

#include <charconv>

#include "base/number_format.h"
#include "base/words.h"
#include "ledger/calendar.h"
#include "meter/value_format.h"

namespace kestrova {

namespace {

// Zero-padded day, month and year: 5 March 2026 gives "05.03.2026".
std::string Dotted(const CalendarDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day.day, day.month, day.year);
    return text;
}

// Money to six decimals: the ledger's files and the running program's sums, added in another
// order, agree to far below that.
std::string JsonMoney(double value) {
    // Trailing zeros and then a bare point are dropped, so 1.500000 gives "1.5" and 2.000000 gives
    // "2"; a tiny negative sum such as -0.0000001 formats as "-0.000000", which shrinks to "-0"
    // and is written as "0".
    std::string text = FormatFixed(value, 6, '.');
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// A negative count of seconds is shown as zero.
std::string Seconds(std::int64_t seconds) {
    return FormatDuration(static_cast<std::uint32_t>(seconds < 0 ? 0 : seconds));
}

// "В т. ч. в бесплатные часы: …" where the free hours hold traffic.
std::string FreeLine(const PeriodFigures& figures, char separator) {
    // An empty string when no bytes fell in free hours, so the report then has no such line, not
    // even an empty one.
    if (figures.freeBytes == 0) return {};
    return Filled(Word("Report", "В т. ч. в бесплатные часы: %1 (не в счёт трафика по тарифу)\n"),
                  {FormatSize(figures.freeBytes, separator)});
}

}  // namespace

// No line end: PeriodReportText adds its own, and the tray and floating window place it after
// their lines.
std::string ProjectionLine(const PeriodFigures& figures, char separator, const std::string& unit) {
    return Filled(Word("Report", "Прогноз за период: %1"),
                  {FormatFixed(figures.projectedMoney, 2, separator) + unit});
}

std::string PeriodReportText(const PeriodFigures& figures, char separator, const std::string& unit,
                             const std::string& afterProjection) {
    std::string text =
        Filled(Word("Report",
                    "Период: %1 - %2\nВремя: %3\nПолучено: %4\n"
                    "Отправлено: %5\nСтоимость: %6\n"),
               {Dotted(figures.first), Dotted(figures.last), Seconds(figures.seconds),
                FormatSize(figures.bytesIn, separator), FormatSize(figures.bytesOut, separator),
                FormatFixed(figures.money, 2, separator) + unit});
    text += FreeLine(figures, separator);
    // daysInPeriod is handed to Word as the count for %n, while elapsedDays fills %2: 13 of a
    // 31-day period gives "(13 из 31 дн.)".
    text += Filled(
        Word("Report", "В среднем за день: %1 (%2 из %n дн.)\n", nullptr, figures.daysInPeriod),
        {FormatFixed(figures.moneyPerDay, 2, separator) + unit,
         std::to_string(figures.elapsedDays)});
    // afterProjection is appended as it stands, so it must bring its own line ends.
    text += ProjectionLine(figures, separator, unit) + "\n" + afterProjection;
    // With no record, no elapsed days means the period lies ahead, not that it went unused.
    if (!figures.recorded)
        text += figures.elapsedDays == 0 ? Word("Report", "Период ещё не начался.\n")
                                         : Word("Report", "За этот период ничего не записано.\n");
    for (const DayFigures& day : figures.days) {
        if (day.seconds == 0 && day.money == 0 && day.bytesIn == 0 && day.bytesOut == 0) continue;
        text += Dotted(day.date) + "  " + Seconds(day.seconds) + "  " +
                FormatSize(day.bytesIn, separator) + " / " + FormatSize(day.bytesOut, separator) +
                "  " + FormatFixed(day.money, 2, separator) + unit + "\n";
    }
    return text;
}

std::string DayReportText(const PeriodFigures& figures, char separator, const std::string& unit) {
    // Its heading lines come from the "Ledger" words while the free-hours line and the free-hour
    // mark come from "Report", so they are looked up under different sections.
    std::string text = Filled(
        Word("Ledger",
             "День: %1\nВремя: %2\nПолучено: %3\nОтправлено: %4\n"
             "Стоимость: %5\n"),
        {Dotted(figures.first), Seconds(figures.seconds), FormatSize(figures.bytesIn, separator),
         FormatSize(figures.bytesOut, separator), FormatFixed(figures.money, 2, separator) + unit});
    text += FreeLine(figures, separator);
    if (!figures.recorded) text += Word("Ledger", "За этот день ничего не записано.") + "\n";
    // The index is the hour of the day and labels its row: index 23 gives "23:00-24:00".
    for (std::size_t h = 0; h < figures.hours.size(); ++h) {
        const HourFigures& hour = figures.hours[h];
        if (hour.seconds == 0 && hour.money == 0 && hour.bytesIn == 0 && hour.bytesOut == 0)
            continue;
        char from[48];
        std::snprintf(from, sizeof from, "%02zu:00-%02zu:00", h, h + 1);
        text += std::string(from) + "  " + Seconds(hour.seconds) + "  " +
                FormatSize(hour.bytesIn, separator) + " / " + FormatSize(hour.bytesOut, separator) +
                "  " + FormatFixed(hour.money, 2, separator) + unit;
        // freeHours may be shorter than hours; an hour past its end counts as not free.
        if (h < figures.freeHours.size() && figures.freeHours[h])
            text += Word("Report", "  (бесплатный час)");
        text += "\n";
    }
    return text;
}

// moreFields goes in raw just before "days", so each field it holds must end with its own comma;
// from_month_file is true exactly when the figures carry no list of days.
std::string PeriodReportJson(const PeriodFigures& f, const std::string& moreFields) {
    std::string json =
        "{\"first\":\"" + IsoDate(f.first) + "\",\"last\":\"" + IsoDate(f.last) +
        "\",\"days_in_period\":" + std::to_string(f.daysInPeriod) +
        ",\"elapsed_days\":" + std::to_string(f.elapsedDays) +
        ",\"seconds\":" + std::to_string(f.seconds) + ",\"bytes_in\":" + std::to_string(f.bytesIn) +
        ",\"bytes_out\":" + std::to_string(f.bytesOut) +
        ",\"free_bytes\":" + std::to_string(f.freeBytes) + ",\"money\":" + JsonMoney(f.money) +
        ",\"money_per_day\":" + JsonMoney(f.moneyPerDay) +
        ",\"projected_money\":" + JsonMoney(f.projectedMoney) +
        ",\"from_month_file\":" + (f.days.empty() ? "true" : "false") +
        ",\"recorded\":" + (f.recorded ? "true" : "false") + "," + moreFields + "\"days\":[";
    for (std::size_t i = 0; i < f.days.size(); ++i) {
        const DayFigures& d = f.days[i];
        json += std::string(i > 0 ? "," : "") + "{\"date\":\"" + IsoDate(d.date) +
                "\",\"seconds\":" + std::to_string(d.seconds) +
                ",\"bytes_in\":" + std::to_string(d.bytesIn) +
                ",\"bytes_out\":" + std::to_string(d.bytesOut) +
                ",\"free_bytes\":" + std::to_string(d.freeBytes) +
                ",\"money\":" + JsonMoney(d.money) + "}";
    }
    json += "]";
    // Only a day's figures carry hours; a period's have none, and its object then has no "hours"
    // key.
    if (!f.hours.empty()) {
        json += ",\"hours\":[";
        for (std::size_t h = 0; h < f.hours.size(); ++h) {
            const HourFigures& hour = f.hours[h];
            json += std::string(h > 0 ? "," : "") + "{\"hour\":" + std::to_string(h) +
                    ",\"seconds\":" + std::to_string(hour.seconds) +
                    ",\"bytes_in\":" + std::to_string(hour.bytesIn) +
                    ",\"bytes_out\":" + std::to_string(hour.bytesOut) +
                    ",\"money\":" + JsonMoney(hour.money) +
                    ",\"free\":" + (h < f.freeHours.size() && f.freeHours[h] ? "true" : "false") +
                    "}";
        }
        json += "]";
    }
    return json + "}\n";
}

}  // namespace kestrova
