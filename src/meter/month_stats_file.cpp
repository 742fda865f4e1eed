#include "meter/month_stats_file.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "base/atomic_file.h"
#include "base/config_keys.h"
#include "base/number_format.h"
#include "meter/month_stats_record.h"

namespace kestrova {

namespace {

using month_file::kSection;

// The file is rewritten on every counted second. Padded to a size it keeps, the new text is as
// long as the old, and ReplaceFileAtomically overwrites it in place with one write(): no
// rename, and a kill cannot split it. The file never shrinks in place (a truncate apart from
// the write could be split from it by a kill): shorter figures leave more empty lines, which
// every INI reader skips. Four figures take about 110 bytes; 256 leaves room for any cost.
constexpr std::size_t kRecordSize = 256;
// Larger files are not overwritten in place, so there is no size to keep.
constexpr std::uintmax_t kInPlaceLimit = 4096;

}  // namespace

std::filesystem::path MonthStatsFile::FolderFor(const ProgramFolders& folders) {
    return config::StatsFolder(folders);
}

std::filesystem::path MonthStatsFile::PathFor(const ProgramFolders& folders,
                                              const std::string& monthKey) {
    return FolderFor(folders) / (monthKey + ".ini");
}

std::int32_t MonthStatsFile::Seconds() const {
    return ini_.ReadInteger(kSection, month_file::kSeconds, 0);
}

std::string MonthStatsFile::CostText() const {
    return ini_.ReadString(kSection, month_file::kCost, "0");
}

std::optional<double> MonthStatsFile::Cost() const {
    const std::string text = CostText();
    if (text.empty()) return 0.0;
    return ParseStoredNumber(text);
}

std::uint64_t StoredTraffic(std::int64_t stored) {
    if (stored >= 0) return static_cast<std::uint64_t>(stored);
    if (stored >= INT32_MIN) return static_cast<std::uint64_t>(stored + (std::int64_t{1} << 32));
    return 0;
}

std::uint64_t MonthStatsFile::ReadTraffic(const char* key) const {
    return StoredTraffic(ini_.ReadInteger64(kSection, key, 0));
}

std::uint64_t MonthStatsFile::TrafficIn() const {
    return ReadTraffic(month_file::kTrafficIn);
}
std::uint64_t MonthStatsFile::TrafficOut() const {
    return ReadTraffic(month_file::kTrafficOut);
}

std::string MonthStatsText(const MonthFigures& figures, char decimalSeparator, std::size_t size) {
    // Written every counted second: one buffer, no temporaries.
    const std::string cost = FormatPlainDecimal(figures.cost, decimalSeparator);
    std::string text;
    text.reserve(std::max<std::size_t>(size, cost.size() + 128));
    const auto line = [&text](std::string_view key, std::string_view value) {
        text.append(key).append(value).append("\r\n");
    };
    const auto integer = [](std::int64_t value, char(&digits)[24]) {
        return std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    char digits[24];
    text.append("[Count]\r\n");
    line("Second=", integer(figures.seconds, digits));
    line("Cost=", cost);
    line("TotalTraficIn=", integer(static_cast<std::int64_t>(figures.trafficIn), digits));
    line("TotalTraficOut=", integer(static_cast<std::int64_t>(figures.trafficOut), digits));
    if (text.size() < size) {
        const std::size_t padding = size - text.size();
        text.append(padding % 2, '\n');
        for (std::size_t i = 0; i < padding / 2; ++i) text.append("\r\n");
    }
    return text;
}

void MonthStatsFile::Write(const MonthFigures& figures, char decimalSeparator) {
    OpenRecordFile once;
    Write(figures, decimalSeparator, once);
}

void MonthStatsFile::Write(const MonthFigures& figures, char decimalSeparator,
                           OpenRecordFile& kept) {
    WriteMonthStats(Path(), figures, decimalSeparator, kept);
}

void WriteMonthStats(const std::filesystem::path& path, const MonthFigures& figures,
                     char decimalSeparator, OpenRecordFile& kept) {
    MonthStatsRecord once;
    WriteMonthStats(path, figures, decimalSeparator, kept, once);
}

void WriteMonthStats(const std::filesystem::path& path, const MonthFigures& figures,
                     char decimalSeparator, OpenRecordFile& kept, MonthStatsRecord& text) {
    std::uintmax_t size = 0;
    if (const std::optional<std::uintmax_t> known = kept.KnownSize(path)) {
        size = *known;
    } else {
        std::error_code error;
        size = std::filesystem::file_size(path, error);
        if (error) size = 0;
    }
    if (size > kInPlaceLimit) size = 0;
    if (!kept.Write(path,
                    text.Text(figures, decimalSeparator, std::max<std::size_t>(kRecordSize, size))))
        throw IniWriteError(path);
}

}  // namespace kestrova
