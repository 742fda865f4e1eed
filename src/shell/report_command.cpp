#include "shell/report_command.h"

#include <QCoreApplication>
#include <QLocale>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>

#include "base/config_keys.h"
#include "base/money_pattern.h"
#include "base/number_format.h"
#include "base/program_folders.h"
#include "base/regular_file.h"
#include "base/settings.h"
#include "budget/allowance_view.h"
#include "budget/budget_limits.h"
#include "budget/budget_state.h"
#include "budget/budget_watch.h"
#include "gui/interface_translation.h"
#include "gui/locale_bridge.h"
#include "ledger/calendar.h"
#include "ledger/ledger_file.h"
#include "ledger/ledger_problems.h"
#include "ledger/period_book.h"
#include "ledger/period_report.h"
#include "platform/inotify_change_wait.h"
#include "platform/system_clock.h"
#include "publish/bar_text.h"
#include "publish/change_watch_loop.h"
#include "publish/link_totals.h"
#include "publish/prometheus_text.h"
#include "publish/published_figures.h"
#include "rates/free_hours.h"

namespace kestrova {

namespace {

// The rows of the ledger's months that the period touches.
std::vector<LedgerRow> LedgerRowsOf(const ProgramFolders& folders, const PeriodFigures& period) {
    std::vector<LedgerRow> rows;
    const auto folder = LedgerFolderFor(folders);
    for (int year = period.first.year, month = period.first.month;
         year < period.last.year || (year == period.last.year && month <= period.last.month);) {
        auto file = ReadLedgerFile(LedgerFileFor(folder, year, month));
        rows.insert(rows.end(), file.begin(), file.end());
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return rows;
}

// What the allowance and the budget leave, for `--report --json`: none is null.
std::string AllowanceJsonFields(const AllowanceView& view) {
    const auto bytes = [](const std::optional<double>& value) {
        return value ? std::to_string(static_cast<std::int64_t>(std::floor(*value)))
                     : std::string("null");
    };
    return "\"today_allowance_bytes\":" + bytes(view.todayLeftBytes) + ",\"today_money\":" +
           (view.todayLeftMoney ? FormatFixed(*view.todayLeftMoney, 2, '.') : "null") +
           ",\"allowance_carried_bytes\":" +
           (view.allowance ? bytes(view.carriedBytes) : std::string("null")) + ",";
}

// The report's text in the form asked for; nothing when a ledger file could not be read (its
// message is on standard error then).
std::optional<std::string> ReportText(const ReportRequest& request, const ProgramFolders& folders) {
    Settings settings(config::FileIn(folders), folders);
    SystemClock clock;
    PeriodBook book(folders, clock, [&settings] { return StoredPeriodRuleTold(settings); });
    book.FreeHoursFrom(
        [&settings] { return FreeHoursOf(settings.Text(setting::BudgetFreeHours)); });
    const PeriodFigures figures =
        request.day ? book.FiguresOfDay(*request.day)
        : request.startingIn
            ? book.FiguresStartingIn(request.startingIn->year, request.startingIn->month)
            : book.Figures(request.periodsBack);
    const std::vector<LedgerRow> rows =
        request.prometheus ? LedgerRowsOf(folders, figures) : std::vector<LedgerRow>{};
    // A ledger file that could not be read leaves figures that would mislead: the report
    // fails; lines passed over are said, and the figures stand without them.
    bool unreadable = false;
    for (const LedgerProblem& problem : TakeLedgerProblems()) {
        std::fprintf(stderr, "kestrova: %s\n", problem.message.c_str());
        unreadable = unreadable || problem.unreadable;
    }
    if (unreadable) return std::nullopt;
    std::optional<MoneyFormat> format = CostFormatEntry(settings.Integer(setting::CostFormat));
    if (!settings.Present(setting::CostFormat))
        if (std::optional<MoneyFormat> money = LanguageMoneyFormat()) format = std::move(money);
    const MoneyWriting writing{DecimalSeparatorOf(QLocale()),
                               format ? format->unit : std::string("р.")};
    // The budget as the running program keeps it; read, never written from here.
    const BudgetLimits limits = ReadBudgetLimits(settings, nullptr);
    const RegularFileText state = ReadRegularFile(BudgetStateFile(folders.data));
    const BudgetState budget = state.problem ? BudgetState{} : ParseBudgetState(state.text);
    const AllowanceView allowance =
        request.day ? AllowanceView{} : AllowanceViewOf(figures, limits, budget);
    if (request.json) return PeriodReportJson(figures, AllowanceJsonFields(allowance));
    if (!request.waybar && !request.prometheus && !request.pattern)
        return request.day ? DayReportText(figures, writing.separator, writing.unit)
                           : PeriodReportText(figures, writing.separator, writing.unit,
                                              AllowanceLines(allowance, writing));
    const PublishedFigures published = PublishedFiguresOf(figures, limits, budget);
    if (request.prometheus)
        return PrometheusText(published, LinkTotalsOf(rows, figures.first, figures.last));
    const std::string text = request.pattern ? FilledPattern(*request.pattern, published, writing)
                                             : ShortText(published, writing);
    return (request.waybar ? WaybarLine(published, text, writing) : text) + "\n";
}

}  // namespace

int RunReportCommand(const ReportRequest& request) {
    const ProgramFolders folders = ProgramFoldersOf(PathOf(QCoreApplication::applicationDirPath()));
    if (!request.watch) {
        const std::optional<std::string> text = ReportText(request, folders);
        if (!text) return 1;
        std::fputs(text->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // A reader gone shows as a failed write, not as a signal that ends the process unsaid.
    std::signal(SIGPIPE, SIG_IGN);
    InotifyChangeWait wait({folders.config, folders.data, LedgerFolderFor(folders)});
    const bool printed = RunChangeWatch(
        wait,
        [&] {
            // A ledger that cannot be read now is said on standard error; the line waits.
            return ReportText(request, folders).value_or(std::string());
        },
        [](const std::string& line) {
            if (line.empty()) return true;
            return std::fputs(line.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
        },
        [] { return std::chrono::steady_clock::now(); });
    return printed ? 0 : 1;
}

}  // namespace kestrova
