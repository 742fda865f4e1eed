/*
 * Adds up ledger rows inside an inclusive range of days, per link. A std::map keyed by link name
 * keeps the output in name order.
 */
#include "publish/link_totals.h"

#include <map>

namespace kestrova {

std::vector<LinkTotals> LinkTotalsOf(const std::vector<LedgerRow>& rows, const CalendarDay& first,
                                     const CalendarDay& last) {
    std::map<std::string, LinkTotals> byLink;
    for (const LedgerRow& row : rows) {
        // Only < is used, so both `first` and `last` fall inside the range.
        if (row.date < first || last < row.date) continue;
        LinkTotals& totals = byLink[row.link];
        totals.link = row.link;
        totals.seconds += row.seconds;
        // The byte counts stop at their maximum instead of wrapping; seconds and money are plain
        // sums.
        totals.bytesIn = SaturatingSum(totals.bytesIn, row.bytesIn);
        totals.bytesOut = SaturatingSum(totals.bytesOut, row.bytesOut);
        totals.money += row.money;
    }
    std::vector<LinkTotals> out;
    for (auto& [link, totals] : byLink) out.push_back(std::move(totals));
    return out;
}

}  // namespace kestrova
