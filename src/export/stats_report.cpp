/*
 * Turns a range of month files into one report, HTML or CSV. BuildReport appends a head (the HTML
 * page start or the CSV header row), then one block or line per month found, then the HTML tail.
 * It works in UTF-8 with CR LF and converts the whole text to Windows-1251 only at the end. Month
 * names, units and captions go through Word for the interface's language. The cost comes from the
 * month file as text and is either reformatted with ReportMoney or followed by the ruble sign;
 * HTML text is escaped and CSV cells are guarded against formulas.
 */
#include "export/stats_report.h"

#include <array>

#include "base/number_format.h"
#include "base/text_codec.h"
#include "base/words.h"
#include "meter/value_format.h"

namespace kestrova {

namespace {

// Indexed by month number minus one; the source strings stay here, and Word translates them at use
// under the same "Months" context.
constexpr std::array<const char*, 12> kMonthNames = {
    QT_TRANSLATE_NOOP("Months", "Январь"),   QT_TRANSLATE_NOOP("Months", "Февраль"),
    QT_TRANSLATE_NOOP("Months", "Март"),     QT_TRANSLATE_NOOP("Months", "Апрель"),
    QT_TRANSLATE_NOOP("Months", "Май"),      QT_TRANSLATE_NOOP("Months", "Июнь"),
    QT_TRANSLATE_NOOP("Months", "Июль"),     QT_TRANSLATE_NOOP("Months", "Август"),
    QT_TRANSLATE_NOOP("Months", "Сентябрь"), QT_TRANSLATE_NOOP("Months", "Октябрь"),
    QT_TRANSLATE_NOOP("Months", "Ноябрь"),   QT_TRANSLATE_NOOP("Months", "Декабрь")};

void AppendLines(std::string& out, std::initializer_list<std::string_view> lines) {
    // Every line ends in CR LF, the last one too.
    for (const std::string_view line : lines) out.append(line).append("\r\n");
}

std::string Duration(std::int32_t seconds) {
    return FormatDuration(static_cast<std::uint32_t>(seconds));
}

// The month file's cost written as the windows write money; a cost a hand made no number stays
// as it is, followed by the unit.
std::string MoneyText(const std::string& cost, const ReportMoney& money) {
    // A cost that parses, such as "12.5", is laid out by the pattern; one that doesn't, such as
    // "free", becomes "free " plus the unit, or stays "free" when the unit is empty.
    if (const std::optional<double> value = ParseDecimal(cost))
        return FormatWithPattern(money.format.pattern, *value, money.separators);
    return money.format.unit.empty() ? cost : cost + " " + money.format.unit;
}

}  // namespace

std::string MonthName(int month) {
    // at() throws std::out_of_range for a month outside 1 to 12 rather than reading past the
    // table.
    return Word("Months", kMonthNames.at(static_cast<std::size_t>(month - 1)));
}

std::string ReportSize(std::uint64_t bytes, char separator) {
    const double v = static_cast<double>(bytes);
    // Integer division picks the unit: 1536 bytes gives 1536/1024 = 1, not 0, then 1536/1048576 =
    // 0, so it shows 1.50 КБ; 3 GiB gives 3072.00 МБ.
    if (bytes / 1024 == 0) return FormatFixed(v, 2, separator) + " " + Word("Size", "Байт");
    if (bytes / 1048576 == 0) return FormatFixed(v / 1024, 2, separator) + " " + Word("Size", "КБ");
    return FormatFixed(v / 1048576, 2, separator) + " " + Word("Size", "МБ");
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    // Only a lower bound; each escaped character grows the text beyond it.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out.append("&amp;");
                break;
            case '<':
                out.append("&lt;");
                break;
            case '>':
                out.append("&gt;");
                break;
            case '"':
                out.append("&quot;");
                break;
            case '\'':
                out.append("&#39;");
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

void AppendHtmlHead(std::string& out) {
    // The head declares windows-1251, which matches the conversion at the end of BuildReport;
    // changing one needs the other.
    AppendLines(
        out,
        {
            R"(<html>)",
            R"(<head>)",
            Filled(R"(<meta http-equiv="Content-Language" content="%1">)",
                   {Word("Export", "ru", "the language code of the exported page")}),
            R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)",
            Filled(R"(<title>%1</title>)", {Word("Export", "Kestrova v1.0.1 Beta - статистика")}),
            R"(</head>)",
            R"(<body bgcolor="#A6A58C">)",
            R"(<div align="center">)",
            R"(<center>)",
            R"(<table border="0" cellpadding="0" cellspacing="0" width="80%" bgcolor="#FFFFFF">)",
            R"(<tr>)",
            R"(<td width="100%" bgcolor="#993300">)",
            R"(<p align="center"><font color="#FFFF00" size="6"><br>)",
            Word("Export", "Kestrova v1.0.1 Beta Статистика") + "</font><p></td>",
            R"(</tr>)",
            R"(<tr>)",
            R"(<td width="100%">)",
            R"(<center><br>)",
        });
}

void AppendHtmlMonth(std::string& out, const MonthReport& m, char separator,
                     const std::optional<ReportMoney>& money) {
    constexpr std::string_view kCell = R"(<td width="50%" bgcolor="#D9AD00"><center><b>)";
    constexpr std::string_view kCellEnd = "</b></center></td>";
    AppendLines(out, {
                         R"(<table border="0" width="90%" cellspacing="0">)",
                         R"(<tr>)",
                         R"(<td width="100%" colspan="2" bgcolor="#0033CC">)",
                     });
    // The header row spans both columns and holds the month name and year.
    out.append(R"(<font color="#ffffff" size="6"><center>)")
        .append(MonthName(m.month))
        .append("&nbsp;")
        .append(std::to_string(m.year))
        .append("</center></font></td>\r\n");
    out.append("</tr><tr>\r\n");
    out.append(kCell)
        .append(Filled(Word("Export", "Время в сети - %1"), {Duration(m.seconds)}))
        .append(kCellEnd);
    out.append("\r\n");
    out.append(kCell).append(
        money ? Filled(Word("Export", "Стоимость - %1", "HTML: the money with its unit"),
                       {EscapeHtml(MoneyText(m.cost, *money))})
              : Filled(Word("Export", "Стоимость - %1&nbsp;р.", "HTML: the money unit follows"),
                       {EscapeHtml(m.cost)}));
    out.append(kCellEnd).append("</tr>\r\n");
    out.append("<tr>").append(kCell);
    out.append(Filled(Word("Export", "Принято - %1"), {ReportSize(m.in, separator)}));
    out.append(kCellEnd).append("\r\n");
    out.append(kCell).append(
        Filled(Word("Export", "Отправлено - %1"), {ReportSize(m.out, separator)}));
    out.append(kCellEnd).append("<tr>\r\n");
    out.append("</table><br>\r\n");
}

void AppendHtmlTail(std::string& out) {
    AppendLines(
        out,
        {
            R"(</center>)",
            R"(</td>)",
            R"(</tr>)",
            R"(<tr>)",
            R"(<td width="100%" align="center">)",
            R"(<hr color="#800000" width="84%" size="1">)",
            R"(<font size="1">)" +
                Word("Export", "Отчёт сгенерирован бесплатной утилитой Kestrova v1.0.1 Beta") +
                "<br>",
            Word("Export", "&copy; Разработчики Kestrova. Программа распространяется свободно.",
                 "HTML") +
                "</font></td>",
            R"(</tr>)",
            R"(</table>)",
            R"(</center>)",
            R"(</div>)",
            R"(</body>)",
            R"(</html>)",
        });
}

void AppendCsvHeader(std::string& out) {
    // The header is one translated string, so a translation keeps all six ';'-separated columns
    // together.
    AppendLines(out, {Word("Export", "Год;Месяц;Время;Стоимость;Входящий трафик;Исходящий трафик",
                           "the CSV table's header: six columns parted by ';'")});
}

bool LooksLikeNumber(std::string_view text) {
    // One leading sign is allowed. "-12,5" passes; "1.2.3", "", "+" and "." fail, the last two for
    // lack of a digit.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    bool digits = false, point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

std::string CsvCell(std::string_view text, bool number) {
    std::string cell;
    // A spreadsheet takes a text cell beginning so for a formula.
    if (!number && !text.empty() && std::string_view("=+-@").find(text.front()) != text.npos)
        cell += '\'';
    cell.append(text);
    // Quoting only when needed: "a;b" becomes "\"a;b\"", and a quote inside is doubled.
    if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void AppendCsvLine(std::string& out, const MonthReport& m, char separator,
                   const std::optional<ReportMoney>& money) {
    out.append(std::to_string(m.year)).append(";").append(MonthName(m.month)).append(";");
    // The cost is the month file's text, which a hand may have edited; a number stays as it is.
    out.append(Duration(m.seconds)).append(";");
    out.append(
           CsvCell(money ? MoneyText(m.cost, *money)
                         : Filled(Word("Export", "%1р.", "CSV: the money with its unit"), {m.cost}),
                   LooksLikeNumber(m.cost)))
        .append(";");
    out.append(ReportSize(m.in, separator)).append(";").append(ReportSize(m.out, separator));
    out.append("\r\n");
}

std::string BuildReport(ExportFormat format, const ExportPeriod& period,
                        const std::filesystem::path& statsFolder, char separator,
                        const std::function<void(int i)>& monthWritten,
                        const std::optional<ReportMoney>& money) {
    const bool html = format == ExportFormat::Html;
    std::string text;
    html ? AppendHtmlHead(text) : AppendCsvHeader(text);
    const int n = FurtherMonths(period);
    // The range is inclusive, 0 to n, so it covers n + 1 months.
    for (int i = 0; i <= n; ++i) {
        const YearMonth ym = MonthOfRange(period, i);
        const std::optional<MonthReport> month = ReadMonthReport(statsFolder, ym.year, ym.month);
        // A missing month writes nothing and doesn't call monthWritten, so the gauge moves only on
        // written months; a MonthReadError discards the whole text.
        if (!month) continue;
        html ? AppendHtmlMonth(text, *month, separator, money)
             : AppendCsvLine(text, *month, separator, money);
        if (monthWritten) monthWritten(i);
    }
    if (html) AppendHtmlTail(text);
    // Converted once at the end, so every piece above can be appended and checked as UTF-8.
    return Utf8ToCp1251(text);
}

}  // namespace kestrova
