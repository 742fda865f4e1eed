#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rates/rate_table.h"

namespace kestrova {

struct RateFileContent {
    std::vector<RateRow> rows;          // numbered 1, 2, 3 ... in file order
    bool stoppedAtForeignLine = false;  // a line without "|" ended the reading
    // Lines (from 1) of a UTF-8 file that do not decode as UTF-8: skipped, never read as
    // another encoding.
    std::vector<int> undecodableLines;
};

// The rows of a rate table file's text (UTF-8 or Windows-1251; CR LF or LF). A file that
// starts with the UTF-8 byte-order mark is UTF-8 whatever follows; one without it is UTF-8
// when all of it decodes, Windows-1251 otherwise.
RateFileContent ParseRateFile(std::string_view bytes);
// nullopt when the file cannot be opened.
std::optional<RateFileContent> ReadRateFile(const std::filesystem::path& path);

// The file's bytes: one "start|end|price|day" line per row, Windows-1251, CR LF.
std::string SerializeRateFile(const std::vector<RateRow>& rows);
// False when the file cannot be created or written.
bool WriteRateFile(const std::filesystem::path& path, const std::vector<RateRow>& rows);

// The name a save uses: `chosen` when it holds ".kvtl" anywhere (any case), else with ".kvtl".
std::filesystem::path RateFileName(const std::filesystem::path& chosen);

}  // namespace kestrova
