#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/period_figures.h"

namespace kestrova {

void AddHour(HourFigures& sum, const HourFigures& more);
bool IsEmpty(const HourFigures& hour);
// `a` less `b`, hour by hour, never below nothing: what memory holds beyond the file.
DayHours HoursBeyond(const DayHours& a, const DayHours& b);

// A day's hours as a ledger line's content: "2026-12-31 hours 13=3600/1048576/10240/0.5 14=..."
// (only the hours with use), and back. A content line without a record's seal (below) is an
// addition, as a connection's line is.
std::string HoursContent(const CalendarDay& day, const DayHours& hours);
std::optional<std::pair<CalendarDay, DayHours>> ParseHoursContent(std::string_view content);

// Money as the ledger writes it: the shortest fixed notation that reads back as the same number,
// with a point whatever the locale.
std::string LedgerMoney(double money);
// Digits and one point only, read back exactly; nothing for "nan", "inf", a minus or a comma.
std::optional<double> ParseLedgerMoney(std::string_view text);

// A record is kept in two slots of equal length, written in turn, so that a write cut short by
// a power cut spoils only the newer state. A slot is one line: the record's content, its seal
// " #<sequence>:<checksum>" and spaces up to the slot's length:
//   2026-12-31 08:00:00 23:59:59 ppp0 57600 1048576 10240 12.5 #42:9f3a0c11
// A reader takes each record's valid slot with the highest sequence; a slot whose checksum
// does not match its bytes was cut short and is passed over.
std::string SealedSlot(std::string_view content, std::uint64_t sequence, std::size_t length);
// The slot length for `content`: room to grow, so that most records are never moved.
std::size_t SlotLengthFor(std::string_view content, std::size_t least);
// The least slot of a day's hours: a day online around the clock (24 hours of some 46 bytes
// each) fits, never moved.
inline constexpr std::size_t kHoursSlot = 1280;

struct Slot {
    std::string_view content;
    std::uint64_t sequence = 0;
};
enum class SlotCheck { kSealed, kUnsealed, kCutShort };
// A line (without its newline) as a slot: kUnsealed for a line with no seal (an addition, or
// blank), kCutShort for a seal its bytes do not match.
SlotCheck ReadSlot(std::string_view line, Slot& slot);

// The first line of a ledger file in this form; a file without it holds additions only (the
// form written until 2026, converted when the program starts).
inline constexpr std::string_view kLedgerHeader = "kestrova-ledger 2";

}  // namespace kestrova
