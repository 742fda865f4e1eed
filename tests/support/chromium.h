#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kestrova::testing {

// Runs `argv` with its output thrown away; its exit status, or -1.
inline int RunProgram(const std::vector<std::string>& argv) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Debian's Chromium, or "" where it is not installed.
inline std::string Chromium() {
    for (const char* place : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (::access(place, X_OK) == 0) return place;
    return {};
}

// Chromium, headless, with a new empty profile in `profile`, saves `page` as `picture`; its
// exit status.
inline int ChromiumScreenshot(const std::string& chromium, const std::filesystem::path& page,
                              const std::filesystem::path& picture,
                              const std::filesystem::path& profile) {
    std::filesystem::create_directories(profile);
    return RunProgram({"timeout", "120", chromium, "--headless", "--no-sandbox", "--disable-gpu",
                       "--disable-quic", "--no-first-run", "--disable-background-networking",
                       "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                       "--user-data-dir=" + profile.string(), "--window-size=1000,700",
                       "--screenshot=" + picture.string(), "file://" + page.string()});
}

}  // namespace kestrova::testing
