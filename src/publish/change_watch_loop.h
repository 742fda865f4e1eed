#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "publish/change_wait.h"

namespace kestrova {

struct ChangeWatchTimes {
    std::chrono::milliseconds between{1000};  // at least this long between two lines
    std::chrono::milliseconds idle{60000};    // looked at again after this long without a change
};

// `--watch`: prints the line at once and then whenever what `line` makes differs from the
// line printed last, at most once per `between`, looking again only when `wait` tells of a
// change (or after `idle`, for the day turning). Ends when the reader has gone or `print`
// fails (a closed pipe); false then for a failed print.
bool RunChangeWatch(ChangeWait& wait, const std::function<std::string()>& line,
                    const std::function<bool(const std::string&)>& print,
                    const std::function<std::chrono::steady_clock::time_point()>& now,
                    ChangeWatchTimes times = {});

}  // namespace kestrova
