#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>
#include <vector>

namespace kestrova {

// Every program this one starts is started here: from an argument list, never through a shell,
// with the standard input and error on /dev/null and an environment of its own that holds only
// LC_ALL=C (output in the words the parsers expect) and a PATH of the system's folders.

// One run of a program whose output is read.
struct ProcessRun {
    // The program's full path first, then its arguments.
    std::vector<std::string> arguments;
    // Output beyond this many bytes is read and dropped.
    std::size_t outputLimit = 64 * 1024;
    // The program is killed when it has not ended by then, or when a stop is requested.
    std::chrono::milliseconds timeout{10'000};
};

struct ProcessResult {
    bool started = false;
    bool killed = false;  // by the time-out or a stop request
    int status = 0;       // as waitpid reports it, once the program ended
    std::string output;   // its standard output, up to the limit

    // Ended by itself with the exit code `code`.
    bool ExitedWith(int code) const;
};

// Runs the program to its end and returns its output. Blocks: call it off the window thread.
ProcessResult RunProcess(const ProcessRun& run, const std::stop_token& stop = {});

// Starts the program with its output on /dev/null, and does not wait for it. The child's pid,
// or -1 with `error` set to why it could not start; reap it with ReapProcess.
pid_t StartProcess(const std::vector<std::string>& arguments, int& error);
// How a started program stands: still running, or ended (and then reaped) with exit code 0, with
// another code or a signal, or lost to this process (already reaped elsewhere).
enum class ProcessEnd { Running, Succeeded, Failed, Lost };
ProcessEnd ReapProcess(pid_t child);

}  // namespace kestrova
