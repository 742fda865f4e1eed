/*
 * Holds the rate dialog's logic apart from its widgets: proposals for a new or an existing row,
 * the price field's typing check and its reformatting, the confirmation checks, and the table
 * changes that also set the modified flag. PriceFieldText is shared: EditModeFields fills the
 * field with it and ConfirmRate reads the field through it, so a stored price has the form the
 * field shows.
 */
#include "rates/rate_editing.h"

#include <iterator>

#include "base/number_format.h"
#include "base/words.h"
#include "rates/rate_time.h"

namespace kestrova {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsTimeOfDay(const std::string& text) {
    return ParseTimeOfDay(text).has_value();
}

}  // namespace

std::string ProposedStartTime(std::string_view longTime) {
    // Characters, not bytes: a notation may end in letters outside ASCII.
    std::size_t end = longTime.size();
    // Each pass steps back over one whole character, so a final two-byte letter counts once; a
    // text of three characters or fewer gives an empty start.
    for (int removed = 0; removed < 3 && end > 0; ++removed) {
        --end;
        while (end > 0 && IsUtf8Continuation(longTime[end])) --end;
    }
    return std::string(longTime.substr(0, end));
}

std::optional<std::size_t> DayEntryOfWeekday(int isoWeekday) {
    if (isoWeekday < 1 || isoWeekday > 7) return std::nullopt;
    // Monday, 1, gives entry 0 and Sunday, 7, entry 6.
    return static_cast<std::size_t>(isoWeekday - 1);
}

std::optional<std::size_t> DayEntryOfText(std::string_view day) {
    for (std::size_t i = 0; i < std::size(kDayTexts); ++i)
        if (day == kDayTexts[i]) return i;
    return std::nullopt;
}

RateFields AddModeFields(const RateTable& table, std::string_view longTime, int isoWeekday) {
    RateFields fields;
    fields.start = ProposedStartTime(longTime);
    // The end proposal is row 0's start text as stored; the price stays empty.
    fields.end = table.Count() > 0 ? table.Row(0).start : std::string(rate_texts::kLastMinute);
    fields.day = DayEntryOfWeekday(isoWeekday);
    return fields;
}

std::optional<RateFields> EditModeFields(const RateRow& row, char decimalSeparator) {
    // An empty price is not a number either: the field is filled from the row's value.
    if (!ParseDecimal(row.price)) return std::nullopt;
    const std::optional<std::string> price = PriceFieldText(row.price, decimalSeparator);
    if (!price) return std::nullopt;
    return RateFields{row.start, row.end, *price, DayEntryOfText(row.day)};
}

std::string PriceNotANumberMessage(std::string_view price) {
    return Filled(Word("Rates", "'%1' не является числом."), {std::string(price)});
}

bool IsPriceInput(std::string_view text, char decimalSeparator) {
    bool seenSeparator = false;
    int decimals = 0;
    for (const char c : text) {
        if (c == decimalSeparator) {
            if (seenSeparator) return false;
            seenSeparator = true;
        } else if (c >= '0' && c <= '9') {
            // With ',' as separator, "12,5" passes, "12,345" fails at its third decimal and
            // "1,2,3" at its second separator; any other character, a minus sign included, fails.
            if (seenSeparator && ++decimals > 2) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<std::string> PriceFieldText(std::string_view text, char decimalSeparator) {
    // An empty field is valid and stays empty, meaning no price.
    if (text.empty()) return std::string();
    const std::optional<double> value = ParseDecimal(text);
    if (!value) return std::nullopt;
    std::string shown = FormatFixed(*value, 2, decimalSeparator);
    // At most two decimals: 0,50 shows as 0,5 and 2,00 as 2.
    if (shown.find(decimalSeparator) != std::string::npos) {
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == decimalSeparator) shown.pop_back();
    }
    // With ',', 0.001 formats as "0,00", trims to "0" and becomes empty, so zero counts as no
    // price.
    if (shown == "0") return std::string();
    return shown;
}

RateConfirmation ConfirmRate(const RateFields& fields, char decimalSeparator) {
    RateConfirmation result;
    if (!IsTimeOfDay(fields.start)) {
        result.error = rate_texts::kBadStartTime;
        return result;
    }
    if (!IsTimeOfDay(fields.end)) {
        result.error = rate_texts::kBadEndTime;
        return result;
    }
    const std::optional<std::string> price = PriceFieldText(fields.price, decimalSeparator);
    // A price that is not a number and one that is empty or zero give the same message.
    if (!price || price->empty()) {
        result.error = rate_texts::kNoPrice;
        return result;
    }
    result.row.start = fields.start;
    result.row.end = fields.end;
    result.row.price = *price;
    // A missing or out-of-range day entry leaves the day text empty; row.number is set later by
    // Append, or the old number is kept by Replace.
    if (fields.day && *fields.day < std::size(kDayTexts)) result.row.day = kDayTexts[*fields.day];
    return result;
}

void StoreRate(RateTable& table, const RateRow& row, std::optional<std::size_t> editRow) {
    // Replace throws std::out_of_range for a bad index before anything is marked.
    if (editRow)
        table.Replace(*editRow, row.start, row.end, row.price, row.day);
    else
        table.Append(row.start, row.end, row.price, row.day);
    table.MarkModified();
}

void DeleteRate(RateTable& table, std::size_t i) {
    table.Remove(i);
    table.MarkModified();
}

void ClearRates(RateTable& table) {
    table.Clear();
    table.MarkModified();
}

std::string CaptionWithMarker(std::string_view base, bool modified) {
    std::string caption(base);
    if (modified) caption += rate_texts::kModifiedMarker;
    return caption;
}

}  // namespace kestrova
