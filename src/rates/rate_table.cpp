/*
 * Keeps the rate rows in order and numbers each appended row. Every change to rows_ happens while
 * a MeterHold on changeLock_ is alive, and the modified flag is set separately through
 * MarkModified.
 */
#include "rates/rate_table.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace kestrova {

namespace {

std::string DecimalText(std::size_t value) {
    // 24 characters hold any 64-bit size_t, which has at most 20 digits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void CheckIndex(std::size_t i, std::size_t count) {
    if (i >= count) throw std::out_of_range("rate table row index out of range");
}

}  // namespace

void RateTable::Append(std::string start, std::string end, std::string price, std::string day) {
    const MeterHold hold(changeLock_);
    // The number is the count after appending, so a table of two rows gives "3"; Remove does not
    // renumber the others.
    rows_.push_back(RateRow{DecimalText(rows_.size() + 1), std::move(start), std::move(end),
                            std::move(price), std::move(day)});
}

void RateTable::Replace(std::size_t i, std::string start, std::string end, std::string price,
                        std::string day) {
    // Checked before the hold is taken, so a throw leaves rows_ unchanged.
    CheckIndex(i, rows_.size());
    const MeterHold hold(changeLock_);
    RateRow& row = rows_[i];
    row.start = std::move(start);
    row.end = std::move(end);
    row.price = std::move(price);
    row.day = std::move(day);
}

void RateTable::Remove(std::size_t i) {
    CheckIndex(i, rows_.size());
    const MeterHold hold(changeLock_);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
}

void RateTable::Clear() {
    const MeterHold hold(changeLock_);
    rows_.clear();
}

bool RateTable::MarkModified() {
    // True only on the change from unmodified to modified.
    if (modified_) return false;
    modified_ = true;
    return true;
}

}  // namespace kestrova
