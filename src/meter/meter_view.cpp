/*
 * Turns the meter's counters into the texts of MeterView. View() rebuilds them lazily, only when
 * viewStale_ is set, and otherwise hands back the last build; RefreshView writes view_ and
 * viewStale_ from a const method. MonthCost and SessionCost pick the cost pair of the mode in
 * force, and the hint text is built from fields RefreshView has just filled.
 */
#include "base/number_format.h"
#include "base/thread_check.h"
#include "base/words.h"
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
    // Called under the meter lock; the returned reference shows later refreshes too.
    if (viewStale_) RefreshView();
    return view_;
}

void Meter::RefreshView() const {
    viewStale_ = false;
    const char sep = ports_.locale.decimalSeparator;
    MeterView& v = view_;
    // When no traffic was counted, the session traffic texts keep whatever they held before.
    if (shownTraffic_.counted) {
        v.trafficIn = FormatSize(shownTraffic_.in, sep);
        v.trafficOut = FormatSize(shownTraffic_.out, sep);
    }
    if (shownTraffic_.speed)
        v.speed =
            Filled(Word("Size", "%1/c", "bytes a second"), {FormatSize(*shownTraffic_.speed, sep)});
    v.monthTime = FormatDuration(static_cast<std::uint32_t>(monthSeconds_));
    v.sessionTime = FormatDuration(static_cast<std::uint32_t>(sessionSeconds_));
    // Both cost pairs are filled whatever the mode; v.perMegabyte only decides which pair is
    // visible.
    v.monthCostValue = monthMinuteCost_;
    v.sessionCostValue = sessionMinuteCost_;
    v.monthTrafficCostValue = monthTrafficCost_;
    v.sessionTrafficCostValue = sessionTrafficCost_;
    v.monthCost = MoneyFieldText(monthMinuteCost_, sep);
    v.sessionCost = MoneyFieldText(sessionMinuteCost_, sep);
    v.monthTrafficCost = MoneyFieldText(monthTrafficCost_, sep);
    v.sessionTrafficCost = MoneyFieldText(sessionTrafficCost_, sep);
    // The month's traffic is the stored total plus the running session's bytes.
    v.monthTrafficIn = FormatSize(monthIn_ + sessionIn_, sep);
    v.monthTrafficOut = FormatSize(monthOut_ + sessionOut_, sep);
    v.perMegabyte = perMegabyte_;
    v.running = running_;
    const std::string rate = FormatFixed(currentRate_, 2, sep) + ports_.flags.unit;
    v.rateText = Filled(perMegabyte_ ? Word("Meter", "Текущая стоимость мегабайта: %1")
                                     : Word("Meter", "Текущая стоимость минуты: %1"),
                        {rate});
    // Lines parted by "\r", as the hints show them.
    const auto line = [](const char* pattern, const std::string& value) {
        return Filled(Word("Meter", pattern), {value});
    };
    // Must come after the fields above, since it reuses v.sessionTime, v.trafficIn, v.monthTime
    // and v.monthTrafficIn.
    v.statText =
        Word("Meter", "Сеанс:") + "\r" +
        line(QT_TRANSLATE_NOOP("Meter", "Стоимость: %1"), FormatFixed(SessionCost(), 2, sep)) +
        "\r" + line(QT_TRANSLATE_NOOP("Meter", "Время: %1"), v.sessionTime) + "\r" +
        line(QT_TRANSLATE_NOOP("Meter", "Принято: %1"), v.trafficIn) + "\r\r" +
        Word("Meter", "Общая:") + "\r" +
        line(QT_TRANSLATE_NOOP("Meter", "Стоимость: %1"), FormatFixed(MonthCost(), 2, sep)) + "\r" +
        line(QT_TRANSLATE_NOOP("Meter", "Время: %1"), v.monthTime) + "\r" +
        line(QT_TRANSLATE_NOOP("Meter", "Принято: %1"), v.monthTrafficIn);
}

}  // namespace kestrova
