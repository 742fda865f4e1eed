#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/period_figures.h"
#include "ledger/ledger_file.h"

namespace kestrova {

// One link's use over a run of days.
struct LinkTotals {
    std::string link;
    std::int64_t seconds = 0;
    std::uint64_t bytesIn = 0, bytesOut = 0;
    double money = 0;
};

// The ledger rows from `first` to `last` (both included) added up by link, in the order of the
// links' names.
std::vector<LinkTotals> LinkTotalsOf(const std::vector<LedgerRow>& rows, const CalendarDay& first,
                                     const CalendarDay& last);

}  // namespace kestrova
