/*
 * Writes the budget state as Key=value lines and reads it back. BudgetStateText writes its keys in
 * a fixed order and leaves out each optional group whose known flag is unset. ParseBudgetState
 * takes the lines in any order, drops a trailing CR, skips lines without '=' and unknown keys, and
 * leaves a field at its default when its value does not read. Days are written as YYYY-MM-DD and
 * mark lists as ';'-joined integers; each other period's marks go on one OtherPeriod line of seven
 * space-separated fields.
 */
#include "budget/budget_state.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "base/number_format.h"

namespace kestrova {

namespace {

std::string DayText(const CalendarDay& day) {
    // Sixteen characters hold a four-digit year with room to spare; snprintf cuts a longer figure
    // short.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::optional<CalendarDay> ParseDay(const std::string& text) {
    CalendarDay day;
    char tail = 0;
    // Exactly three conversions must succeed: if the fourth, the %c, also succeeds, there is text
    // after the day, and the day is refused. The widths also let "2026-1-5" through.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &day.year, &day.month, &day.day, &tail) != 3)
        return std::nullopt;
    // The day is checked against 31 only, not against its month's length, and the year is not
    // checked at all.
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31) return std::nullopt;
    return day;
}

std::string MarksText(const std::vector<int>& marks) {
    std::string text;
    for (int mark : marks) text += (text.empty() ? "" : ";") + std::to_string(mark);
    return text;
}

std::vector<int> ParseMarks(const std::string& text) {
    std::vector<int> marks;
    std::istringstream in(text);
    std::string item;
    // An item that does not read or is not above zero is dropped: "80;x;0;100" gives 80 and 100.
    while (std::getline(in, item, ';'))
        if (const std::optional<int> mark = ParseInt(item); mark && *mark > 0)
            marks.push_back(*mark);
    return marks;
}

// "2026-12-10 2027-01-09 80;100 - 1 0 0": the days, the money's and the allowance's marks
// ("-" for none), the money over, the allowance over, the projection warned.
std::string OtherPeriodText(const OtherPeriodMarks& o) {
    // An empty list is written as "-" so that every field holds a token and the fields read back
    // in their places.
    const auto marks = [](const std::vector<int>& m) { return m.empty() ? "-" : MarksText(m); };
    return DayText(o.first) + " " + DayText(o.last) + " " + marks(o.moneyMarks) + " " +
           marks(o.allowanceMarks) + (o.moneyOver ? " 1" : " 0") + (o.allowanceOver ? " 1" : " 0") +
           (o.projectionWarned ? " 1" : " 0");
}

std::optional<OtherPeriodMarks> ParseOtherPeriod(const std::string& text) {
    std::istringstream in(text);
    std::string first, last, money, allowance, moneyOver, allowanceOver, projection, rest;
    // There must be exactly seven fields: a missing one, or an eighth token, refuses the whole
    // line.
    if (!(in >> first >> last >> money >> allowance >> moneyOver >> allowanceOver >> projection) ||
        (in >> rest))
        return std::nullopt;
    const std::optional<CalendarDay> firstDay = ParseDay(first), lastDay = ParseDay(last);
    if (!firstDay || !lastDay) return std::nullopt;
    OtherPeriodMarks o;
    o.first = *firstDay;
    o.last = *lastDay;
    o.moneyMarks = ParseMarks(money);
    o.allowanceMarks = ParseMarks(allowance);
    // Each flag is true for "1" alone; any other token is false.
    o.moneyOver = moneyOver == "1";
    o.allowanceOver = allowanceOver == "1";
    o.projectionWarned = projection == "1";
    return o;
}

std::string Number(double value) {
    // Written with '.' as the decimal separator.
    return FormatPlainDecimal(value, '.');
}

void ReadNumber(const std::string& text, double& value) {
    // When the text does not read, the value keeps what it had, which while parsing is its
    // default.
    if (const std::optional<double> parsed = ParseStoredNumber(text)) value = *parsed;
}

void ReadDay(const std::string& text, CalendarDay& day, bool& known) {
    // The known flag is only ever set, never cleared, and only by a day that reads.
    if (const std::optional<CalendarDay> parsed = ParseDay(text)) {
        day = *parsed;
        known = true;
    }
}

// A byte count, not negative.
void ReadBytes(const std::string& text, std::int64_t& bytes) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Taken only when the whole text reads as one integer of zero or more; a negative value, one
    // out of range, or trailing text leaves the count as it was.
    if (error == std::errc() && end == text.data() + text.size() && value >= 0) bytes = value;
}

}  // namespace

