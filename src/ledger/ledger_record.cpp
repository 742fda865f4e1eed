/*
 * Turns ledger figures into text and back. Byte counts are summed with SaturatingSum and
 * subtracted without going below zero. A day's hours become one content line, and money is written
 * and read in fixed notation. SealedSlot appends " #sequence:checksum" to a record's content and
 * pads it with spaces to the slot length. ReadSlot strips the padding, checks the seal and hands
 * back the content. The parsers refuse anything not in the exact form these writers produce.
 */
#include "ledger/ledger_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ledger/calendar.h"

namespace kestrova {

namespace {

template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    // from_chars takes a leading minus for signed types; demanding a digit first refuses "-5",
    // "+5" and leading spaces.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Bytes after the number fail the parse, so "12x" is not read as 12. A value too big for T
    // gives result_out_of_range and fails too.
    return error == std::errc() && end == text.data() + text.size();
}

// FNV-1a: enough to tell a slot cut short from a whole one.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

std::string SealOf(std::string_view content, std::uint64_t sequence) {
    // The checksum covers the content, " #" and the sequence digits, so a damaged sequence fails
    // the check just as damaged content does.
    std::string sealed = std::string(content) + " #" + std::to_string(sequence);
    char sum[16];
    // ":%08x" always writes nine characters, a colon and eight lowercase hex digits; ReadSlot
    // demands exactly that length after the colon.
    std::snprintf(sum, sizeof sum, ":%08x", Checksum(sealed));
    return sealed + sum;
}

}  // namespace

void AddHour(HourFigures& sum, const HourFigures& more) {
    sum.seconds += more.seconds;
    sum.bytesIn = SaturatingSum(sum.bytesIn, more.bytesIn);
    sum.bytesOut = SaturatingSum(sum.bytesOut, more.bytesOut);
    sum.money += more.money;
}

bool IsEmpty(const HourFigures& hour) {
    return hour.seconds == 0 && hour.bytesIn == 0 && hour.bytesOut == 0 && hour.money == 0;
}

// Each field is floored at zero on its own. Unsigned bytes take off only the smaller value: 100
// less 150 gives 0 rather than wrapping.
DayHours HoursBeyond(const DayHours& a, const DayHours& b) {
    DayHours rest;
    for (std::size_t h = 0; h < rest.size(); ++h) {
        rest[h].seconds = std::max<std::int64_t>(0, a[h].seconds - b[h].seconds);
        rest[h].bytesIn = a[h].bytesIn - std::min(a[h].bytesIn, b[h].bytesIn);
        rest[h].bytesOut = a[h].bytesOut - std::min(a[h].bytesOut, b[h].bytesOut);
        rest[h].money = std::max(0.0, a[h].money - b[h].money);
    }
    return rest;
}

std::string LedgerMoney(double money) {
    // 400 bytes holds any finite double in fixed notation, the longest running to a little over
    // 300 characters. The last byte is kept for the terminator.
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof text - 1, money, std::chars_format::fixed);
    *(result.ec == std::errc() ? result.ptr : text) = '\0';
    // If to_chars failed, the terminator was put at the start, so the result is empty rather than
    // stray bytes.
    return text;
}

std::optional<double> ParseLedgerMoney(std::string_view text) {
    // Digits and a point only: from_chars also takes "nan", "inf" and a minus, which no line
    // the program writes holds and which would spoil every sum they joined.
    if (text.empty()) return std::nullopt;
    // Each character must be a digit or a point; this refuses a sign, an exponent and "nan" or
    // "inf" before from_chars sees them.
    for (const char c : text)
        if ((c < '0' || c > '9') && c != '.') return std::nullopt;
    double money = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), money, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(money))
        return std::nullopt;
    return money;
}

std::string HoursContent(const CalendarDay& day, const DayHours& hours) {
    std::string text = IsoDate(day) + " hours";
    for (std::size_t h = 0; h < hours.size(); ++h) {
        // Hours with no use are left out, so an idle day's content is only the date and " hours",
        // which parses back to all-zero hours.
        if (IsEmpty(hours[h])) continue;
        text += ' ' + std::to_string(h) + '=' + std::to_string(hours[h].seconds) + '/' +
                std::to_string(hours[h].bytesIn) + '/' + std::to_string(hours[h].bytesOut) + '/' +
                LedgerMoney(hours[h].money);
    }
    return text;
}

