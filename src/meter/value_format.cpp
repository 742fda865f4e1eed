/*
 * Turns byte counts, durations and month keys into the texts shown in the interface and written to
 * files. One template picks the unit and the number of decimals and gets the unit's wording
 * through a callable, so the interface and file versions differ only in that wording.
 */
#include "meter/value_format.h"

#include "base/number_format.h"
#include "base/words.h"

namespace kestrova {

namespace {

// The unit's name, through `name` (the interface's words or the file's).
template <typename Name>
std::string SizeText(std::uint64_t bytes, char separator, Name name) {
    // Binary units, 1 KiB being 1024 bytes. After the bytes case the larger units are tested
    // first; for example, 1536 bytes falls to KiB as 1536 / 1024 = 1.5, shown with two decimals as
    // 1.50.
    constexpr std::uint64_t kKiB = 1024, kMiB = kKiB * 1024, kGiB = kMiB * 1024;
    const double n = static_cast<double>(bytes);
    if (bytes < kKiB)
        return FormatFixed(n, 2, separator) + " " + name(QT_TRANSLATE_NOOP("Size", "Байт"));
    if (bytes >= kGiB)
        return FormatFixed(n / static_cast<double>(kGiB), 3, separator) + " " +
               name(QT_TRANSLATE_NOOP("Size", "ГБ"));
    if (bytes >= kMiB)
        return FormatFixed(n / static_cast<double>(kMiB), 2, separator) + " " +
               name(QT_TRANSLATE_NOOP("Size", "МБ"));
    return FormatFixed(n / static_cast<double>(kKiB), 2, separator) + " " +
           name(QT_TRANSLATE_NOOP("Size", "КБ"));
}

}  // namespace

std::string FormatSize(std::uint64_t bytes, char separator) {
    return SizeText(bytes, separator, [](const char* unit) { return Word("Size", unit); });
}

std::string FormatSizeInFile(std::uint64_t bytes, char separator) {
    return SizeText(bytes, separator, [](const char* unit) { return std::string(unit); });
}

std::string NoBytesText() {
    return Word("Size", "0 Байт");
}

namespace {
// Pads 0 to 9 with a leading zero; larger values keep all their digits.
std::string TwoDigits(std::uint32_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}
}  // namespace

std::string FormatDuration(std::uint32_t seconds) {
    // For example, 3725 s gives 1 hour, 62 - 60 = 2 minutes and 3725 - 3600 - 120 = 5 seconds, so
    // 01:02:05.
    const std::uint32_t hours = seconds / 3600;
    const std::uint32_t minutes = seconds / 60 - hours * 60;
    const std::uint32_t rest = seconds - hours * 3600 - minutes * 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
}

std::string MonthKeyOf(int year, int month) {
    std::string y = std::to_string(year);
    while (y.size() < 4) y = "0" + y;
    // For example, year 824 and month 3 give 3-0824.
    return std::to_string(month) + "-" + y;
}

}  // namespace kestrova
