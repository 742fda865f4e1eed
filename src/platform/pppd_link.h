#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrova {

// What pppd's pid files tell of a link: pppd 2.4 writes `/run/<ifname>.pid` and, with the
// `linkname NAME` option, `/run/ppp-NAME.pid` (first line its pid, second the interface);
// pppd 2.5 writes both into `/run/pppd`.
struct PppdPidFile {
    std::filesystem::path file;
    int pid = 0;
    std::string linkName;  // NAME of ppp-NAME.pid; empty for <ifname>.pid
};

// The pid file of the pppd serving `interfaceName`, looked for in `folders` in order: a
// `ppp-NAME.pid` whose interface line names it first, then `<interfaceName>.pid`.
std::optional<PppdPidFile> FindPppdPidFile(const std::vector<std::filesystem::path>& folders,
                                           const std::string& interfaceName);

// Whether process `pid` is the pppd the pid file `file` was written by: its name is "pppd",
// and it started before the file was last written (a pid reused by a later process fails).
// `procRoot` is "/proc" but for tests.
bool IsPppdOf(int pid, const std::filesystem::path& file,
              const std::filesystem::path& procRoot = "/proc");

// The line pppd runs on as its command line names it ("/dev/ttyUSB0"), or empty.
std::string PppdDevice(int pid, const std::filesystem::path& procRoot = "/proc");

// The provider pppd was started for ("call NAME", as pon starts it), or empty.
std::string PppdProvider(int pid, const std::filesystem::path& procRoot = "/proc");

// The name of the user process `pid` runs for (its real user), or its number when the system
// has no name for it; empty when the process is not there.
std::string ProcessUserName(int pid, const std::filesystem::path& procRoot = "/proc");

}  // namespace kestrova
