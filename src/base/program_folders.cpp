/*
 * Decides where the settings, data and help files live, and makes the folders for them.
 * DecideProgramFolders first checks whether the program sits under /usr. If not, all three folders
 * are the program's own folder. If so, config and data come from the XDG variables, read through
 * the lookup passed in, and help comes from the prefix above the bin folder. ProgramFoldersOf
 * passes the process's real environment. CreateProgramFolders then makes the config and data
 * folders, closed to others when installed.
 */
#include "base/program_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kestrova {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderName = "kestrova";

// The first part of an absolute path is the root "/", so the part after it is the first folder
// name: "/usr/bin" gives "usr" and counts, while "/opt/usr/bin" and any relative path do not.
bool IsUnderUsr(const fs::path& programDir) {
    const fs::path dir = programDir.lexically_normal();
    auto part = dir.begin();
    return dir.is_absolute() && part != dir.end() && ++part != dir.end() && *part == "usr";
}

// An absolute folder named by `name`; relative and empty values do not count.
std::optional<fs::path> AbsoluteFolder(const EnvironmentLookup& environment,
                                       std::string_view name) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return fs::path(*value);
}

// A usable variable gives "<value>/kestrova". Otherwise the folder is built under HOME, and under
// "/" when HOME is unusable too; for example, no XDG_CONFIG_HOME and HOME=/home/u give
// "/home/u/.config/kestrova".
fs::path XdgFolder(const EnvironmentLookup& environment, std::string_view name,
                   const fs::path& underHome) {
    if (auto folder = AbsoluteFolder(environment, name)) return *folder / kFolderName;
    const fs::path home = AbsoluteFolder(environment, "HOME").value_or(fs::path("/"));
    return home / underHome / kFolderName;
}

// This process's environment; a HOME that is unset or not absolute comes from the user
// database instead.
std::optional<std::string> ProcessEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    // An absolute value always wins; for HOME only, the user database is asked before a relative
    // value is accepted.
    if (value != nullptr && value[0] == '/') return value;
    if (name == "HOME") {
        const passwd* user = getpwuid(getuid());
        if (user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    }
    // A relative value is still handed back here, and AbsoluteFolder then rejects it, so it counts
    // as unset.
    if (value != nullptr) return value;
    return std::nullopt;
}

}  // namespace

ProgramFolders ProgramFolders::Beside(const fs::path& programDir) {
    return ProgramFolders{programDir, programDir, programDir, false};
}

ProgramFolders DecideProgramFolders(const fs::path& programDir,
                                    const EnvironmentLookup& environment) {
    if (!IsUnderUsr(programDir)) return ProgramFolders::Beside(programDir);
    fs::path bin = programDir.lexically_normal();
    // "/usr/local/bin" gives prefix "/usr/local", so help is "/usr/local/share/doc/kestrova"; a
    // trailing separator leaves an empty filename, which is dropped first.
    if (!bin.has_filename()) bin = bin.parent_path();  // "/usr/bin/" names /usr/bin too
    const fs::path prefix = bin.parent_path();
    return ProgramFolders{
        .config = XdgFolder(environment, "XDG_CONFIG_HOME", ".config"),
        .data = XdgFolder(environment, "XDG_DATA_HOME", fs::path(".local") / "share"),
        .help = prefix / "share" / "doc" / kFolderName,
        .installed = true,
    };
}

ProgramFolders ProgramFoldersOf(const fs::path& programDir) {
    return DecideProgramFolders(programDir, ProcessEnvironment);
}

bool CreateFolders(const fs::path& folder, bool closed, std::error_code& error) {
    error.clear();
    if (!closed) {
        fs::create_directories(folder, error);
        return !error;
    }
    fs::path made;
    for (const fs::path& part : folder.lexically_normal()) {
        made /= part;
        // Each part is made in turn with mode 0700. EEXIST lets existing parents pass untouched,
        // keeping their own mode. The empty last part that a trailing separator leaves is skipped.
        if (part.empty() || ::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error.assign(errno, std::generic_category());
        return false;
    }
    // EEXIST also passes for a file of that name, so the end result is checked. is_directory sets
    // no error for a plain file, which is why not_a_directory is supplied.
    if (!fs::is_directory(folder, error)) {
        if (!error) error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

bool CreateProgramFolders(const ProgramFolders& folders, std::error_code& error) {
    // Config is made before data, and the first failure stops the loop with its error. When both
    // name one folder, as beside the program, the second call finds it already made.
    for (const fs::path& folder : {folders.config, folders.data})
        if (!CreateFolders(folder, folders.installed, error)) return false;
    return true;
}

}  // namespace kestrova
