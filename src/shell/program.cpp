#include "shell/program.h"

#include <QByteArray>
#include <QDate>

#include "base/config_keys.h"
#include "gui/locale_bridge.h"
#include "meter/meter.h"
#include "meter/month_stats_file.h"
#include "shell/main_form.h"
#include "windows/gui/viewer.h"

namespace kestrova {

namespace {

// The calendar month `monthsBack` months before today's, with the meter's figures for the
// month holding today and none for the months before, each as one whole-month row.
PeriodFigures CalendarMonth(const Meter& meter, int monthsBack) {
    const QDate today = QDate::currentDate();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-monthsBack);
    PeriodFigures period;
    period.first = {first.year(), first.month(), 1};
    period.last = {first.year(), first.month(), first.daysInMonth()};
    period.daysInPeriod = first.daysInMonth();
    period.elapsedDays = period.daysInPeriod;
    if (monthsBack == 0) {
        period.today = CalendarDay{today.year(), today.month(), today.day()};
        period.elapsedDays = today.day();
        period.seconds = meter.MonthSeconds();
        period.bytesIn = meter.MonthIn() + meter.SessionIn();
        period.bytesOut = meter.MonthOut() + meter.SessionOut();
        period.money = meter.MonthCost();
    }
    period.moneyPerDay = period.money / period.elapsedDays;
    period.projectedMoney = period.moneyPerDay * period.daysInPeriod;
    return period;
}

}  // namespace

Program::Program(TMainForm& form, ProgramFlags& flags, Settings& settings, Meter& meter,
                 RateTable& rates, Dialogs& dialogs, DesktopLauncher& launcher,
                 const ProgramFolders& folders, const QLocale& locale, ProgramPorts ports)
    : rates_(form.Commands().rates, form, *form.TimeList(), *form.Tabliti(), rates, dialogs, flags,
             settings, locale, [&form] { form.ShowTabEdit(); }),
      main_(form, flags, meter, rates, dialogs, settings, folders,
            [this] { rates_.LoadAtStart(); }),
      export_(form.Commands().exportStats, form, dialogs, MonthStatsFile::FolderFor(folders),
              DecimalSeparatorOf(locale)),
      options_(
          form.Commands().options, form, flags, *form.onrunminim(),
          OptionsPorts{
              .dialogs = dialogs,
              .autostart = ports.autostart,
              .interfaces = ports.interfaces,
              .settings = settings,
              .decimalSeparator = DecimalSeparatorOf(locale),
              .viewLog = [&dialogs](QWidget* parent,
                                    const QString& path) { TViewer::Open(path, dialogs, parent); },
          }),
      floatingWindow_(
          form.Commands().floatingWindow, *form.Refresh(), flags, [this] { options_.N2Click(); },
          dialogs, settings, [&meter] { return meter.View().statText; }),
      tray_(form.Commands().tray, form, *form.Hint1(), *form.onrunminim(), *form.TrayPopUp(),
            ports.trayHost, flags, settings, [&meter] { return meter.View().statText; }),
      dialUp_(form.Commands().dialUp, *form.ConnectionsListView(), *form.disconect(),
              *form.AutoUpdate(), ports.dialUps, dialogs, &form),
      ping_(form.Commands().ping, *form.Host(), *form.Button1(), *form.Button2(), *form.Memo1(),
            *form.pingtimer(), ports.echo),
      shellCommands_(form.Commands().shell, form, flags, dialogs, launcher,
                     config::HelpFileIn(folders), qgetenv("XDG_CURRENT_DESKTOP").toStdString(),
                     [this] { about_.HelpButClick(); }),
      about_(form.Commands().about, form, launcher),
      // until the ledger lands
      history_(form.Commands().history, flags, DecimalSeparatorOf(locale),
               locale.groupSeparator().toStdString(),
               [&meter](int periodsBack) { return CalendarMonth(meter, periodsBack); }) {
    QObject::connect(&main_, &MainController::Ticked, &tray_, [this, &meter] {
        tray_.MeterTicked(meter.TrayAnimating());
        history_.MeterTicked();
    });
}

void Program::Started() {
    tray_.Start();
    floatingWindow_.ShowAtStart();
}

}  // namespace kestrova
