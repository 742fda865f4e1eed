#include "shell/report_command.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <optional>

#include "base/config_keys.h"
#include "base/money_pattern.h"
#include "base/program_folders.h"
#include "base/settings.h"
#include "gui/interface_translation.h"
#include "gui/locale_bridge.h"
#include "ledger/calendar.h"
#include "ledger/ledger_problems.h"
#include "ledger/period_book.h"
#include "ledger/period_report.h"
#include "platform/system_clock.h"

namespace kestrova {

int RunReportCommand(const ReportRequest& request) {
    const ProgramFolders folders = ProgramFoldersOf(PathOf(QCoreApplication::applicationDirPath()));
    Settings settings(config::FileIn(folders), folders);
    SystemClock clock;
    PeriodBook book(folders, clock, [&settings] { return settings.Integer(setting::PeriodStart); });
    const PeriodFigures figures =
        request.day ? book.FiguresOfDay(*request.day)
        : request.startingIn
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
        std::optional<MoneyFormat> format = CostFormatEntry(settings.Integer(setting::CostFormat));
        if (!settings.Present(setting::CostFormat))
            if (std::optional<MoneyFormat> money = LanguageMoneyFormat()) format = std::move(money);
        const char separator = DecimalSeparatorOf(QLocale());
        const std::string unit = format ? format->unit : std::string("р.");
        text = request.day ? DayReportText(figures, separator, unit)
                           : PeriodReportText(figures, separator, unit);
    }
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace kestrova
