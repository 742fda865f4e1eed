/*
 * Checks ParseCommandLine against a table of calls, each row giving the arguments and the
 * CommandLine expected back. Every row compares the action and the exact problem text. Only Report
 * rows go on to compare the report's periodsBack, json flag, month start and single day. The month
 * start is compared as YYYY-MM-DD text and the day through IsoDate, so an absent value matches "".
 * A second test asks UsageText to contain each call a user can make.
 */
#include "shell/command_line.h"

#include "ledger/calendar.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using Action = CommandLine::Action;

// What each call of the program asks for: its own arguments, Qt's, and anything else refused
// before the window or the meter starts.
TEST(CommandLine, EachCallAsksForOneThing) {
    // Fields left out of a row keep these defaults, so a short row such as {{"--help"},
    // Action::Help} expects no problem, no period and no JSON.
    struct Row {
        std::vector<std::string> arguments;
        Action action;
        int periodsBack = 0;
        // A month is expected as its first day: "--period 2026-03" gives "2026-03-01".
        const char* startingIn = "";  // YYYY-MM-DD, or "" for none
        bool json = false;
        // Compared exactly, so "" means the call is accepted with no message.
        const char* problem = "";
        // Set only for a one-day period. A month leaves it "", and a month given after a day
        // replaces the day, as in the "2026-03-18 then 2026-03" row.
        const char* day = "";  // --period of one day
    };
    // Where --period is given twice the later one wins: "2026-03" then "previous" gives
    // periodsBack 1 and no month start. Qt's own options are accepted only when --report is
    // absent; after --report "-platform" is refused like any other unknown word.
    const std::vector<Row> rows = {
        {{}, Action::Run},
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"--report", "--json", "--help"}, Action::Help},
        {{"--bogus"}, Action::Refuse, 0, "", false, "неизвестный параметр \"--bogus\"."},
        {{"report"}, Action::Refuse, 0, "", false, "неизвестный параметр \"report\"."},
        {{"--json"}, Action::Refuse, 0, "", false, "--json действует только вместе с --report."},
        {{"--period", "previous"},
         Action::Refuse,
         0,
         "",
         false,
         "--period действует только вместе с --report."},
        // Qt's own options, as a session manager or a user passes them.
        {{"-session", "10abc"}, Action::Run},
        {{"-platform", "xcb", "--style=Fusion", "-reverse"}, Action::Run},
        {{"-platform"}, Action::Refuse, 0, "", false, "после -platform нужно значение."},
        {{"-platform", "xcb", "--bogus"},
         Action::Refuse,
         0,
         "",
         false,
         "неизвестный параметр \"--bogus\"."},
        // The report.
        {{"--report"}, Action::Report},
        {{"--json", "--report"}, Action::Report, 0, "", true},
        {{"--report", "--period", "previous"}, Action::Report, 1},
        {{"--report", "--json", "--period", "2026-03"}, Action::Report, 0, "2026-03-01", true},
        {{"--report", "--period", "2026-03", "--period", "previous"}, Action::Report, 1},
        {{"--report", "--json", "--period", "2026-03-18"},
         Action::Report,
         0,
         "",
         true,
         "",
         "2026-03-18"},
        {{"--report", "--period", "2026-03-18", "--period", "2026-03"},
         Action::Report,
         0,
         "2026-03-01"},
        {{"--report", "--period", "2026-02-30"},
         Action::Refuse,
         0,
         "",
         false,
         "неизвестный период \"2026-02-30\": укажите previous, год и месяц, например 2026-03, "
         "или день, например 2026-03-18."},
        {{"--report", "--period"}, Action::Refuse, 0, "", false, "после --period нужен период."},
        {{"--report", "--period", "2026-13"},
         Action::Refuse,
         0,
         "",
         false,
         "неизвестный период \"2026-13\": укажите previous, год и месяц, например 2026-03, или "
         "день, например 2026-03-18."},
        {{"--report", "--period", "2026-3"},
         Action::Refuse,
         0,
         "",
         false,
         "неизвестный период \"2026-3\": укажите previous, год и месяц, например 2026-03, или "
         "день, например 2026-03-18."},
        // The status bars' and Prometheus' forms: one at a time, --watch with a line's form.
        {{"--report", "--waybar", "--format", "{money}", "--watch"}, Action::Report},
        {{"--report", "--format", "{percent}%", "--watch"}, Action::Report},
        {{"--report", "--prometheus"}, Action::Report},
        {{"--report", "--json", "--watch"}, Action::Report, 0, "", true},
        {{"--report", "--format", "{cost}"},
         Action::Refuse,
         0,
         "",
         false,
         "неизвестное поле {cost} в шаблоне --format."},
        {{"--report", "--format"}, Action::Refuse, 0, "", false, "после --format нужен шаблон."},
        {{"--report", "--json", "--prometheus"},
         Action::Refuse,
         0,
         "",
         false,
         "выберите что-то одно: --json, --waybar, --prometheus или --format."},
        {{"--report", "--prometheus", "--watch"},
         Action::Refuse,
         0,
         "",
         false,
         "--watch действует только вместе с --waybar, --format или --json."},
        {{"--waybar"},
         Action::Refuse,
         0,
         "",
         false,
         "--waybar действует только вместе с --report."},
        {{"--report", "-platform", "xcb"},
         Action::Refuse,
         0,
         "",
         false,
         "неизвестный параметр \"-platform\"."},
    };
    for (const Row& row : rows) {
        // The whole call, such as "kestrova --report --json", is put on each failure so the
        // failing row can be told apart.
        std::string call = "kestrova";
        for (const std::string& argument : row.arguments) call += " " + argument;
        SCOPED_TRACE(call);
        // The arguments end where the vector does: nothing is read beyond it.
        const std::vector<std::string> arguments(row.arguments);
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.action, row.action);
        EXPECT_EQ(line.problem, row.problem);
        // Run, Help and Refuse rows say nothing about the report, so its fields are not compared
        // for them.
        if (row.action != Action::Report) continue;
        EXPECT_EQ(line.report.periodsBack, row.periodsBack);
        EXPECT_EQ(line.report.json, row.json);
        // With no month start the text stays "", which is what rows without one expect.
        const CalendarDay* day = line.report.startingIn ? &*line.report.startingIn : nullptr;
        // Sixteen bytes hold the ten characters of YYYY-MM-DD plus the terminator, with room to
        // spare.
        char text[16] = "";
        if (day)
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", day->year, day->month, day->day);
        EXPECT_EQ(std::string(text), row.startingIn);
        // An absent day compares as the empty string, matching the Row default.
        EXPECT_EQ(line.report.day ? IsoDate(*line.report.day) : std::string(), row.day);
    }
}

// Each call only has to appear somewhere in the usage text; a missing one is named in the failure
// message.
TEST(CommandLine, TheUsageNamesEveryCall) {
    const std::string usage = UsageText();
    for (const char* call :
         {"--report", "--json", "--period previous", "--period ГГГГ-ММ", "--help", "man kestrova",
          "--waybar", "--format", "--watch", "--prometheus"})
        EXPECT_NE(usage.find(call), std::string::npos) << call;
}

}  // namespace
}  // namespace kestrova
