/*
 * Starts programs with posix_spawn from an argument list, with standard input and error on
 * /dev/null and standard output on a pipe or on /dev/null. RunProcess reads the pipe until end of
 * file in short polled slices, so a deadline or a stop request can end the wait; it then kills the
 * child if needed and reaps it. StartProcess does not wait and leaves the reaping to ReapProcess,
 * which the caller polls.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kestrova {

namespace {

using Clock = std::chrono::steady_clock;
// A stop request is looked for this often while the program runs.
constexpr int kStopCheckMs = 100;

char kLocale[] = "LC_ALL=C";
char kPath[] = "PATH=/usr/bin:/bin";
// The arrays are mutable because posix_spawn takes an environment of non-const char pointers; the
// null entry ends the list.
char* kEnvironment[] = {kLocale, kPath, nullptr};

// The pointers point into the buffers of `arguments`, so that vector must outlive the list and
// stay unchanged meanwhile.
std::vector<char*> ArgumentList(std::vector<std::string>& arguments) {
    std::vector<char*> list;
    for (std::string& argument : arguments) list.push_back(argument.data());
    list.push_back(nullptr);
    return list;
}

// Spawns `arguments` with `output` as its standard output (-1: /dev/null).
int Spawn(std::vector<std::string> arguments, int output, pid_t& child) {
    if (arguments.empty()) return EINVAL;
    std::vector<char*> argv = ArgumentList(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in the child. dup2 gives the pipe's write end a descriptor without
    // close-on-exec, while the original, made with O_CLOEXEC, closes at exec.
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // posix_spawn, not posix_spawnp: argv[0] is taken as a path with no PATH search. The result is
    // 0 or an error number.
    const int spawned =
        ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), kEnvironment);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

// Waits for `fd` to be readable; false at the deadline or a stop request.
bool WaitReadable(int fd, Clock::time_point deadline, const std::stop_token& stop) {
    for (;;) {
        if (stop.stop_requested()) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd wait{fd, POLLIN, 0};
        // Each poll lasts at most 100 ms, so a stop request is seen within that time. At end of
        // file poll also reports ready, and the read that follows returns 0.
        const int ready =
            ::poll(&wait, 1, static_cast<int>(std::min<std::int64_t>(left, kStopCheckMs)));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace

bool ProcessResult::ExitedWith(int code) const {
    return started && !killed && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

ProcessResult RunProcess(const ProcessRun& run, const std::stop_token& stop) {
    ProcessResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    const auto deadline = Clock::now() + run.timeout;
    pid_t child = 0;
    const int spawned = Spawn(run.arguments, pipeFds[1], child);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    result.started = true;
    for (;;) {
        if (!WaitReadable(pipeFds[0], deadline, stop)) {
            result.killed = true;
            break;
        }
        char buffer[4096];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // Reading goes on past the limit so that the child never blocks on a full pipe. With a
        // limit of 65536, 65000 bytes kept and 4096 just read, only 536 are appended.
        const std::size_t room = run.outputLimit - std::min(run.outputLimit, result.output.size());
        result.output.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    }
    ::close(pipeFds[0]);
    // A killed child is still reaped by the blocking waitpid below, so it is not left as a zombie.
    if (result.killed) ::kill(child, SIGKILL);
    while (::waitpid(child, &result.status, 0) < 0 && errno == EINTR) {
    }
    return result;
}

pid_t StartProcess(const std::vector<std::string>& arguments, int& error) {
    pid_t child = 0;
    error = Spawn(arguments, -1, child);
    return error == 0 ? child : -1;
}

ProcessEnd ReapProcess(pid_t child) {
    int status = 0;
    // With WNOHANG, 0 means still running and -1 (such as a pid reaped already) counts as lost. A
    // death by signal fails WIFEXITED and counts as failed.
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == 0) return ProcessEnd::Running;
    if (ended != child) return ProcessEnd::Lost;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ProcessEnd::Succeeded
                                                         : ProcessEnd::Failed;
}

}  // namespace kestrova
