#pragma once

// A child process that sleeps under a name of the test's choosing (what /proc/<pid>/comm
// shows) until it is signalled; killed and reaped at the end if it still runs.

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

namespace kestrova::testing {

class ChildProcess {
public:
    explicit ChildProcess(const char* name) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_NAME, name);
            for (;;) ::pause();
        }
        // The name is set once the child has run: wait for it.
        for (int i = 0; i < 200 && Name() != name; ++i) ::usleep(5000);
    }
    ~ChildProcess() {
        if (!status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return pid_; }
    // The signal that ended it, waiting at most `ms`; none while it runs.
    std::optional<int> EndedBy(int ms = 2000) {
        for (int waited = 0; !status_ && waited <= ms; waited += 10) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = status;
            else
                ::usleep(10000);
        }
        if (status_ && WIFSIGNALED(*status_)) return WTERMSIG(*status_);
        return std::nullopt;
    }

private:
    std::string Name() const {
        char name[32] = {};
        const std::string path = "/proc/" + std::to_string(pid_) + "/comm";
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            if (std::fgets(name, sizeof name, f) == nullptr) name[0] = '\0';
            std::fclose(f);
        }
        std::string text(name);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace kestrova::testing
