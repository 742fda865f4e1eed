#include "base/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace kestrova {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

void ReplacePoint(std::string& text, char separator) {
    if (separator == '.') return;
    for (char& c : text)
        if (c == '.') c = separator;
}

// A finite non-negative value's decimal digits: value = 0.d1d2d3... x 10^(point), `digits` with
// no trailing zeros ("" for zero). With `significant` set, the value rounded to that many
// significant digits; otherwise the shortest digits that read back as the value.
struct DecimalDigits {
    std::string digits;
    int point = 0;
};

DecimalDigits DigitsOf(double value, std::optional<int> significant) {
    char buffer[64];
    const auto result = significant ? std::to_chars(buffer, buffer + sizeof buffer, value,
                                                    std::chars_format::scientific, *significant - 1)
                                    : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                    std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    DecimalDigits d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

}  // namespace

namespace {

// The digits of `magnitude` from its highest place down to 10^-decimals, rounded as
// FormatFixed shows them.
std::string RoundedDigits(double magnitude, int decimals) {
    // Rounded half away from zero on the decimal value a person reads: 0.125 -> 0.13, 1.005 ->
    // 1.01. Those are the value's shortest digits. Where ten significant digits reach past the
    // rounded place, the value is first taken to ten of them: that drops the error a month of
    // added prices leaves in the last binary places (0.335 added 3 times is 1.0050000000000001,
    // 1.005 added 3 times 3.0149999999999997 -> 3.015 -> 3.02), and an amount of up to one
    // more decimal than shown has no more than ten digits there, so its own digits are kept.
    // Larger amounts keep their shortest digits: every amount up to 10^15 is shown exactly.
    constexpr int kSignificant = 10;
    DecimalDigits d = DigitsOf(magnitude, std::nullopt);
    if (!d.digits.empty() && d.point - kSignificant < -decimals)
        d = DigitsOf(magnitude, kSignificant);
    // The digit at place p (10^p) is digits[point - 1 - p].
    const auto digitAt = [&d](int place) {
        const long index = static_cast<long>(d.point) - 1 - place;
        return index >= 0 && index < static_cast<long>(d.digits.size())
                   ? d.digits[static_cast<std::size_t>(index)] - '0'
                   : 0;
    };
    std::string fixed;
    for (int place = std::max(d.point - 1, 0); place >= -decimals; --place)
        fixed += static_cast<char>('0' + digitAt(place));
    if (digitAt(-decimals - 1) >= 5) {
        std::size_t i = fixed.size();
        while (i > 0 && fixed[i - 1] == '9') fixed[--i] = '0';
        if (i == 0)
            fixed.insert(fixed.begin(), '1');
        else
            ++fixed[i - 1];
    }
    return fixed;
}

}  // namespace

std::string FormatFixed(double value, int decimals, char separator) {
    if (!std::isfinite(value)) value = 0.0;
    decimals = std::max(decimals, 0);
    const bool negative = std::signbit(value);
    std::string fixed = RoundedDigits(std::fabs(value), decimals);
    if (decimals > 0) fixed.insert(fixed.size() - static_cast<std::size_t>(decimals), 1, separator);
    // No "-0.00".
    if (negative && fixed.find_first_not_of(std::string("0") + separator) != std::string::npos)
        fixed.insert(0, "-");
    return fixed;
}

double RoundToHundredths(double value) {
    if (!std::isfinite(value)) return 0.0;
    const double magnitude = std::fabs(value);
    // Past 10^15 a double has no hundredths to round: the value is its own digits.
    if (magnitude >= 1e15) return value;
    std::int64_t hundredths = 0;
    for (const char digit : RoundedDigits(magnitude, 2))
        hundredths = hundredths * 10 + (digit - '0');
    if (hundredths == 0) return 0.0;
    // Exact below 2^53, and the one division rounds once: the double nearest to the decimal.
    const double rounded = static_cast<double>(hundredths) / 100.0;
    return std::signbit(value) ? -rounded : rounded;
}

std::string FormatShortest(double value, char separator) {
    if (!std::isfinite(value)) value = 0.0;
    if (value == 0.0) return "0";
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    ReplacePoint(text, separator);
    return text;
}

std::string FormatPlainDecimal(double value, char separator) {
    if (!std::isfinite(value) || value == 0.0) return "0";
    // Fifteen digits are what a double holds of any decimal: a sum of prices keeps them all,
    // and the error its last binary places gather (9.200000000000001) is rounded away.
    constexpr int kSignificant = 15;
    const DecimalDigits d = DigitsOf(std::fabs(value), kSignificant);
    std::string text = std::signbit(value) ? "-" : "";
    if (d.point <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-d.point), '0');
        text += d.digits;
    } else if (static_cast<std::size_t>(d.point) >= d.digits.size()) {
        text += d.digits;
        text.append(static_cast<std::size_t>(d.point) - d.digits.size(), '0');
    } else {
        const auto point = static_cast<std::size_t>(d.point);
        text.append(d.digits, 0, point);
        text += separator;
        text.append(d.digits, point);
    }
    return text;
}

std::optional<double> ParseStoredNumber(std::string_view text) {
    text = Trim(text);
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) return ParseDecimal(text);
    const std::optional<double> mantissa = ParseDecimal(text.substr(0, e));
    std::string_view exponent = text.substr(e + 1);
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
        exponent.remove_prefix(1);
    if (!mantissa || exponent.empty() || exponent.size() > 4 ||
        exponent.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Read as a whole, so the value is the double nearest to the text, as it was written.
    std::string plain(text);
    for (char& c : plain)
        if (c == ',') c = '.';
    const char* begin = plain.data() + (plain.front() == '+' ? 1 : 0);
    double value = 0;
    const auto result = std::from_chars(begin, plain.data() + plain.size(), value);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string plain;
    int points = 0, digits = 0;
    for (char c : text) {
        if (c == ',' || c == '.') {
            ++points;
            plain += '.';
        } else if (c >= '0' && c <= '9') {
            ++digits;
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    if (points > 1 || digits == 0) return std::nullopt;
    double value = 0;
    auto result =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string MoneyFieldText(double value, char separator) {
    if (!std::isfinite(value) || std::fabs(value) < 0.005) return "";
    std::string text = FormatFixed(value, 2, separator);
    if (text == "0" + std::string(1, separator) + "00") return "";
    return text;
}

}  // namespace kestrova
