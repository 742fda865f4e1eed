#pragma once

#include <string>
#include <string_view>

namespace kestrova {

enum class ExportFormat { Html, Csv };

// The months to export: from the start month to the end month, both included. Month indexes
// run from 0 (January) to 11.
struct ExportPeriod {
    int startYear = 2007;
    int startMonth = 0;
    int endYear = 2007;
    int endMonth = 0;
};

struct YearMonth {
    int year = 0;
    int month = 0;  // 1 to 12
};

// Whether the start comes before the end; a single month is refused.
bool StartsBeforeEnd(const ExportPeriod& period);

// n: the months of the range after the first one (the range holds n + 1 months).
int FurtherMonths(const ExportPeriod& period);

// Month i of the range, i from 0 to n.
YearMonth MonthOfRange(const ExportPeriod& period, int i);

// The name the report is written to: `chosen` when, in capitals, it holds ".HTML" or ".CSV"
// anywhere; otherwise `chosen` + ".HTML" or ".CSV" after the format.
std::string ExportTargetName(std::string_view chosen, ExportFormat format);

// The gauge after month i of n was written: shown with i × 100 / n rounded to the nearest
// integer (halves to the even neighbour), and hidden again when that is exactly 90.
struct GaugeState {
    bool visible = true;
    int value = 0;
};
GaugeState GaugeAfterMonth(int i, int n);

}  // namespace kestrova
