#include "export/stats_report.h"

#include <array>

#include "base/number_format.h"
#include "base/text_codec.h"
#include "meter/value_format.h"

namespace kestrova {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
    "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

void AppendLines(std::string& out, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) out.append(line).append("\r\n");
}

std::string Duration(std::int32_t seconds) {
    return FormatDuration(static_cast<std::uint32_t>(seconds));
}

}  // namespace

std::string_view MonthName(int month) {
    return kMonthNames.at(static_cast<std::size_t>(month - 1));
}

std::string ReportSize(std::uint64_t bytes, char separator) {
    const double v = static_cast<double>(bytes);
    if (bytes / 1024 == 0) return FormatFixed(v, 2, separator) + " Байт";
    if (bytes / 1048576 == 0) return FormatFixed(v / 1024, 2, separator) + " КБ";
    return FormatFixed(v / 1048576, 2, separator) + " МБ";
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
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
    AppendLines(
        out,
        {
            R"(<html>)",
            R"(<head>)",
            R"(<meta http-equiv="Content-Language" content="ru">)",
            R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)",
            R"(<title>Kestrova v1.0.1 Beta - статистика</title>)",
            R"(</head>)",
            R"(<body bgcolor="#A6A58C">)",
            R"(<div align="center">)",
            R"(<center>)",
            R"(<table border="0" cellpadding="0" cellspacing="0" width="80%" bgcolor="#FFFFFF">)",
            R"(<tr>)",
            R"(<td width="100%" bgcolor="#993300">)",
            R"(<p align="center"><font color="#FFFF00" size="6"><br>)",
            R"(Kestrova v1.0.1 Beta Статистика</font><p></td>)",
            R"(</tr>)",
            R"(<tr>)",
            R"(<td width="100%">)",
            R"(<center><br>)",
        });
}

void AppendHtmlMonth(std::string& out, const MonthReport& m, char separator) {
    constexpr std::string_view kCell = R"(<td width="50%" bgcolor="#D9AD00"><center><b>)";
    constexpr std::string_view kCellEnd = "</b></center></td>";
    AppendLines(out, {
                         R"(<table border="0" width="90%" cellspacing="0">)",
                         R"(<tr>)",
                         R"(<td width="100%" colspan="2" bgcolor="#0033CC">)",
                     });
    out.append(R"(<font color="#ffffff" size="6"><center>)")
        .append(MonthName(m.month))
        .append("&nbsp;")
        .append(std::to_string(m.year))
        .append("</center></font></td>\r\n");
    out.append("</tr><tr>\r\n");
    out.append(kCell).append("Время в сети - ").append(Duration(m.seconds)).append(kCellEnd);
    out.append("\r\n");
    out.append(kCell).append("Стоимость - ").append(EscapeHtml(m.cost)).append("&nbsp;р.");
    out.append(kCellEnd).append("</tr>\r\n");
    out.append("<tr>").append(kCell).append("Принято - ").append(ReportSize(m.in, separator));
    out.append(kCellEnd).append("\r\n");
    out.append(kCell).append("Отправлено - ").append(ReportSize(m.out, separator));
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
            R"(<font size="1">Отчёт сгенерирован бесплатной утилитой Kestrova v1.0.1 Beta<br>)",
            R"(&copy; Разработчики Kestrova. Программа распространяется свободно.</font></td>)",
            R"(</tr>)",
            R"(</table>)",
            R"(</center>)",
            R"(</div>)",
            R"(</body>)",
            R"(</html>)",
        });
}

void AppendCsvHeader(std::string& out) {
    AppendLines(out, {"Год;Месяц;Время;Стоимость;Входящий трафик;Исходящий трафик"});
}

bool LooksLikeNumber(std::string_view text) {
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
    if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void AppendCsvLine(std::string& out, const MonthReport& m, char separator) {
    out.append(std::to_string(m.year)).append(";").append(MonthName(m.month)).append(";");
    // The cost is the month file's text, which a hand may have edited; a number stays as it is.
    out.append(Duration(m.seconds)).append(";");
    out.append(CsvCell(m.cost + "р.", LooksLikeNumber(m.cost))).append(";");
    out.append(ReportSize(m.in, separator)).append(";").append(ReportSize(m.out, separator));
    out.append("\r\n");
}

std::string BuildReport(ExportFormat format, const ExportPeriod& period,
                        const std::filesystem::path& statsFolder, char separator,
                        const std::function<void(int i)>& monthWritten) {
    const bool html = format == ExportFormat::Html;
    std::string text;
    html ? AppendHtmlHead(text) : AppendCsvHeader(text);
    const int n = FurtherMonths(period);
    for (int i = 0; i <= n; ++i) {
        const YearMonth ym = MonthOfRange(period, i);
        const std::optional<MonthReport> month = ReadMonthReport(statsFolder, ym.year, ym.month);
        if (!month) continue;
        html ? AppendHtmlMonth(text, *month, separator) : AppendCsvLine(text, *month, separator);
        if (monthWritten) monthWritten(i);
    }
    if (html) AppendHtmlTail(text);
    return Utf8ToCp1251(text);
}

}  // namespace kestrova
