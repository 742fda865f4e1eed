#include "base/number_format.h"
#include "base/thread_check.h"
#include "meter/meter.h"
#include "meter/value_format.h"

namespace kestrova {

double Meter::MonthCost() const {
    return perMegabyte_ ? monthTrafficCost_ : monthMinuteCost_;
}
double Meter::SessionCost() const {
    return perMegabyte_ ? sessionTrafficCost_ : sessionMinuteCost_;
}

const MeterView& Meter::View() const {
    KESTROVA_UNDER_METER_LOCK("Meter");
    if (viewStale_) RefreshView();
    return view_;
}

void Meter::RefreshView() const {
    viewStale_ = false;
    const char sep = ports_.locale.decimalSeparator;
    MeterView& v = view_;
    if (shownTraffic_.counted) {
        v.trafficIn = FormatSize(shownTraffic_.in, sep);
        v.trafficOut = FormatSize(shownTraffic_.out, sep);
    }
    if (shownTraffic_.speed) v.speed = FormatSize(*shownTraffic_.speed, sep) + "/c";
    v.monthTime = FormatDuration(static_cast<std::uint32_t>(monthSeconds_));
    v.sessionTime = FormatDuration(static_cast<std::uint32_t>(sessionSeconds_));
    v.monthCostValue = monthMinuteCost_;
    v.sessionCostValue = sessionMinuteCost_;
    v.monthTrafficCostValue = monthTrafficCost_;
    v.sessionTrafficCostValue = sessionTrafficCost_;
    v.monthCost = MoneyFieldText(monthMinuteCost_, sep);
    v.sessionCost = MoneyFieldText(sessionMinuteCost_, sep);
    v.monthTrafficCost = MoneyFieldText(monthTrafficCost_, sep);
    v.sessionTrafficCost = MoneyFieldText(sessionTrafficCost_, sep);
    v.monthTrafficIn = FormatSize(monthIn_ + sessionIn_, sep);
    v.monthTrafficOut = FormatSize(monthOut_ + sessionOut_, sep);
    v.perMegabyte = perMegabyte_;
    v.running = running_;
    v.rateText =
        std::string(perMegabyte_ ? "Текущая стоимость мегабайта: " : "Текущая стоимость минуты: ") +
        FormatFixed(currentRate_, 2, sep) + ports_.flags.unit;
    v.statText = "Сеанс:\rСтоимость: " + FormatFixed(SessionCost(), 2, sep) +
                 "\rВремя: " + v.sessionTime + "\rПринято: " + v.trafficIn +
                 "\r\rОбщая:\rСтоимость: " + FormatFixed(MonthCost(), 2, sep) +
                 "\rВремя: " + v.monthTime + "\rПринято: " + v.monthTrafficIn;
}

}  // namespace kestrova
