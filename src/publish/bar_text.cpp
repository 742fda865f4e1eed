/*
 * Turns PublishedFigures into text for status bars: a multi-line tooltip, a short money text, a
 * user pattern with brace placeholders, and a Waybar JSON line. FilledPattern and
 * UnknownPlaceholder walk a pattern by the same rules. "{{" and "}}" stand for single braces, and
 * an unclosed "{" is left as text. So a pattern that UnknownPlaceholder accepts fills in known
 * names only. WaybarLine puts FiguresLines into the tooltip, and JsonString escapes both strings.
 */
#include "publish/bar_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/number_format.h"
#include "base/words.h"
#include "ledger/calendar.h"
#include "ledger/period_report.h"
#include "meter/value_format.h"

namespace kestrova {

namespace {

// Must hold each name that Value answers; UnknownPlaceholder accepts only these.
constexpr std::array<std::string_view, 14> kPlaceholders = {
    "money",          "projected", "per_day", "time",  "in",   "out",          "left",
    "allowance_left", "percent",   "class",   "first", "last", "elapsed_days", "days_in_period"};

std::string Money(double value, const MoneyWriting& writing) {
    return FormatFixed(value, 2, writing.separator) + writing.unit;
}

std::string Size(double bytes, char separator) {
    // FormatSize takes an unsigned count, so a negative size, such as an overspent allowance, is
    // written as a minus sign before its magnitude.
    if (bytes >= 0) return FormatSize(static_cast<std::uint64_t>(bytes), separator);
    return "-" + FormatSize(static_cast<std::uint64_t>(-bytes), separator);
}

std::string Duration(std::int64_t seconds) {
    // Clamped to the uint32 range, so negative seconds show as zero.
    return FormatDuration(
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, UINT32_MAX)));
}

std::string Dotted(const CalendarDay& day) {
    char text[16];
    // Zero-padded day and month, then a four-digit year, separated by dots.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day.day, day.month, day.year);
    return text;
}

int WholePercent(double percent) {
    // Floored, then clamped: 99.9 gives 99, -3 gives 0, and anything above 100000 gives 100000.
    return static_cast<int>(std::clamp(std::floor(percent), 0.0, 100000.0));
}

std::string Value(std::string_view name, const PublishedFigures& f, const MoneyWriting& w) {
    const PeriodFigures& p = f.period;
    if (name == "money") return Money(p.money, w);
    if (name == "projected") return Money(p.projectedMoney, w);
    if (name == "per_day") return Money(p.moneyPerDay, w);
    if (name == "time") return Duration(p.seconds);
    if (name == "in") return FormatSize(p.bytesIn, w.separator);
    if (name == "out") return FormatSize(p.bytesOut, w.separator);
    if (name == "left") return f.moneyLeft ? Money(*f.moneyLeft, w) : std::string();
    if (name == "allowance_left")
        return f.allowanceLeft ? Size(*f.allowanceLeft, w.separator) : std::string();
    if (name == "percent") return std::to_string(WholePercent(f.percentUsed));
    if (name == "class") return std::string(LevelName(f.level));
    if (name == "first") return Dotted(p.first);
    if (name == "last") return Dotted(p.last);
    if (name == "elapsed_days") return std::to_string(p.elapsedDays);
    if (name == "days_in_period") return std::to_string(p.daysInPeriod);
    // An unknown name fills in as empty text.
    return {};
}

}  // namespace

std::string FiguresLines(const PublishedFigures& f, const MoneyWriting& w) {
    const PeriodFigures& p = f.period;
    // The report's own lines, in the same words.
    std::string text = Filled(
        Word("Report",
             "Период: %1 - %2\nВремя: %3\nПолучено: %4\n"
             "Отправлено: %5\nСтоимость: %6\n"),
        {Dotted(p.first), Dotted(p.last), Duration(p.seconds), FormatSize(p.bytesIn, w.separator),
         FormatSize(p.bytesOut, w.separator), Money(p.money, w)});
    text += ProjectionLine(p, w.separator, w.unit);
    if (f.moneyLeft) text += "\n" + Word("Publish", "Осталось денег: ") + Money(*f.moneyLeft, w);
    if (f.allowanceLeft)
        text += "\n" + Word("Publish", "Осталось трафика: ") + Size(*f.allowanceLeft, w.separator);
    // The share used is shown only when there is at least one limit.
    if (f.moneyLeft || f.allowanceLeft)
        text += "\n" + Word("Publish", "Израсходовано: ") +
                std::to_string(WholePercent(f.percentUsed)) + " %";
    return text;
}

std::string ShortText(const PublishedFigures& figures, const MoneyWriting& writing) {
    return Money(figures.period.money, writing);
}

std::string FilledPattern(std::string_view pattern, const PublishedFigures& figures,
                          const MoneyWriting& writing) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A doubled brace writes one brace and skips the second.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == '{') {
            const std::size_t close = pattern.find('}', i);
            // An unclosed "{" is copied through to the end of the pattern as it stands.
            if (close == std::string_view::npos) {
                out += pattern.substr(i);
                break;
            }
            out += Value(pattern.substr(i + 1, close - i - 1), figures, writing);
            i = close;
        } else {
            // A lone "}" is copied as it stands.
            out += c;
        }
    }
    return out;
}

std::optional<std::string> UnknownPlaceholder(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() &&
            pattern[i + 1] == pattern[i]) {
            ++i;
            continue;
        }
        if (pattern[i] != '{') continue;
        const std::size_t close = pattern.find('}', i);
        // "x {mo" gives "{mo", the rest of the pattern from the open brace.
        if (close == std::string_view::npos) return std::string(pattern.substr(i));
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        // The name between the braces is not trimmed, so "{ money }" counts as unknown.
        if (std::find(kPlaceholders.begin(), kPlaceholders.end(), name) == kPlaceholders.end())
            return "{" + std::string(name) + "}";
        i = close;
    }
    return std::nullopt;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string WaybarLine(const PublishedFigures& figures, const std::string& text,
                       const MoneyWriting& writing) {
    return "{\"text\":" + JsonString(text) +
           ",\"tooltip\":" + JsonString(FiguresLines(figures, writing)) + ",\"class\":\"" +
           std::string(LevelName(figures.level)) +
           "\",\"percentage\":" + std::to_string(std::min(100, WholePercent(figures.percentUsed))) +
           "}";
}

}  // namespace kestrova
