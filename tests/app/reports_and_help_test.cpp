// The export, the history, help and the about window as the assembled program runs them: the
// export reads the month files where the meter writes them, the history shows the meter's
// month, help is the page beside the program.
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <string>
#include <tuple>
#include <vector>

#include "app_fixture.h"
#include "base/text_codec.h"
#include "export/gui/exp_stats.h"
#include "gui/interface_translation.h"
#include "history/gui/history.h"
#include "support/modal_answerer.h"
#include "windows/gui/show_about.h"

namespace kestrova::testing {
namespace {

TEST_F(AppTest, ExportReadsTheMonthTheMeterCounted) {
    Config().WriteString("General", "Status", "1");
    Start();  // March 2027 on the fake clock
    online = true;
    interfaces.Link(4);
    Seconds(5);  // the tick keeps the month's seconds in its file
    const auto target = dir.path() / "report";
    ModalAnswerer user;
    user.Then([&](QWidget& modal) {
        auto& open = dynamic_cast<TExpStats&>(modal);
        open.StartMounce()->setCurrentIndex(1);
        open.YearStart()->setValue(2027);
        open.EndMounce()->setCurrentIndex(2);
        open.YearEnd()->setValue(2027);
        open.format()->setCurrentIndex(1);
        dialogs.QueueFile(QString::fromStdString(target.string()));
        open.exportButton()->click();
        open.closeButton()->click();
    });
    form->ExportRun()->click();
    const std::string csv = Cp1251ToUtf8(ReadAll(dir.path() / "report.CSV"));
    EXPECT_NE(csv.find("\r\n2027;Март;00:00:05;"), std::string::npos) << csv;
}

TEST_F(AppTest, TheExportsMoneyIsTheWindowsUnitInEnglishAndRoublesInRussian) {
    // CostFormat 2 is the euro: an English report writes it as the windows do, the Russian
    // one keeps its "р." as it always has.
    const struct {
        std::string language;
        std::string line;
    } cases[] = {
        {"en", "2027;March;00:00:05;0,00\x88.;"},
        {"ru", "2027;\xcc\xe0\xf0\xf2;00:00:05;0\xf0.;"},  // "Март", "0р." in Windows-1251
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Config().WriteString("General", "Status", "1");
        Config().WriteString("General", "CostFormat", "2");
        InstallLanguage(GuiApp(), c.language);
        Start();
        online = true;
        interfaces.Link(4);
        Seconds(5);
        const auto target = dir.path() / ("report-" + c.language);
        ModalAnswerer user;
        user.Then([&](QWidget& modal) {
            auto& open = dynamic_cast<TExpStats&>(modal);
            open.StartMounce()->setCurrentIndex(1);
            open.YearStart()->setValue(2027);
            open.EndMounce()->setCurrentIndex(2);
            open.YearEnd()->setValue(2027);
            open.format()->setCurrentIndex(1);
            dialogs.QueueFile(QString::fromStdString(target.string()));
            open.exportButton()->click();
            open.closeButton()->click();
        });
        form->ExportRun()->click();
        InstallLanguage(GuiApp(), "ru");
        const std::string csv = ReadAll(dir.path() / ("report-" + c.language + ".CSV"));
        EXPECT_NE(csv.find("\r\n" + c.line), std::string::npos) << csv;
        program.reset();
        form.reset();
        meter.reset();
        ledger.reset();
        periods.reset();
        settings.reset();
        std::filesystem::remove_all(dir.path() / "stats");  // the next run counts from naught
        std::filesystem::create_directories(dir.path() / "stats");
    }
}

TEST_F(AppTest, HistoryShowsTheMetersMonthAndFollowsTheTick) {
    Config().WriteString("General", "Status", "1");
    Start();
    online = true;
    interfaces.Link(4);
    Seconds(5);
    form->findChild<QAction*>(QStringLiteral("TrayHistoryItem"))->trigger();
    THistory* history = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<THistory*>(window)) history = found;
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(history->TimeValue()->text(), QStringLiteral("00:00:05"));
    EXPECT_EQ(history->MonthRow()->topLevelItemCount(), 0);  // today's period has its days

