#pragma once

#include <cstdint>
#include <filesystem>

#include <optional>
#include <string>
#include "base/program_folders.h"

#include "base/ini_file.h"
#include "base/open_record_file.h"

namespace kestrova {

class MonthStatsRecord;

// A month's four figures, as the statistics file holds them.
struct MonthFigures {
    std::int32_t seconds = 0;
    double cost = 0;
    std::uint64_t trafficIn = 0;
    std::uint64_t trafficOut = 0;
};

// The month file's section and keys, for every reader of the file.
namespace month_file {
inline constexpr const char* kSection = "Count";
inline constexpr const char* kSeconds = "Second";
inline constexpr const char* kCost = "Cost";
inline constexpr const char* kTrafficIn = "TotalTraficIn";
inline constexpr const char* kTrafficOut = "TotalTraficOut";
}  // namespace month_file

// One month's statistics file: stats/<m-yyyy>.ini, section [Count], keys Second, Cost,
// TotalTraficIn and TotalTraficOut. Write() throws IniWriteError.
class MonthStatsFile {
public:
    // The folder of the month files: "stats" in the data folder.
    static std::filesystem::path FolderFor(const ProgramFolders& folders);
    static std::filesystem::path PathFor(const ProgramFolders& folders,
                                         const std::string& monthKey);

    explicit MonthStatsFile(std::filesystem::path path) : ini_(std::move(path)) {}
    const std::filesystem::path& Path() const { return ini_.Path(); }

    std::int32_t Seconds() const;
    // The stored cost; nullopt when its text is not a number (either decimal separator reads,
    // and the exponent form of earlier builds).
    std::optional<double> Cost() const;
    std::string CostText() const;
    // Traffic totals. Files of 32-bit days may hold a total past 2 GiB as a negative number:
    // it is read back as the unsigned value it stood for.
    std::uint64_t TrafficIn() const;
    std::uint64_t TrafficOut() const;

    // Replaces the file with the four figures in one write; the cost in plain decimal text.
    void Write(const MonthFigures& figures, char decimalSeparator);
    // The same through `kept`, which holds the file open from one write to the next.
    void Write(const MonthFigures& figures, char decimalSeparator, OpenRecordFile& kept);

private:
    std::uint64_t ReadTraffic(const char* key) const;
    IniFile ini_;
};

// A stored traffic total as a count of bytes. Files of 32-bit days may hold a total past 2 GiB
// as a negative number: it stands for the unsigned value of its 32 bits. Other negative values
// are damage and read as 0.
std::uint64_t StoredTraffic(std::int64_t stored);

// Replaces the file at `path` with the four figures through `kept`, as MonthStatsFile::Write
// does; throws IniWriteError.
void WriteMonthStats(const std::filesystem::path& path, const MonthFigures& figures,
                     char decimalSeparator, OpenRecordFile& kept);
// The same with the text kept in `text` from one write to the next (the metering tick's
// writes): the same bytes, with only the figures that changed put in.
void WriteMonthStats(const std::filesystem::path& path, const MonthFigures& figures,
                     char decimalSeparator, OpenRecordFile& kept, MonthStatsRecord& text);

// The file's text for `figures`, padded with empty lines to at least `size` bytes.
std::string MonthStatsText(const MonthFigures& figures, char decimalSeparator, std::size_t size);

}  // namespace kestrova
