// A month's statistics file: any bytes another program leaves are read as they stand, without
// a crash; four figures written read back the same (the cost to 15 significant digits), in
// either decimal separator, whatever the file held before.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "base/ini_text.h"
#include "base/open_record_file.h"
#include "fuzz_check.h"
#include "meter/month_stats_file.h"
#include "meter/month_stats_record.h"
#include "temp_folder.h"

namespace {

template <typename T>
T Raw(kestrova::fuzz::Input& in) {
    const std::string bytes = in.Bytes(sizeof(T));
    T value{};
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrova::fuzz::Shown;
    kestrova::fuzz::Input in(data, size);
    const char separator = in.Byte() % 2 == 0 ? ',' : '.';
    kestrova::MonthFigures figures;
    figures.seconds = Raw<std::int32_t>(in);
    figures.cost = Raw<double>(in);
    // Totals past 2^63 bytes do not occur; the file keeps them as signed numbers.
    figures.trafficIn = Raw<std::uint64_t>(in) >> 1;
    figures.trafficOut = Raw<std::uint64_t>(in) >> 1;
    const std::string file = in.Rest();
    const auto path = kestrova::fuzz::TempFolder() / "3-2027.ini";

    kestrova::fuzz::WriteAsAnotherProgram(path, file);
    const kestrova::MonthStatsFile stats(path);
    stats.Seconds();
    stats.TrafficIn();
    stats.TrafficOut();
    const auto costText = kestrova::FindIniValue(file, "Count", "Cost");
    FUZZ_CHECK(stats.CostText() == (costText ? std::string(costText->substr(0, 2047)) : "0"),
               Shown(file));
    if (const auto cost = stats.Cost()) FUZZ_CHECK(!std::isnan(*cost), Shown(file));

    kestrova::OpenRecordFile kept;
    kestrova::MonthStatsRecord record;
    const std::string what = Shown(file) + " then " + std::to_string(figures.seconds) + " s, " +
                             std::to_string(figures.cost);
    for (int write = 0; write < 2; ++write) {  // the second goes through the file kept open
        std::error_code error;
        std::uintmax_t before = std::filesystem::file_size(path, error);
        if (error || before > 4096) before = 0;
        kestrova::WriteMonthStats(path, figures, separator, kept, record);
        // The text kept from the last write, changed where the figures changed, is the whole
        // text byte for byte.
        std::ifstream written(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(written), {}};
        FUZZ_CHECK(bytes == kestrova::MonthStatsText(figures, separator,
                                                     std::max<std::uintmax_t>(before, 256)),
                   what);
        FUZZ_CHECK(stats.Seconds() == figures.seconds, what);
        FUZZ_CHECK(stats.TrafficIn() == figures.trafficIn, what);
        FUZZ_CHECK(stats.TrafficOut() == figures.trafficOut, what);
        const auto cost = stats.Cost();
        FUZZ_CHECK(cost.has_value(), what);
        // The cost to 15 significant digits.
        if (std::isfinite(figures.cost))
            FUZZ_CHECK(std::fabs(*cost - figures.cost) <= std::fabs(figures.cost) * 1e-14, what);
        figures.seconds = figures.seconds / 2;
        figures.cost = figures.cost * 3;
    }
    return 0;
}