std::optional<std::pair<CalendarDay, DayHours>> ParseHoursContent(std::string_view content) {
    // The date must fill exactly the first ten characters and be followed by " hours"; content
    // shorter than these 16 bytes is not an hours line.
    if (content.size() < 16 || content.substr(10, 6) != " hours") return std::nullopt;
    const auto day = ParseIsoDate(content.substr(0, 10));
    if (!day) return std::nullopt;
    DayHours hours;
    std::string_view rest = content.substr(16);
    while (!rest.empty()) {
        // Fields are split by exactly one space. A double or trailing space yields an empty field,
        // which has no '=' and fails.
        if (rest[0] != ' ') return std::nullopt;
        rest.remove_prefix(1);
        const std::string_view field = rest.substr(0, rest.find(' '));
        rest.remove_prefix(field.size());
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        std::size_t hour = 0;
        // An hour above 23 would fall outside the day's 24 entries.
        if (!ParseWhole(field.substr(0, equals), hour) || hour > 23) return std::nullopt;
        std::string_view parts[4];
        std::string_view numbers = field.substr(equals + 1);
        for (int i = 0; i < 4; ++i) {
            // The first three parts end at a slash and the fourth runs to the field's end. So
            // "1/2/3/4/5" leaves "4/5" as money, which ParseLedgerMoney refuses.
            const std::size_t slash = i < 3 ? numbers.find('/') : numbers.size();
            if (slash == std::string_view::npos) return std::nullopt;
            parts[i] = numbers.substr(0, slash);
            // After the fourth part slash equals the size, and min keeps remove_prefix from
            // passing the end.
            numbers.remove_prefix(std::min(numbers.size(), slash + 1));
        }
        HourFigures figures;
        const auto money = ParseLedgerMoney(parts[3]);
        if (!ParseWhole(parts[0], figures.seconds) || figures.seconds > 86400 ||
            !ParseWhole(parts[1], figures.bytesIn) || !ParseWhole(parts[2], figures.bytesOut) ||
            !money)
            return std::nullopt;
        figures.money = *money;
        // Adding instead of assigning means an hour named twice in one line is summed.
        AddHour(hours[hour], figures);
    }
    return std::make_pair(*day, hours);
}

std::size_t SlotLengthFor(std::string_view content, std::size_t least) {
    // The seal takes up to 32 bytes; 32 more leave room for the numbers to grow.
    const std::size_t length = std::max(least, content.size() + 64);
    return (length + 15) / 16 * 16;
}

std::string SealedSlot(std::string_view content, std::uint64_t sequence, std::size_t length) {
    std::string slot = SealOf(content, sequence);
    // The padding plus the newline make the slot exactly `length` bytes. A longer seal is left
    // unpadded, and the slot comes out longer than asked.
    if (slot.size() + 1 < length) slot.append(length - 1 - slot.size(), ' ');
    return slot + '\n';
}

SlotCheck ReadSlot(std::string_view line, Slot& slot) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    // The seal is always written last, so the last " #" is taken; a " #" inside the content does
    // not mislead it.
    const std::size_t mark = line.rfind(" #");
    if (mark == std::string_view::npos) return SlotCheck::kUnsealed;
    const std::string_view seal = line.substr(mark + 2);
    const std::size_t colon = seal.find(':');
    std::uint32_t sum = 0;
    // A seal that is not decimal digits, a colon and exactly eight characters is treated as cut
    // short.
    if (colon == std::string_view::npos || seal.size() != colon + 9 ||
        !ParseWhole(seal.substr(0, colon), slot.sequence))
        return SlotCheck::kCutShort;
    const std::string_view hex = seal.substr(colon + 1);
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), sum, 16);
    // The checksum is recomputed over the same bytes SealOf hashed: the content, " #" and the
    // sequence digits up to the colon.
    if (error != std::errc() || end != hex.data() + hex.size() ||
        Checksum(line.substr(0, mark + 2 + colon)) != sum)
        return SlotCheck::kCutShort;
    // The content is a view into `line`, so `line` must outlive the slot.
    slot.content = line.substr(0, mark);
    return SlotCheck::kSealed;
}

}  // namespace kestrova
