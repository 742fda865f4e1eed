/*
 * Writes the published figures and each link's totals as Prometheus text. Exposition accumulates
 * the output: Family appends a family's HELP and TYPE lines and remembers its name, and each
 * following Sample appends a line under that name, so a family's samples must come right after its
 * Family call. Every family is typed gauge. The money-left and allowance-left families appear only
 * when those figures are present, and the per-link families only when there are links.
 */
#include "publish/prometheus_text.h"

#include <cstdint>

#include "base/number_format.h"
#include "ledger/calendar.h"

namespace kestrova {

namespace {

// A sample's value: integers as they are, other numbers to six decimals, the way the JSON
// report writes money.
std::string Number(double value) {
    // For example 0.25 gives "0.25", 1048576 gives "1048576", and a rounded "-0" gives "0".
    std::string text = FormatFixed(value, 6, '.');
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// A label's value: backslash, quote and line feed escaped.
std::string LabelValue(const std::string& value) {
    // A link named a"b becomes a\"b, and a line feed becomes the two characters \n, so the value
    // cannot close the label's quotes or break the line.
    std::string out;
    for (const char c : value) {
        if (c == '\\' || c == '"') out += '\\';
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out;
}

class Exposition {
public:
    // Each family is typed gauge, including the period totals, which start again from zero each
    // period.
    void Family(const char* name, const char* help) {
        name_ = name;
        text_ += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " gauge\n";
    }
    void Sample(const std::string& labels, const std::string& value) {
        // Empty labels leave out the braces, giving "kestrova_period_money 12.5". Otherwise the
        // result looks like "name{direction="in"} 42".
        text_ += name_ + (labels.empty() ? "" : "{" + labels + "}") + " " + value + "\n";
    }
    // This can only be called on an rvalue, as std::move(out).Text(), so the text is moved out and
    // the Exposition is spent afterwards.
    std::string Text() && { return std::move(text_); }

private:
    std::string name_, text_;
};

}  // namespace

std::string PrometheusText(const PublishedFigures& f, const std::vector<LinkTotals>& links) {
    const PeriodFigures& p = f.period;
    Exposition out;
    out.Family("kestrova_period_money", "Money of the current billing period so far.");
    out.Sample("", Number(p.money));
    out.Family("kestrova_period_seconds", "Time online counted in the current billing period.");
    out.Sample("", std::to_string(p.seconds));
    out.Family("kestrova_period_bytes", "Bytes counted in the current billing period.");
    out.Sample("direction=\"in\"", std::to_string(p.bytesIn));
    out.Sample("direction=\"out\"", std::to_string(p.bytesOut));
    out.Family("kestrova_period_projected_money",
               "Projected money of the whole billing period: money so far / elapsed days * days.");
    out.Sample("", Number(p.projectedMoney));
    out.Family("kestrova_period_money_per_day", "Money per elapsed day of the billing period.");
    out.Sample("", Number(p.moneyPerDay));
    out.Family("kestrova_period_length",
               "Days of the billing period: all of them (total) and elapsed, today included.");
    out.Sample("kind=\"total\"", std::to_string(p.daysInPeriod));
    out.Sample("kind=\"elapsed\"", std::to_string(p.elapsedDays));
    out.Family("kestrova_period_start_timestamp_seconds",
               "The first day of the billing period, as a date at midnight UTC.");
    // Days since 1970-01-01 times 86400 is the Unix time of UTC midnight on the period's first
    // day; a first day 10 days after the epoch gives 864000. The cast to 64 bits comes before the
    // multiplication, so the product cannot overflow an int.
    out.Sample(
        "", std::to_string(static_cast<std::int64_t>(DaysBetween({1970, 1, 1}, p.first)) * 86400));
    if (f.moneyLeft) {
        out.Family("kestrova_money_left",
                   "Money left on the prepaid account, else of the period's budget.");
        out.Sample("", Number(*f.moneyLeft));
    }
    if (f.allowanceLeft) {
        out.Family("kestrova_allowance_left_bytes", "Bytes of the period's allowance left.");
        out.Sample("", Number(*f.allowanceLeft));
    }
    out.Family("kestrova_limit_used_ratio",
               "Largest share used of the budget, the allowance and the prepaid money.");
    // percentUsed is in percent, while the sample is a ratio: 85 gives 0.85. It goes above 1 once
    // a limit is passed.
    out.Sample("", Number(f.percentUsed / 100));
    // Each per-link family loops over the links separately, so every family's samples stay
    // directly under its own HELP and TYPE lines.
    if (!links.empty()) {
        out.Family("kestrova_link_period_money", "Money of the billing period by link.");
        for (const LinkTotals& l : links)
            out.Sample("link=\"" + LabelValue(l.link) + "\"", Number(l.money));
        out.Family("kestrova_link_period_seconds", "Time online in the billing period by link.");
        for (const LinkTotals& l : links)
            out.Sample("link=\"" + LabelValue(l.link) + "\"", std::to_string(l.seconds));
        out.Family("kestrova_link_period_bytes", "Bytes of the billing period by link.");
        for (const LinkTotals& l : links) {
            out.Sample("link=\"" + LabelValue(l.link) + "\",direction=\"in\"",
                       std::to_string(l.bytesIn));
            out.Sample("link=\"" + LabelValue(l.link) + "\",direction=\"out\"",
                       std::to_string(l.bytesOut));
        }
    }
    return std::move(out).Text();
}

}  // namespace kestrova
