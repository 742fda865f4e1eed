// FormatFixed and MoneyFieldText: any double gives digits and nothing else, close to the value;
// a decimal amount of up to 15 significant digits formats to its own digits, rounded half away
// from zero.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/number_format.h"
#include "fuzz_check.h"

namespace {

using kestrova::fuzz::Input;
using kestrova::fuzz::Shown;

// "-"? digits, then `separator` and exactly `decimals` digits when decimals > 0.
bool HasFixedShape(const std::string& text, int decimals, char separator) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == integerStart) return false;
    if (decimals == 0) return i == text.size();
    if (i >= text.size() || text[i] != separator) return false;
    const std::string fraction = text.substr(i + 1);
    return fraction.size() == static_cast<std::size_t>(decimals) &&
           fraction.find_first_not_of("0123456789") == std::string::npos;
}

// The decimal `integer`.`fraction` rounded half away from zero to `decimals` places, worked on
// the digits themselves.
std::string RoundDigits(std::string integer, std::string fraction, int decimals, bool negative,
                        char separator) {
    if (integer.empty()) integer = "0";
    const auto places = static_cast<std::size_t>(decimals);
    const bool up = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    std::string digits = integer + fraction;
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t first = digits.find_first_not_of('0');
    std::string whole = digits.substr(0, digits.size() - places);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    std::string text = whole;
    if (decimals > 0) text += separator + digits.substr(digits.size() - places);
    if (negative && first != std::string::npos) text.insert(0, "-");
    return text;
}

void CheckAnyDouble(double value, int decimals, char separator) {
    const std::string text = kestrova::FormatFixed(value, decimals, separator);
    const std::string what = "value " + std::to_string(value) + " gives " + Shown(text);
    FUZZ_CHECK(HasFixedShape(text, decimals, separator), what);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text == kestrova::FormatFixed(0.0, decimals, separator), what);
        return;
    }
    const double read = *kestrova::ParseDecimal(text);
    const double step = std::pow(10.0, -decimals);
    FUZZ_CHECK(std::fabs(read - value) <= step * 0.5000001 + std::fabs(value) * 1e-14, what);
    const std::string field = kestrova::MoneyFieldText(value, separator);
    FUZZ_CHECK(field.empty() || field == kestrova::FormatFixed(value, 2, separator), what);
}

void CheckDecimalText(const std::string& bytes, int decimals, char separator, bool negative) {
    std::string integer, fraction;
    bool point = false;
    for (const char byte : bytes) {
        if ((byte == '.' || byte == ',') && !point) {
            point = true;
            continue;
        }
        const char digit = static_cast<char>('0' + static_cast<unsigned char>(byte) % 10);
        if (point) {
            if (integer.size() + fraction.size() < 15) fraction += digit;
        } else if (integer.size() < 15) {
            integer += digit;
        }
    }
    if (integer.empty() && fraction.empty()) return;
    const std::string text = (negative ? "-" : "") + (integer.empty() ? "0" : integer) +
                             (fraction.empty() ? "" : "." + fraction);
    const double value = *kestrova::ParseDecimal(text);
    const std::string expected = RoundDigits(integer, fraction, decimals, negative, separator);
    const std::string formatted = kestrova::FormatFixed(value, decimals, separator);
    FUZZ_CHECK(formatted == expected, Shown(text) + " to " + std::to_string(decimals) +
                                          " places gives " + Shown(formatted) + ", not " +
                                          Shown(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const int decimals = in.Byte() % 8;
    const char separator = in.Byte() % 2 == 0 ? ',' : '.';
    const bool negative = in.Byte() % 2 == 1;
    const std::string raw = in.Bytes(sizeof(double));
    if (raw.size() == sizeof(double)) {
        double value = 0;
        std::memcpy(&value, raw.data(), sizeof value);
        CheckAnyDouble(value, decimals, separator);
    }
    CheckDecimalText(in.Rest(), decimals, separator, negative);
    return 0;
}
