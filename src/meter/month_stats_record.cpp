/*
 * Keeps the month file's text as MonthStatsText built it, and on later calls writes only the
 * changed figures over their old digits when the new digits are exactly as wide. Rebuild formats
 * the whole text and records where each figure's value starts and how long it is. Patch depends on
 * those positions. Text compares each figure with the one last written, so unchanged figures cost
 * nothing, and any change of width, separator or size falls back to a full rebuild.
 */
#include "meter/month_stats_record.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/number_format.h"

namespace kestrova {

namespace {

// Each key carries its leading newline, so it only matches at the start of a line; the order
// follows the Field enum that indexes at_ and width_.
constexpr std::array<std::string_view, 4> kKeys = {
    "\nSecond=", "\nCost=", "\nTotalTraficIn=", "\nTotalTraficOut="};

bool SameCost(double a, double b) {
    // Bit for bit: 0 and -0 may read alike but need not print alike.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

const std::string& MonthStatsRecord::Text(const MonthFigures& figures, char decimalSeparator,
                                          std::size_t size) {
    // A new separator or size changes the layout, so the saved positions would no longer hold.
    if (text_.empty() || decimalSeparator != separator_ || size != size_)
        return Rebuild(figures, decimalSeparator, size);
    // Room for any int64 in decimal, which takes at most 20 characters with its sign.
    char digits[24];
    const auto integer = [&digits](std::int64_t value) {
        return std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    // Short-circuits: the first figure whose new text differs in width stops the patching, and
    // Rebuild then redoes the whole text, including any figures already patched. For example,
    // seconds going from 99 to 100 grow from 2 bytes to 3 and force a rebuild.
    const bool patched =
        (figures.seconds == figures_.seconds || Patch(kSeconds, integer(figures.seconds))) &&
        (SameCost(figures.cost, figures_.cost) ||
         Patch(kCost, FormatPlainDecimal(figures.cost, decimalSeparator))) &&
        (figures.trafficIn == figures_.trafficIn ||
         Patch(kTrafficIn, integer(static_cast<std::int64_t>(figures.trafficIn)))) &&
        (figures.trafficOut == figures_.trafficOut ||
         Patch(kTrafficOut, integer(static_cast<std::int64_t>(figures.trafficOut))));
    if (!patched) return Rebuild(figures, decimalSeparator, size);
    // Only here, after every patch succeeded, does figures_ follow; Rebuild sets it itself.
    figures_ = figures;
    return text_;
}

const std::string& MonthStatsRecord::Rebuild(const MonthFigures& figures, char decimalSeparator,
                                             std::size_t size) {
    text_ = MonthStatsText(figures, decimalSeparator, size);
    figures_ = figures;
    separator_ = decimalSeparator;
    size_ = size;
    for (int field = 0; field < kFields; ++field) {
        const std::size_t key = text_.find(kKeys[field]);
        // The value starts just after the key's '=' and runs up to the carriage return that ends
        // its line.
        at_[field] = key + kKeys[field].size();
        width_[field] = text_.find('\r', at_[field]) - at_[field];
    }
    return text_;
}

bool MonthStatsRecord::Patch(Field field, std::string_view value) {
    // A value of another width would shift every later position, so it is refused.
    if (value.size() != width_[field]) return false;
    text_.replace(at_[field], value.size(), value);
    return true;
}

}  // namespace kestrova
