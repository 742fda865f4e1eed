#include "shell/report_command.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <optional>

#include "base/config_keys.h"
#include "base/money_pattern.h"
#include "base/program_folders.h"
#include "base/settings.h"
#include "gui/locale_bridge.h"
#include "ledger/calendar.h"
#include "ledger/ledger_problems.h"
#include "ledger/period_book.h"
#include "ledger/period_report.h"
#include "platform/system_clock.h"

namespace kestrova {

namespace {

struct ReportRequest {
    bool json = false;
    int periodsBack = 0;
    std::optional<CalendarDay> startingIn;  // --period YYYY-MM
};

int Refuse(const std::string& text) {
    std::fprintf(stderr, "kestrova: %s\n", text.c_str());
    std::fprintf(stderr, "Использование: kestrova --report [--json] [--period previous|ГГГГ-ММ]\n");
    return 2;
}

}  // namespace

bool IsReportCommand(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--report") return true;
    return false;
}

int RunReportCommand(const std::vector<std::string>& arguments) {
    ReportRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--report") continue;
        if (argument == "--json") {
            request.json = true;
        } else if (argument == "--period") {
            if (i + 1 == arguments.size()) return Refuse("после --period нужен период.");
            const std::string& value = arguments[++i];
            if (value == "previous") {
                request.periodsBack = 1;
            } else if (const auto day = ParseIsoDate(value + "-01"); day && value.size() == 7) {
                request.startingIn = day;
            } else {
                return Refuse("неизвестный период \"" + value +
                              "\": укажите previous или год и месяц, например 2026-03.");
            }
        } else {
            return Refuse("неизвестный параметр \"" + argument + "\".");
        }
    }

    const ProgramFolders folders = ProgramFoldersOf(PathOf(QCoreApplication::applicationDirPath()));
    Settings settings(config::FileIn(folders), folders);
    SystemClock clock;
    PeriodBook book(folders, clock, [&settings] { return settings.Integer(setting::PeriodStart); });
    const PeriodFigures figures =
        request.startingIn
            ? book.FiguresStartingIn(request.startingIn->year, request.startingIn->month)
            : book.Figures(request.periodsBack);
    // A ledger file that could not be read leaves figures that would mislead: the report
    // fails; lines passed over are said, and the figures stand without them.
    bool unreadable = false;
    for (const LedgerProblem& problem : TakeLedgerProblems()) {
        std::fprintf(stderr, "kestrova: %s\n", problem.message.c_str());
        unreadable = unreadable || problem.unreadable;
    }
    if (unreadable) return 1;
    std::string text;
    if (request.json) {
        text = PeriodReportJson(figures);
    } else {
        const auto format = CostFormatEntry(settings.Integer(setting::CostFormat));
        text = PeriodReportText(figures, DecimalSeparatorOf(QLocale::system()),
                                format ? format->unit : std::string("р."));
    }
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace kestrova
