#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace kestrova {

// One month's figures as the report shows them, read from its statistics file.
struct MonthReport {
    int year = 0;
    int month = 0;  // 1 to 12
    std::int32_t seconds = 0;
    std::string cost = "0";  // the stored text as it stands, in UTF-8
    std::uint64_t in = 0;
    std::uint64_t out = 0;
};

// A month file that is there but cannot be read. what() names the file and the system's reason.
class MonthReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The month's figures from "<month>-<year>.ini" in `statsFolder`; nothing when there is no such
// file. The file is read once, apart from the settings cache: a past month does not change.
// Throws MonthReadError when the file is there but cannot be read.
std::optional<MonthReport> ReadMonthReport(const std::filesystem::path& statsFolder, int year,
                                           int month);

}  // namespace kestrova