    Seconds(2);
    EXPECT_EQ(history->TimeValue()->text(), QStringLiteral("00:00:07"));
    // Nothing was recorded before today's period: paging back has nowhere to go.
    EXPECT_FALSE(history->PrevBut()->isEnabled());
    history->close();
}

TEST_F(AppTest, HelpOpensThePageBesideTheProgramInTheWindowsLanguage) {
    // Which page F1 opens for the language the windows speak, from the pages beside the
    // program: a language without a page of its own reads the English one, then the Russian.
    const struct {
        std::string language;
        std::vector<std::string> pages;
        std::string opened;
    } cases[] = {
        {"ru", {"help.html", "help.en.html"}, "help.html"},
        {"en", {"help.html", "help.en.html"}, "help.en.html"},
        {"en", {"help.html"}, "help.html"},
        {"en", {"help.en.html"}, "help.en.html"},
        {"de", {"help.html", "help.en.html"}, "help.en.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language + " opens " + c.opened);
        for (const char* page : {"help.html", "help.en.html"})
            std::filesystem::remove(dir.path() / page);
        for (const std::string& page : c.pages) WriteAll(dir.path() / page, "<html></html>");
        InstallLanguage(GuiApp(), c.language);
        launcher.opened.clear();
        Start();
        EXPECT_TRUE(form->N21()->isVisible());
        form->findChild<QAction*>(QStringLiteral("HotHelp"))->trigger();
        InstallLanguage(GuiApp(), "ru");
        ASSERT_EQ(launcher.opened.size(), 1u);
        EXPECT_EQ(launcher.opened[0].toLocalFile().toStdString(), (dir.path() / c.opened).string());
        program.reset();
        form.reset();
        meter.reset();
        ledger.reset();
        periods.reset();
        settings.reset();
    }
}

// Periods of 30 days from 31 January 2026 as the assembled program meters and pages them: the
// period across February's end holds the days metered on both sides of it, and the one before
// it nothing; a rule that cannot be read is told once at start and counts as the monthly one.
TEST_F(AppTest, HistoryPagesPeriodsOfThirtyDaysAcrossTheMonthsEnd) {
    Config().WriteString("General", "Status", "1");
    Config().WriteString("General", "PeriodDays", "30");
    Config().WriteString("General", "PeriodFrom", "2026-01-31");
    interfaces.Link(4);
    clock.Set(2026, 2, 27, 12, 0, 0);
    Start();
    online = true;
    Seconds(5, 1024);
    for (const auto& [month, day, seconds] : {std::tuple{3, 1, 7}, {3, 5, 3}}) {
        online = false;
        Seconds(1);
        clock.Set(2026, month, day, 12, 0, 0);
        online = true;
        Seconds(seconds, 1024);
    }
    form->findChild<QAction*>(QStringLiteral("TrayHistoryItem"))->trigger();
    THistory* history = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<THistory*>(window)) history = found;
    ASSERT_NE(history, nullptr);
    const auto shown = [history] {
        return (history->PeriodLabel()->text() + " | " + history->TimeValue()->text() + " | " +
                history->InValue()->text())
            .toStdString();
    };
    EXPECT_EQ(shown(), "2 марта — 31 марта 2026 | 00:00:03 | 3,00 КБ");
    ASSERT_TRUE(history->PrevBut()->isEnabled());
    history->PrevBut()->click();
    EXPECT_EQ(shown(), "31 января — 1 марта 2026 | 00:00:12 | 12,00 КБ");
    EXPECT_EQ(history->MonthRow()->topLevelItemCount(), 0);  // by its 30 days
    EXPECT_FALSE(history->PrevBut()->isEnabled());           // nothing was recorded before it
    history->close();
    EXPECT_TRUE(dialogs.Messages().empty());
}

// The allowance's alerts are given once in a period of 30 days and ready again in the next:
// the budget follows the period of days, not the calendar month (both periods hold March).
TEST_F(AppTest, TheAllowanceRearmsAtTheNextPeriodOfDays) {
    Config().WriteString("General", "Status", "1");
    Config().WriteString("General", "PeriodDays", "30");
    Config().WriteString("General", "PeriodFrom", "2026-01-31");
    Config().WriteString("Budget", "Megabytes", "1");
    Config().WriteString("Budget", "Thresholds", "50;100");
    interfaces.Link(4);
    clock.Set(2026, 3, 1, 12, 0, 0);
    Start();
    const auto state = [this] {
        std::string lines;
        for (const std::string key : {"Period=", "AllowanceMarks="}) {
            const std::string text = "\n" + ReadAll(dir.path() / "budget.ini");
            const auto at = text.find("\n" + key);
            lines += at == std::string::npos
                         ? key + "?"
                         : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
            lines += ' ';
        }
        return lines;
    };
    online = true;
    Seconds(2, 300 * 1024);  // 600 KB of 1 MB
    EXPECT_EQ(state(), "Period=2026-01-31 AllowanceMarks=50 ");
    online = false;
    Seconds(1);
    clock.Set(2026, 3, 2, 12, 0, 0);  // the next period, the same month
    online = true;
    Seconds(2, 300 * 1024);
    EXPECT_EQ(state(), "Period=2026-03-02 AllowanceMarks=50 ");
    Seconds(2, 300 * 1024);  // 1.2 MB in this period
    EXPECT_EQ(state(), "Period=2026-03-02 AllowanceMarks=50;100 ");
}

TEST_F(AppTest, ABadPeriodRuleIsToldOnceAtStartAndCountsAsTheMonthlyOne) {
    Config().WriteString("General", "PeriodStart", "10");
    Config().WriteString("General", "PeriodDays", "30");
    Config().WriteString("General", "PeriodFrom", "31.01.2026");
    Start();
    Seconds(3);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_TRUE(MessageTexts()[0].startsWith(QStringLiteral("Значение PeriodFrom в файле ")))
        << MessageTexts()[0].toStdString();
    EXPECT_TRUE(MessageTexts()[0].endsWith(
        QStringLiteral("\"31.01.2026\". Расчётный период — с 10-го числа каждого месяца.")));
    const std::lock_guard hold(controller->Lock());
    EXPECT_EQ(periods->CurrentFirstDay(), (CalendarDay{2027, 3, 10}));
}

TEST_F(AppTest, WithoutTheHelpPageF1OpensTheAboutWindow) {
    Start();
    EXPECT_FALSE(form->N21()->isVisible());
    ModalAnswerer user;
    QString opened;
    user.Then([&](QWidget& modal) {
        opened = modal.metaObject()->className();
        qobject_cast<TShowAbout*>(&modal)->FormClick();
    });
    form->findChild<QAction*>(QStringLiteral("HotHelp"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("kestrova::TShowAbout"));
    EXPECT_TRUE(launcher.opened.empty());
}

}  // namespace
}  // namespace kestrova::testing
