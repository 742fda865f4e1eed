#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kestrova {

// Where the program keeps its files. A copy run from a folder of its own (a build, an unpacked
// copy) keeps everything beside the program file; the installed program lives under /usr,
// cannot write there, and keeps its settings and data in the user's XDG folders.
struct ProgramFolders {
    std::filesystem::path config;  // Config.ini
    std::filesystem::path data;    // stats/ and the default logfile.log
    std::filesystem::path help;    // help.html
    bool installed = false;

    // Everything beside the program file.
    static ProgramFolders Beside(const std::filesystem::path& programDir);
};

// A variable of the environment, or nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The folders for a program file in `programDir`. Under /usr: $XDG_CONFIG_HOME/kestrova and
// $XDG_DATA_HOME/kestrova (a relative value counts as unset), by default ~/.config/kestrova and
// ~/.local/share/kestrova, and the help in <prefix>/share/doc/kestrova. Anywhere else: beside
// the program.
ProgramFolders DecideProgramFolders(const std::filesystem::path& programDir,
                                    const EnvironmentLookup& environment);

// The same for this process: its own environment, and the user's home folder from the user
// database when HOME is unset.
ProgramFolders ProgramFoldersOf(const std::filesystem::path& programDir);

// Makes the settings and data folders when they are missing (closed to others when installed).
// False, with the error, when one cannot be made.
bool CreateProgramFolders(const ProgramFolders& folders, std::error_code& error);

// Makes `folder` and its missing parents. Each one made is closed to others (0700, as the XDG
// base-directory rule asks of folders under the user's XDG folders) when `closed`; otherwise
// made as the umask says. False, with the error, when one cannot be made.
bool CreateFolders(const std::filesystem::path& folder, bool closed, std::error_code& error);

}  // namespace kestrova
