#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/money_pattern.h"
#include "export/export_period.h"
#include "export/month_report.h"

namespace kestrova {

// The money of a report as the windows write it: the money format's pattern with the
// locale's separators. A report without it writes the month file's cost followed by "р.",
// as the Russian report always has.
struct ReportMoney {
    MoneyFormat format;
    NumberSeparators separators;
};

// The report's pieces, appended to `out` in UTF-8, each line ending in CR LF. Numbers carry
// `separator` as their decimal point.
void AppendHtmlHead(std::string& out);
void AppendHtmlMonth(std::string& out, const MonthReport& month, char separator,
                     const std::optional<ReportMoney>& money = std::nullopt);
void AppendHtmlTail(std::string& out);
void AppendCsvHeader(std::string& out);
void AppendCsvLine(std::string& out, const MonthReport& month, char separator,
                   const std::optional<ReportMoney>& money = std::nullopt);

// `text` as a CSV cell by the usual rule: in quotes, with its quotes doubled, when it holds a
// ";", a quote or a line break; a text (not a `number`) beginning with "=", "+", "-" or "@",
// which a spreadsheet would take for a formula, gets a "'" before it.
std::string CsvCell(std::string_view text, bool number);

// A number as the month file may hold it: an optional sign, digits, one "." or ",".
bool LooksLikeNumber(std::string_view text);

// A byte count as the report shows it: Байт below 1 KiB, КБ below 1 MiB, МБ above, with two
// decimals; a gigabyte and more stays in megabytes. The units in the interface's language.
std::string ReportSize(std::uint64_t bytes, char separator);

// "Январь" for 1 ... "Декабрь" for 12, in the interface's language.
std::string MonthName(int month);

// `text` with &, <, >, " and ' written as HTML's character references.
std::string EscapeHtml(std::string_view text);

// The whole report of `period` from the month files in `statsFolder`, as the file holds it
// (Windows-1251, CR LF). A month without a file is passed over; after each month written,
// `monthWritten(i)` is called with its place i in the range. Throws MonthReadError.
std::string BuildReport(ExportFormat format, const ExportPeriod& period,
                        const std::filesystem::path& statsFolder, char separator,
                        const std::function<void(int i)>& monthWritten = {},
                        const std::optional<ReportMoney>& money = std::nullopt);

}  // namespace kestrova
