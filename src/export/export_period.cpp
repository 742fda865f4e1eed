/*
 * Helpers for the export's month range: checking the range, counting and indexing its months,
 * naming the target file and stepping the progress gauge.
 */
#include "export/export_period.h"

namespace kestrova {

bool StartsBeforeEnd(const ExportPeriod& p) {
    if (p.startYear > p.endYear) return false;
    return !(p.startYear == p.endYear && p.startMonth >= p.endMonth);
}

int FurtherMonths(const ExportPeriod& p) {
    // For November 2007 (10) to February 2008 (1): 12 × 1 + (1 − 10) = 3, so the range holds 4
    // months.
    return 12 * (p.endYear - p.startYear) + (p.endMonth - p.startMonth);
}

YearMonth MonthOfRange(const ExportPeriod& p, int i) {
    const int k = p.startMonth + i;
    // With startMonth 10 and i = 3, k is 13, which gives startYear + 1 and month 2.
    return {p.startYear + k / 12, k % 12 + 1};
}

std::string ExportTargetName(std::string_view chosen, ExportFormat format) {
    std::string upper(chosen);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.find(".HTML") != std::string::npos || upper.find(".CSV") != std::string::npos)
        return std::string(chosen);
    return std::string(chosen) + (format == ExportFormat::Html ? ".HTML" : ".CSV");
}

GaugeState GaugeAfterMonth(int i, int n) {
    const long long whole = 100LL * i;
    long long value = whole / n;
    const long long twice = 2 * (whole % n);
    // This rounds halves to even. With i = 3 and n = 8: 300 / 8 = 37 remainder 4, twice is 8 = n,
    // and 37 is odd, so the value is 38. With i = 1 and n = 8 the value stays 12.
    if (twice > n || (twice == n && value % 2 != 0)) ++value;
    return {value != 90, static_cast<int>(value)};
}

}  // namespace kestrova
