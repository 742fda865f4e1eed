/*
 * Removes, at start-up, the temporaries left beside the program's files. RemoveStartupLeftovers
 * picks each folder from the folders and settings, and passes RemoveLeftoverTemporaries a test for
 * which target names count. It returns the sum those calls removed.
 */
#include "meter/leftover_temporaries.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "base/config_keys.h"
#include "base/settings.h"

namespace kestrova {

namespace fs = std::filesystem;

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// "m-yyyy.ini": a month's statistics file.
bool IsMonthFileName(std::string_view name) {
    constexpr std::string_view kExtension = ".ini";
    if (!name.ends_with(kExtension)) return false;
    name.remove_suffix(kExtension.size());
    // find takes the first dash, so any second dash stays in the year, which then fails the digit
    // test.
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view month = name.substr(0, dash);
    const std::string_view year = name.substr(dash + 1);
    // A month of one or two digits and a year of exactly four; an empty month fails AllDigits.
    return month.size() <= 2 && AllDigits(month) && year.size() == 4 && AllDigits(year);
}

// A rate table file: its name holds ".kvtl" in any case, as a save names it.
bool IsRateFileName(std::string_view name) {
    // A lower-cased copy, so ".KVTL" or ".Kvtl" match too; the extension may sit anywhere in the
    // name.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(".kvtl") != std::string::npos;
}

}  // namespace

int RemoveStartupLeftovers(const Settings& settings, const ProgramFolders& folders) {
    const fs::path log = settings.Text(setting::LogFile);
    const fs::path table = settings.Text(setting::Table);

    int removed = 0;
    removed += RemoveLeftoverTemporaries(
        folders.config, [](std::string_view name) { return name == config::kFileName; });
    removed += RemoveLeftoverTemporaries(config::StatsFolder(folders), IsMonthFileName);
    const std::string logName = log.filename().string();
    // An empty LogFile setting gives no file name, and the log's folder is then skipped.
    if (!logName.empty()) {
        removed += RemoveLeftoverTemporaries(
            log.parent_path(), [&logName](std::string_view name) { return name == logName; });
    }
    // An empty Table setting skips rate tables altogether.
    if (!table.empty()) removed += RemoveLeftoverTemporaries(table.parent_path(), IsRateFileName);
    return removed;
}

}  // namespace kestrova
