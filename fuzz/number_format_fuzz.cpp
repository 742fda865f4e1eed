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

// The first `keep` of `digits`, rounded half up by the digit after them; the carry out of the
// first digit adds a "1" in front.
std::string RoundAt(const std::string& digits, std::size_t keep) {
    std::string kept = digits.substr(0, keep);
    kept.resize(keep, '0');
    if (keep < digits.size() && digits[keep] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    return kept;
}

// The decimal `integer`.`fraction` rounded half away from zero to `decimals` places, worked on
// the digits themselves.
std::string RoundDigits(const std::string& integer, const std::string& fraction, int decimals,
                        bool negative, char separator) {
    const auto places = static_cast<std::size_t>(decimals);
    const std::string digits = RoundAt(integer + fraction, integer.size() + places);
    std::string whole = digits.substr(0, digits.size() - places);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    if (whole.empty()) whole = "0";
    std::string text = whole;
    if (decimals > 0) text += separator + digits.substr(digits.size() - places);
    if (negative && digits.find_first_not_of('0') != std::string::npos) text.insert(0, "-");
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
    // Within half a step, or a little more where ten significant digits were taken first.
    FUZZ_CHECK(std::fabs(read - value) <= step * 0.5000001 + std::fabs(value) * 1e-9, what);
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
    if (integer.empty()) integer = "0";
    const std::string text =
        (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
    const double value = *kestrova::ParseDecimal(text);
    const std::string formatted = kestrova::FormatFixed(value, decimals, separator);
    const std::string exact = RoundDigits(integer, fraction, decimals, negative, separator);
    // A value of more than ten significant digits whose tenth reaches past the rounded place
    // may be taken to ten digits first, as the error of added prices is dropped.
    const std::string digits = integer + fraction;
    const std::size_t first = digits.find_first_not_of('0');
    const long integerDigits = static_cast<long>(integer.size()) - static_cast<long>(first);
    std::string viaTen = exact;
    if (first != std::string::npos && digits.size() - first > 10 && integerDigits < 10 - decimals) {
        std::string ten = RoundAt(digits, first + 10);
        std::string tenInteger = integer;
        if (ten.size() > first + 10) tenInteger.insert(tenInteger.begin(), '0');  // the carry
        ten.resize(std::max(ten.size(), tenInteger.size() + fraction.size()), '0');
        viaTen = RoundDigits(ten.substr(0, tenInteger.size()), ten.substr(tenInteger.size()),
                             decimals, negative, separator);
    }
    FUZZ_CHECK(formatted == exact || formatted == viaTen,
               Shown(text) + " to " + std::to_string(decimals) + " places gives " +
                   Shown(formatted) + ", not " + Shown(exact));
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
