// The statistics export over the longest range the dialog allows, January 2007 to December
// 2120, every month present: reading the 1368 month files, writing the report and putting the
// file in place, as the export button does while the window's timers wait.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "export/report_file.h"
#include "export/stats_report.h"
#include "meter/month_stats_file.h"
#include "meter/value_format.h"

namespace {

using namespace kestrova;
namespace fs = std::filesystem;

// A stats folder with a file for every month of the range, as the meter writes them.
class FullStatsFolder {
public:
    FullStatsFolder() {
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("kestrova-export-bench-" + std::to_string(seed()));
        fs::create_directories(MonthStatsFile::FolderFor(root_));
        std::mt19937 random(7);
        for (int year = 2007; year <= 2120; ++year)
            for (int month = 1; month <= 12; ++month) {
                const MonthFigures figures{static_cast<std::int32_t>(random() % 2678400),
                                           static_cast<double>(random() % 1000000) / 100.0,
                                           random() * 4096ULL, random() * 64ULL};
                std::ofstream(MonthStatsFile::PathFor(root_, MonthKeyOf(year, month)),
                              std::ios::binary)
                    << MonthStatsText(figures, ',', 256);
            }
    }
    ~FullStatsFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path Stats() const { return MonthStatsFile::FolderFor(root_); }
    fs::path Report() const { return root_ / "report"; }

private:
    fs::path root_;
};

void BM_ExportLongestRange(benchmark::State& state) {
    const FullStatsFolder folder;
    const auto format = state.range(0) == 0 ? ExportFormat::Html : ExportFormat::Csv;
    const ExportPeriod period{2007, 0, 2120, 11};
    std::size_t bytes = 0;
    for (auto _ : state) {
        int gauge = 0;
        const std::string report =
            BuildReport(format, period, folder.Stats(), ',', [&gauge](int i) { gauge = i; });
        if (WriteReportFile(folder.Report(), report)) state.SkipWithError("the report was refused");
        bytes = report.size();
        benchmark::DoNotOptimize(gauge);
    }
    state.SetLabel(format == ExportFormat::Html ? "HTML, 1368 months" : "CSV, 1368 months");
    state.counters["report_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportLongestRange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
