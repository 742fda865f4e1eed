// The number readers of stored and typed texts: any text is read or refused, never more; what
// is read writes back to a text that reads as the same number, to 15 significant digits.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/number_format.h"
#include "fuzz_check.h"

namespace {

// The digits from the first that is not 0 to the last that is not 0.
std::size_t SignificantDigits(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return digits.find_last_not_of('0') - first + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrova::fuzz::Shown;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::optional<double> decimal = kestrova::ParseDecimal(text);
    const std::optional<double> stored = kestrova::ParseStoredNumber(text);
    if (decimal) {
        // The stored form takes every plain decimal, with the same value.
        FUZZ_CHECK(stored && (*stored == *decimal || (std::isnan(*stored) && std::isnan(*decimal))),
                   Shown(text));
        if (std::isfinite(*decimal)) {
            for (const char separator : {'.', ','}) {
                const std::string plain = kestrova::FormatPlainDecimal(*decimal, separator);
                const std::optional<double> read = kestrova::ParseDecimal(plain);
                FUZZ_CHECK(read && std::fabs(*read - *decimal) <= std::fabs(*decimal) * 1e-14,
                           Shown(text) + " writes as " + Shown(plain));
                FUZZ_CHECK(SignificantDigits(plain) <= 15,
                           Shown(text) + " writes as " + Shown(plain));
                const std::string shortest = kestrova::FormatShortest(*decimal, separator);
                const std::optional<double> back = kestrova::ParseStoredNumber(shortest);
                FUZZ_CHECK(back && std::fabs(*back - *decimal) <= std::fabs(*decimal) * 1e-14,
                           Shown(text) + " writes as " + Shown(shortest));
            }
        }
    }
    if (stored && std::isfinite(*stored)) {
        const std::string plain = kestrova::FormatPlainDecimal(*stored, '.');
        const std::optional<double> read = kestrova::ParseStoredNumber(plain);
        FUZZ_CHECK(read && std::fabs(*read - *stored) <= std::fabs(*stored) * 1e-14,
                   Shown(text) + " writes as " + Shown(plain));
        // Written again, the figure stays as it is: no drift from one write to the next.
        FUZZ_CHECK(kestrova::FormatPlainDecimal(*read, '.') == plain,
                   Shown(text) + " writes as " + Shown(plain));
    }

    if (const std::optional<int> whole = kestrova::ParseInt(text)) {
        // Only digits, a sign and blanks around them: the digits are the number's own.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, *whole).ptr;
        FUZZ_CHECK(kestrova::ParseInt(std::string(digits, end)) == *whole, Shown(text));
        FUZZ_CHECK(kestrova::ParseDecimal(text) == static_cast<double>(*whole), Shown(text));
    }
    return 0;
}
