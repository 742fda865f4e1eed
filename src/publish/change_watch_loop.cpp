/*
 * Drives the watch loop: builds the line, prints it only when it differs from the line printed
 * last, then waits on ChangeWait. `look` records that a wake-up calls for a fresh line, and
 * printedAt keeps lines at least `between` apart.
 */
#include "publish/change_watch_loop.h"

#include <algorithm>
#include <optional>

namespace kestrova {

bool RunChangeWatch(ChangeWait& wait, const std::function<std::string()>& line,
                    const std::function<bool(const std::string&)>& print,
                    const std::function<std::chrono::steady_clock::time_point()>& now,
                    ChangeWatchTimes times) {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    std::optional<std::string> printed;
    std::optional<std::chrono::steady_clock::time_point> printedAt;
    bool look = true;
    for (;;) {
        if (look) {
            // Changes within a second of the last line are gathered into the next one.
            if (printedAt) {
                const auto since = now() - *printedAt;
                // Too soon after the last line: with `between` at 1000 ms and 300 ms gone, it
                // waits 700 ms and checks again. The wait is at least 1 ms, so it never becomes a
                // zero-length wait.
                if (since < times.between) {
                    const auto rest = duration_cast<milliseconds>(times.between - since);
                    if (wait.Wait(std::max(rest, milliseconds(1))) == ChangeWait::Woken::ReaderGone)
                        return true;
                    continue;
                }
            }
            look = false;
            std::string text = line();
            // printed starts empty, so the first line is always printed, even an empty one.
            if (text != printed) {
                if (!print(text)) return false;
                printed = std::move(text);
                printedAt = now();
            }
        }
        // A change and a timeout both lead to a fresh line.
        if (wait.Wait(times.idle) == ChangeWait::Woken::ReaderGone) return true;
        look = true;
    }
}

}  // namespace kestrova
