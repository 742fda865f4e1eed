#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/period_figures.h"

namespace kestrova {

// What `--report` is to print: the period holding today, one before it, the one beginning in
// a calendar month, or one day with its hours.
struct ReportRequest {
    bool json = false;
    bool waybar = false;                 // --waybar: one JSON object for Waybar's custom module
    bool prometheus = false;             // --prometheus: Prometheus' text exposition format
    std::optional<std::string> pattern;  // --format: one line from a pattern with placeholders
    bool watch = false;  // --watch: a line at once and one per change, until the reader goes
    int periodsBack = 0;
    std::optional<CalendarDay> startingIn;  // --period YYYY-MM
    std::optional<CalendarDay> day;         // --period YYYY-MM-DD
};

// What the program's arguments ask for, read before anything starts.
struct CommandLine {
    enum class Action {
        Run,     // the program with its window and its meter
        Report,  // `--report`: print a period's figures and end
        Help,    // `--help`: print how to call it and end
        Refuse,  // an argument it does not know: say so and end with status 2
    };
    Action action = Action::Run;
    ReportRequest report;
    std::string problem;  // for Refuse: the sentence for the user
};

// `arguments` without the program's name. Beside its own, the program takes Qt's options for any
// Qt program (`-platform xcb`, `-session ID` from the session manager, `-style NAME`, ...), as
// QApplication reads them; nothing else.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// How to call the program, for `--help`; and its one-line form after a refusal.
std::string UsageText();
std::string UsageLine();

}  // namespace kestrova
