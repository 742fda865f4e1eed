// Money display patterns: any pattern and value give a text without a crash; the program's own
// cost formats show the value's digits as FormatFixed rounds them.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/money_pattern.h"
#include "base/number_format.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrova::fuzz::Input;
    using kestrova::fuzz::Shown;
    Input in(data, size);
    const unsigned char choice = in.Byte();
    const std::string raw = in.Bytes(sizeof(double));
    if (raw.size() < sizeof(double)) return 0;
    double value = 0;
    std::memcpy(&value, raw.data(), sizeof value);
    kestrova::NumberSeparators separators;
    separators.decimal = choice % 2 == 0 ? "," : ".";
    separators.thousands = choice % 4 < 2 ? "\xC2\xA0" : " ";

    // A pattern of the input's own; long patterns are cut, as no field shows them.
    const std::string pattern = in.Bytes(64);
    const std::string any = kestrova::FormatWithPattern(pattern, value, separators);
    // A value is written in digits, never as "inf" or "nan": those letters come from the
    // pattern's own text or not at all.
    if (pattern.find_first_of("ainfINFA") == std::string::npos)
        FUZZ_CHECK(any.find_first_of("ainfINFA") == std::string::npos,
                   Shown(pattern) + " gives " + Shown(any));

    // The cost formats: the digits shown are those of the value to two places.
    const auto format = kestrova::CostFormatEntry(choice % 5);
    const std::string shown = kestrova::FormatWithPattern(format->pattern, value, separators);
    std::string digits;
    for (const char c : shown)
        if (c >= '0' && c <= '9') digits += c;
    std::string expected;
    for (const char c : kestrova::FormatFixed(std::isfinite(value) ? std::fabs(value) : 0, 2, '.'))
        if (c >= '0' && c <= '9') expected += c;
    FUZZ_CHECK(digits == expected, std::to_string(value) + " shows as " + Shown(shown));
    const bool minus =
        std::isfinite(value) && value < 0 && expected.find_first_not_of('0') != std::string::npos;
    FUZZ_CHECK(shown.starts_with('-') == minus,
               std::to_string(value) + " shows as " + Shown(shown));
    return 0;
}
