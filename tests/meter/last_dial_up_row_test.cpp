/*
 * Checks that LastDialUpRow returns the position of the final PPP-typed row in a snapshot, or no
 * value when the table is empty or has no such row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "meter/interface_table.h"

namespace kestrova {
namespace {

InterfaceSnapshot RowsOfTypes(const std::vector<int>& types) {
    InterfaceSnapshot rows;
    for (const int type : types) {
        InterfaceRow row;
        // Interface indexes start at 1, but the expected results are zero-based vector positions:
        // in "the later of two", PPP rows sit at 0 and 2, and 2 is expected.
        row.index = static_cast<int>(rows.size()) + 1;
        row.type = type;
        rows.push_back(row);
    }
    return rows;
}

TEST(LastDialUpRow, PicksTheLastDialUpRowOrNone) {
    struct Case {
        const char* what;
        std::vector<int> types;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"empty table", {}, std::nullopt},
        {"no dial-up row", {kIfTypeLoopback, kIfTypeOther}, std::nullopt},
        {"one dial-up row", {kIfTypeLoopback, kIfTypePpp, kIfTypeOther}, 1},
        {"the later of two", {kIfTypePpp, kIfTypeOther, kIfTypePpp, kIfTypeOther}, 2},
        {"last row", {kIfTypeOther, kIfTypePpp}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LastDialUpRow(RowsOfTypes(c.types)), c.expected);
    }
}

}  // namespace
}  // namespace kestrova
