#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "base/program_folders.h"

// Where the program's files lie. Config.ini's keys, with their types and defaults, are in
// settings_table.h.
namespace kestrova::config {

inline constexpr std::string_view kFileName = "Config.ini";
// The connection log's file name when LogFile is absent.
inline constexpr std::string_view kDefaultLogName = "logfile.log";
inline constexpr std::string_view kStatsFolderName = "stats";
inline constexpr std::string_view kHelpFileName = "help.html";

// Where each file lies: beside the program, or in the user's folders when installed
// (ProgramFolders decides).
inline std::filesystem::path FileIn(const ProgramFolders& folders) {
    return folders.config / kFileName;
}
// The connection log when LogFile is absent.
inline std::filesystem::path DefaultLogFile(const ProgramFolders& folders) {
    return folders.data / kDefaultLogName;
}
// The monthly statistics files.
inline std::filesystem::path StatsFolder(const ProgramFolders& folders) {
    return folders.data / kStatsFolderName;
}
// The program's help page, in Russian.
inline std::filesystem::path HelpFileIn(const ProgramFolders& folders) {
    return folders.help / kHelpFileName;
}
// The help page for the windows' `language` ("ru", "en", ...): help.html is the Russian page,
// help.<language>.html another language's. A language without a page of its own reads the
// English one, and where that is missing too, the Russian one.
inline std::filesystem::path HelpFileIn(const ProgramFolders& folders, std::string_view language) {
    if (language.empty() || language == "ru") return HelpFileIn(folders);
    for (const std::string_view candidate : {language, std::string_view("en")}) {
        std::filesystem::path page = folders.help / ("help." + std::string(candidate) + ".html");
        std::error_code error;
        if (std::filesystem::exists(page, error)) return page;
    }
    return HelpFileIn(folders);
}

// The section of the floating window's placement keys, written by its placement store.
inline constexpr std::string_view kPlacementSection = "StatWin";

}  // namespace kestrova::config
