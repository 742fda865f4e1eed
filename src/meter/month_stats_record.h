#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "meter/month_stats_file.h"

namespace kestrova {

// The month file's text as last written, with the place of each figure in it. The text is the
// one MonthStatsText gives, byte for byte; a second that changes a figure to one as wide (the
// usual case) changes those bytes in place instead of formatting and padding the whole text.
class MonthStatsRecord {
public:
    // The text for `figures`, padded to at least `size` bytes.
    const std::string& Text(const MonthFigures& figures, char decimalSeparator, std::size_t size);

private:
    enum Field { kSeconds, kCost, kTrafficIn, kTrafficOut, kFields };

    const std::string& Rebuild(const MonthFigures& figures, char decimalSeparator,
                               std::size_t size);
    // Puts `value` in the place of `field` when it is as wide as what stands there.
    bool Patch(Field field, std::string_view value);

    std::string text_;
    MonthFigures figures_;
    char separator_ = 0;
    std::size_t size_ = 0;
    std::array<std::size_t, kFields> at_{};
    std::array<std::size_t, kFields> width_{};
};

}  // namespace kestrova
