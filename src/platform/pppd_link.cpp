/*
 * Finds the pppd process serving a ppp interface and reads facts about it from /proc.
 * FindPppdPidFile scans the given folders for pid files; IsPppdOf checks that the pid read is
 * still the pppd that wrote the file by comparing the process's start time with the file's
 * modification time; PppdDevice, PppdProvider and ProcessUserName read its command line and
 * status. Every read goes through ReadSmallFile with a fixed byte limit, and procRoot lets the
 * same code read another tree than /proc.
 */
#include "platform/pppd_link.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace kestrova {
namespace {

constexpr std::string_view kLinkPrefix = "ppp-";
constexpr std::string_view kPidSuffix = ".pid";
// A pid file is small: a pid and an interface name.
constexpr std::size_t kPidFileLimit = 256;

// Reads at most `limit` bytes, so longer files are cut; a missing or unreadable file gives an
// empty string, since gcount is then 0.
std::string ReadSmallFile(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Strips trailing '\r' and blanks and leading blanks, so a pid file with CRLF line ends still
// parses.
std::string_view TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return line;
}

// The pid and the interface line of a pid file; no pid when the file is unreadable.
struct PidFileText {
    int pid = 0;
    std::string interfaceName;
};

PidFileText ReadPidFile(const std::filesystem::path& file) {
    const std::string text = ReadSmallFile(file, kPidFileLimit);
    PidFileText result;
    std::string_view rest(text);
    const auto end = rest.find('\n');
    const std::string_view first = TrimLine(rest.substr(0, end));
    int pid = 0;
    const auto [at, error] = std::from_chars(first.data(), first.data() + first.size(), pid);
    // The whole trimmed first line must be a positive number: "123x" or "0" leaves the pid 0,
    // which callers read as no pid file.
    if (error != std::errc() || at != first.data() + first.size() || pid <= 0) return result;
    result.pid = pid;
    // With no newline after the pid, the interface name stays empty.
    if (end != std::string_view::npos) {
        rest.remove_prefix(end + 1);
        result.interfaceName = TrimLine(rest.substr(0, rest.find('\n')));
    }
    return result;
}

std::optional<double> FileWrittenAt(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    // st_mtim carries nanoseconds, so the time is fractional: 100 s and 250000000 ns give 100.25.
    return static_cast<double>(info.st_mtim.tv_sec) +
           static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

// When process `pid` started, in seconds since the epoch: the boot time of /proc/stat plus the
// start of /proc/<pid>/stat in clock ticks.
std::optional<double> ProcessStartedAt(int pid, const std::filesystem::path& procRoot) {
    const std::string stat = ReadSmallFile(procRoot / std::to_string(pid) / "stat", 4096);
    // The name in parentheses may hold blanks and parentheses: the fields follow the last ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::string_view fields = std::string_view(stat).substr(close + 1);
    // starttime is field 22; the text after ')' begins with field 3.
    for (int field = 3; field < 22; ++field) {
        const auto blank = fields.find(' ', 1);
        if (blank == std::string_view::npos) return std::nullopt;
        fields.remove_prefix(blank);
    }
    while (!fields.empty() && fields.front() == ' ') fields.remove_prefix(1);
    unsigned long long ticks = 0;
    // starttime counts clock ticks since boot.
    if (std::from_chars(fields.data(), fields.data() + fields.size(), ticks).ec != std::errc())
        return std::nullopt;

    std::ifstream boot(procRoot / "stat");
    std::string key;
    long long bootTime = -1;
    // /proc/stat holds one key per line; lines other than btime, the boot time in seconds since
    // the epoch, are skipped up to their newline.
    while (boot >> key) {
        if (key == "btime") {
            boot >> bootTime;
            break;
        }
        boot.ignore(1 << 16, '\n');
    }
    const long hz = ::sysconf(_SC_CLK_TCK);
    if (bootTime < 0 || hz <= 0) return std::nullopt;
    // A btime of 1000 and a starttime of 250 ticks at 100 ticks a second give 1002.5.
    return static_cast<double>(bootTime) + static_cast<double>(ticks) / static_cast<double>(hz);
}

std::string ProcessName(int pid, const std::filesystem::path& procRoot) {
    std::string name = ReadSmallFile(procRoot / std::to_string(pid) / "comm", 64);
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

}  // namespace

std::optional<PppdPidFile> FindPppdPidFile(const std::vector<std::filesystem::path>& folders,
                                           const std::string& interfaceName) {
    for (const auto& folder : folders) {
        std::error_code error;
        // With the error_code form, a missing or unreadable folder yields no entries instead of
        // throwing.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            // The name must be longer than "ppp-" plus ".pid", so "ppp-.pid", with an empty link
            // name, is skipped.
            if (name.size() <= kLinkPrefix.size() + kPidSuffix.size() ||
                !name.starts_with(kLinkPrefix) || !name.ends_with(kPidSuffix))
                continue;
            const PidFileText text = ReadPidFile(entry.path());
            // The interface line must name the interface exactly; the first match, folders taken
            // in order, wins.
            if (text.pid == 0 || text.interfaceName != interfaceName) continue;
            // The link name is the middle of the file name: "ppp-dsl.pid" gives "dsl".
            return PppdPidFile{entry.path(), text.pid,
                               name.substr(kLinkPrefix.size(),
                                           name.size() - kLinkPrefix.size() - kPidSuffix.size())};
        }
    }
    // Only when no ppp-NAME file names the interface is `<interfaceName>.pid` tried, folder by
    // folder; its interface line is not checked and its link name is empty.
    for (const auto& folder : folders) {
        const auto file = folder / (interfaceName + std::string(kPidSuffix));
        const PidFileText text = ReadPidFile(file);
        if (text.pid != 0) return PppdPidFile{file, text.pid, {}};
    }
    return std::nullopt;
}

bool IsPppdOf(int pid, const std::filesystem::path& file, const std::filesystem::path& procRoot) {
    // The name is compared first, so a pid now held by another program fails without its stat
    // being read.
    if (pid <= 0 || ProcessName(pid, procRoot) != "pppd") return false;
    // A missing start time or file time fails the check; with both, a start of 1002.5 against a
    // file written at 1001.7 passes, since the leeway allows up to 1002.7.
    const auto started = ProcessStartedAt(pid, procRoot);
    const auto written = FileWrittenAt(file);
    // The boot time is in whole seconds: a second's leeway.
    return started && written && *started <= *written + 1.0;
}

namespace {

std::vector<std::string> CommandLine(int pid, const std::filesystem::path& procRoot) {
    const std::string line = ReadSmallFile(procRoot / std::to_string(pid) / "cmdline", 4096);
    std::vector<std::string> arguments;
    std::string_view rest(line);
    while (!rest.empty()) {
        // cmdline ends each argument with a NUL; the loop stops once rest is empty, so the final
        // NUL adds no empty argument.
        const auto end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return arguments;
}

}  // namespace

std::string PppdDevice(int pid, const std::filesystem::path& procRoot) {
    for (const std::string& argument : CommandLine(pid, procRoot)) {
        // The first argument naming a device wins; a bare "ttyUSB0" is given the /dev/ prefix.
        if (argument.starts_with("/dev/")) return argument;
        if (argument.starts_with("tty")) return "/dev/" + argument;
    }
    return {};
}

std::string PppdProvider(int pid, const std::filesystem::path& procRoot) {
    const std::vector<std::string> arguments = CommandLine(pid, procRoot);
    // The argument after the first "call" is the provider; a "call" as the last argument gives
    // nothing.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "call") return arguments[i + 1];
    return {};
}

std::string ProcessUserName(int pid, const std::filesystem::path& procRoot) {
    // "Uid:" and the real, effective, saved and file system user.
    const std::string status = ReadSmallFile(procRoot / std::to_string(pid) / "status", 4096);
    const auto at = status.find("\nUid:");
    if (at == std::string::npos) return {};
    // Skipping "\nUid:" and the blanks after it leaves the real user id first.
    std::string_view rest = std::string_view(status).substr(at + 5);
    while (!rest.empty() && (rest.front() == '\t' || rest.front() == ' ')) rest.remove_prefix(1);
    unsigned uid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), uid);
    if (error != std::errc()) return {};
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    // When the lookup fails or finds no entry, the digits of the id are returned as text, "1001"
    // for user 1001.
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        return found->pw_name;
    return std::string(rest.data(), end);
}

}  // namespace kestrova
