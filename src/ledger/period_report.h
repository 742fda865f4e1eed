#pragma once

#include <string>

#include "base/period_figures.h"

namespace kestrova {

// The line the tray hint and the floating window add after their own:
// "Прогноз за период: 30,00 р.".
std::string ProjectionLine(const PeriodFigures& figures, char separator, const std::string& unit);

// `kestrova --report`: the period's figures as lines of text for a person; `afterProjection`
// (whole lines) follows the projection.
std::string PeriodReportText(const PeriodFigures& figures, char separator, const std::string& unit,
                             const std::string& afterProjection = {});

// `kestrova --report --period YYYY-MM-DD`: one day's figures and a line per hour with use.
std::string DayReportText(const PeriodFigures& figures, char separator, const std::string& unit);

// `kestrova --report --json`: one object, numbers with a point, money to six decimals:
// {"first":"2026-12-01","last":"2026-12-31","days_in_period":31,"elapsed_days":13,
//  "seconds":..,"bytes_in":..,"bytes_out":..,"free_bytes":..,"money":..,"money_per_day":..,
//  "projected_money":..,"from_month_file":false,
//  "days":[{"date":"2026-12-01","seconds":..,"bytes_in":..,"bytes_out":..,"free_bytes":..,
//  "money":..},...]}
// (free_bytes: of bytes_in + bytes_out, those in the free hours.) A day's figures add "hours":
// all 24, [{"hour":0,"seconds":..,...,"money":..,"free":false},...]. `moreFields`
// ("\"name\":value," each) go before "days".
std::string PeriodReportJson(const PeriodFigures& figures, const std::string& moreFields = {});

}  // namespace kestrova