std::string BudgetStateText(const BudgetState& s) {
    std::string text;
    auto line = [&text](const char* key, const std::string& value) {
        text += key;
        text += '=';
        text += value;
        text += '\n';
    };
    // Period and PeriodLast are written only when known, so a fresh state writes neither.
    if (s.periodKnown) line("Period", DayText(s.period));
    if (s.periodLastKnown) line("PeriodLast", DayText(s.periodLast));
    for (const OtherPeriodMarks& other : s.otherPeriods)
        line("OtherPeriod", OtherPeriodText(other));
    line("Budget", Number(s.budget));
    line("MoneyMarks", MarksText(s.moneyMarks));
    line("MoneyOver", s.moneyOver ? "1" : "0");
    line("Allowance", std::to_string(s.allowance));
    line("AllowanceMarks", MarksText(s.allowanceMarks));
    line("AllowanceOver", s.allowanceOver ? "1" : "0");
    line("ProjectionWarned", s.projectionWarned ? "1" : "0");
    line("Prepaid", s.prepaid ? "1" : "0");
    line("Credited", Number(s.credited));
    line("Spent", Number(s.spent));
    // At most one of the two seen groups is written, the day's when it is known; the reader still
    // takes both.
    if (s.seenDayKnown) {
        line("SeenDay", DayText(s.seenDay));
        line("SeenDayMoney", Number(s.seenDayMoney));
    } else if (s.seenPeriodKnown) {
        line("SeenMoney", Number(s.seenMoney));
        line("SeenPeriod", DayText(s.seenPeriod));
    }
    line("BalanceMarks", MarksText(s.balanceMarks));
    line("BalanceOver", s.balanceOver ? "1" : "0");
    // The correction's three keys are written together. On reading, CorrectionPeriod alone sets
    // the known flag, and a missing byte count stays at its default.
    if (s.correctionKnown) {
        line("CorrectionPeriod", DayText(s.correctionPeriod));
        line("OperatorBytes", std::to_string(s.operatorBytes));
        line("CountedAtCorrection", std::to_string(s.countedAtCorrection));
    }
    if (s.carriedKnown) {
        line("CarriedPeriod", DayText(s.carriedPeriod));
        line("CarriedBytes", std::to_string(s.carriedBytes));
    }
    if (s.todayBytesToldKnown) line("TodayBytesTold", DayText(s.todayBytesTold));
    if (s.todayMoneyToldKnown) line("TodayMoneyTold", DayText(s.todayMoneyTold));
    return text;
}

BudgetState ParseBudgetState(const std::string& text) {
    BudgetState s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Drops the CR of a CR LF line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        // Only the first '=' splits the line, so a value may hold more.
        const std::string value = line.substr(equals + 1);
        if (key == "Period") {
            if (const std::optional<CalendarDay> day = ParseDay(value)) {
                s.period = *day;
                s.periodKnown = true;
            }
        } else if (key == "PeriodLast") {
            if (const std::optional<CalendarDay> day = ParseDay(value)) {
                s.periodLast = *day;
                s.periodLastKnown = true;
            }
        } else if (key == "OtherPeriod") {
            // Each readable OtherPeriod line adds a period; an unreadable one is skipped.
            if (const std::optional<OtherPeriodMarks> other = ParseOtherPeriod(value))
                s.otherPeriods.push_back(*other);
        } else if (key == "Budget") {
            ReadNumber(value, s.budget);
        } else if (key == "MoneyMarks") {
            s.moneyMarks = ParseMarks(value);
        } else if (key == "MoneyOver") {
            s.moneyOver = value == "1";
        } else if (key == "Allowance") {
            // A negative or unreadable allowance leaves the field as it was.
            if (const std::optional<int> mb = ParseInt(value); mb && *mb >= 0) s.allowance = *mb;
        } else if (key == "AllowanceMarks") {
            s.allowanceMarks = ParseMarks(value);
        } else if (key == "AllowanceOver") {
            s.allowanceOver = value == "1";
        } else if (key == "ProjectionWarned") {
            s.projectionWarned = value == "1";
        } else if (key == "Prepaid") {
            s.prepaid = value == "1";
        } else if (key == "Credited") {
            ReadNumber(value, s.credited);
        } else if (key == "Spent") {
            ReadNumber(value, s.spent);
        } else if (key == "SeenMoney") {
            ReadNumber(value, s.seenMoney);
        } else if (key == "SeenPeriod") {
            if (const std::optional<CalendarDay> day = ParseDay(value)) {
                s.seenPeriod = *day;
                s.seenPeriodKnown = true;
            }
        } else if (key == "SeenDay") {
            if (const std::optional<CalendarDay> day = ParseDay(value)) {
                s.seenDay = *day;
                s.seenDayKnown = true;
            }
        } else if (key == "SeenDayMoney") {
            ReadNumber(value, s.seenDayMoney);
        } else if (key == "BalanceMarks") {
            s.balanceMarks = ParseMarks(value);
        } else if (key == "BalanceOver") {
            s.balanceOver = value == "1";
        } else if (key == "CorrectionPeriod") {
            ReadDay(value, s.correctionPeriod, s.correctionKnown);
        } else if (key == "OperatorBytes") {
            ReadBytes(value, s.operatorBytes);
        } else if (key == "CountedAtCorrection") {
            ReadBytes(value, s.countedAtCorrection);
        } else if (key == "CarriedPeriod") {
            ReadDay(value, s.carriedPeriod, s.carriedKnown);
        } else if (key == "CarriedBytes") {
            ReadBytes(value, s.carriedBytes);
        } else if (key == "TodayBytesTold") {
            ReadDay(value, s.todayBytesTold, s.todayBytesToldKnown);
        } else if (key == "TodayMoneyTold") {
            ReadDay(value, s.todayMoneyTold, s.todayMoneyToldKnown);
        }
    }
    return s;
}

std::filesystem::path BudgetStateFile(const std::filesystem::path& dataFolder) {
    // The state's file sits in the data folder under a fixed name.
    return dataFolder / "budget.ini";
}

}  // namespace kestrova
