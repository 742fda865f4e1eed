// What the day ledger leaves on disk, written by the real writer (DayLedger) driven by a clock
// of its own, beside the same use in the earlier form (a line per ten counted seconds, the
// program's ledger until this form), and a generated history for the reading figures.
//
//   ledger_history sizes
//       prints the table of what a day of use leaves on disk
//   ledger_history write <program folder> <connections a day> <days> [YYYY-MM-DD]
//       writes <days> days of history ending on the day given (today when none)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "base/program_folders.h"
#include "ledger/calendar.h"
#include "ledger/day_ledger.h"
#include "ledger/ledger_file.h"

namespace fs = std::filesystem;
using namespace kestrova;

namespace {

LocalDateTime At(const CalendarDay& day, int second) {
    LocalDateTime at;
    at.year = day.year;
    at.month = day.month;
    at.day = day.day;
    at.hour = second / 3600;
    at.minute = second / 60 % 60;
    at.second = second % 60;
    return at;
}

// One connection from `start` (seconds of `day`) for `seconds`, a second at a time, across
// midnight when it runs past it: 50 KB in and 5 KB out a second, 0.001 of money.
struct Writer {
    DayLedger* ledger = nullptr;
    fs::path earlier;  // the earlier form's folder, or empty
    LedgerRow line;
    bool open = false;

    void Earlier(const CalendarDay& day, int second) {
        if (earlier.empty()) return;
        if (open && (line.date != day || line.seconds == 10)) Flush();
        if (!open) line = LedgerRow{day, second, second, "ppp0"};
        open = true;
        line.end = second;
        line.seconds += 1;
        line.bytesIn += 51200;
        line.bytesOut += 5120;
        line.money += 0.001;
    }
    void Flush() {
        if (!open || earlier.empty()) return;
        fs::create_directories(earlier);
        AppendLedgerLine(LedgerFileFor(earlier, line.date.year, line.date.month), LedgerLine(line));
        const LedgerRow next{line.date, line.start, line.end, line.link};
        line = next;
        line.seconds = 0;
        open = line.date.year < 0;  // a new line after each one written
    }
    void Connection(CalendarDay day, int start, long long seconds, int step = 1) {
        int second = start;
        for (long long done = 0; done < seconds; done += step, second += step) {
            if (second >= 86400) {
                second -= 86400;
                day = AddDays(day, 1);
            }
            ledger->Used(
                {At(day, second), "ppp0", step, 51200ull * step, 5120ull * step, 0.001 * step});
            Earlier(day, second);
        }
        ledger->ConnectionEnded();
        Flush();
        open = false;
    }
};

std::uintmax_t FolderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return bytes;
}

int Sizes() {
    struct Case {
        const char* what;
        void (*use)(Writer&);
    };
    const CalendarDay day{2027, 3, 1};
    static const CalendarDay first = day;
    const Case cases[] = {
        {"always online for 24 h", [](Writer& w) { w.Connection(first, 0, 86400); }},
        {"1,000 connections of 60 s in a day",
         [](Writer& w) {
             for (int i = 0; i < 1000; ++i) w.Connection(first, i * 86, 60);
         }},
        {"a connection across midnight (23:00 to 01:00)",
         [](Writer& w) { w.Connection(first, 23 * 3600, 7200); }},
        {"always online for a month (31 days)",
         [](Writer& w) { w.Connection(first, 0, 31LL * 86400); }},
    };
    std::printf("| Use | This form | The earlier form (a line per 10 s) |\n|---|---:|---:|\n");
    for (const Case& c : cases) {
        const fs::path root =
            fs::temp_directory_path() / ("ledger-sizes-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const ProgramFolders folders = ProgramFolders::Beside(root);
        {
            DayLedger ledger(folders, nullptr, nullptr);
            Writer writer;
            writer.ledger = &ledger;
            writer.earlier = root / "earlier";
            c.use(writer);
            ledger.Store();
        }
        std::printf("| %s | %ju B | %ju B |\n", c.what, FolderBytes(LedgerFolderFor(folders)),
                    FolderBytes(root / "earlier"));
        fs::remove_all(root);
    }
    return 0;
}

int Write(const fs::path& folder, int perDay, int days, CalendarDay last) {
    const ProgramFolders folders = ProgramFolders::Beside(folder);
    DayLedger ledger(folders, nullptr, nullptr);
    Writer writer;
    writer.ledger = &ledger;
    CalendarDay day = AddDays(last, 1 - days);
    for (int i = 0; i < days; ++i, day = AddDays(day, 1)) {
        if (perDay == 1) {
            writer.Connection(day, 8 * 3600, 2 * 3600, 10);
        } else {
            // `perDay` connections of two minutes each, spread over the day.
            const int gap = 86400 / perDay;
            for (int c = 0; c < perDay; ++c) writer.Connection(day, c * gap, 120, 10);
        }
    }
    ledger.Store();
    // The program's next start: the months no longer written are compacted.
    { DayLedger started(folders, nullptr, nullptr); }
    std::printf("%ju bytes in %s\n", FolderBytes(LedgerFolderFor(folders)),
                LedgerFolderFor(folders).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "sizes") return Sizes();
    if (command == "write" && argc >= 5) {
        CalendarDay last;
        if (argc > 5) {
            const auto day = ParseIsoDate(argv[5]);
            if (!day) return 2;
            last = *day;
        } else {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            last = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
        }
        return Write(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), last);
    }
    std::fprintf(stderr,
                 "usage: ledger_history sizes | write <program folder> <connections a day> "
                 "<days> [YYYY-MM-DD]\n");
    return 2;
}
