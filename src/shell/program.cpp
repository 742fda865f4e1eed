#include "shell/program.h"

#include <QByteArray>
#include <ctime>

#include "base/config_keys.h"
#include "gui/locale_bridge.h"
#include "meter/meter.h"
#include "meter/month_stats_file.h"
#include "shell/main_form.h"
#include "windows/gui/viewer.h"

namespace kestrova {

namespace {

// until the ledger lands
// The calendar month the meter counts, as a billing period.
PeriodFigures MeterMonthFigures(const Meter& meter) {
    PeriodFigures p;
    const int year = meter.MonthYear(), month = meter.MonthNumber();
    std::tm first{};
    first.tm_year = year - 1900;
    first.tm_mon = month;  // the day before the next month's first: this month's last day
    first.tm_mday = 0;
    first.tm_isdst = -1;
    std::mktime(&first);
    p.first = {year, month, 1};
    p.last = {year, month, first.tm_mday};
    p.daysInPeriod = first.tm_mday;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (local.tm_year + 1900 == year && local.tm_mon + 1 == month) {
        p.today = CalendarDay{year, month, local.tm_mday};
        p.elapsedDays = local.tm_mday;
    } else {
        p.elapsedDays = p.daysInPeriod;
    }
    p.seconds = meter.MonthSeconds();
    p.bytesIn = meter.MonthIn() + meter.SessionIn();
    p.bytesOut = meter.MonthOut() + meter.SessionOut();
    p.money = meter.MonthCost();
    p.moneyPerDay = p.money / p.elapsedDays;
    p.projectedMoney = p.moneyPerDay * p.daysInPeriod;
    return p;
}

// Without the desktop's notification port every alert takes the fallbacks.
class NoNotifications : public DesktopNotifications {
public:
    void Notify(const std::string&, const std::string&,
                std::function<void()> undelivered) override {
        if (undelivered) undelivered();
    }
};

DesktopNotifications& NotificationsOr(DesktopNotifications* notifications) {
    static NoNotifications none;
    return notifications ? *notifications : none;
}

}  // namespace

Program::Program(TMainForm& form, ProgramFlags& flags, Settings& settings, Meter& meter,
                 RateTable& rates, Dialogs& dialogs, DesktopLauncher& launcher,
                 const ProgramFolders& folders, const QLocale& locale, ProgramPorts ports)
    : form_(form),
      rates_(form, *form.TimeList(), rates, dialogs, flags, settings, locale,
             [&form] { form.ShowTabEdit(); }),
      main_(form, flags, meter, rates, dialogs, settings, folders,
            [this] { rates_.LoadAtStart(); }),
      export_(form, dialogs, MonthStatsFile::FolderFor(folders), DecimalSeparatorOf(locale)),
      // tray_ comes later; the options dialog uses it only when it applies.
      options_(
          form, flags, tray_, *form.onrunminim(),
          OptionsPorts{
              .dialogs = dialogs,
              .autostart = ports.autostart,
              .interfaces = ports.interfaces,
              .settings = settings,
              .decimalSeparator = DecimalSeparatorOf(locale),
              .setCostFormat = [&form](int costFormat) { form.SetCostFormat(costFormat); },
              .setLogSizeControl = [this](bool on) { main_.SetLogSizeControl(on); },
              .viewLog = [&dialogs](QWidget* parent,
                                    const QString& path) { TViewer::Open(path, dialogs, parent); },
          }),
      floatingWindow_(*form.Refresh(), flags, options_, dialogs, settings,
                      [this, &meter] { return meter.View().statText + budget_.HintLines(); }),
      tray_(form, *form.Hint1(), *form.onrunminim(), *form.TrayPopUp(), ports.trayHost, flags,
            settings, [this, &meter] { return meter.View().statText + budget_.HintLines(); }),
      dialUp_(*form.ConnectionsListView(), *form.disconect(), *form.AutoUpdate(), ports.dialUps,
              dialogs, &form),
      ping_(*form.Host(), *form.Button1(), *form.Button2(), *form.Memo1(), *form.pingtimer(),
            ports.echo),
      shellCommands_(form, flags, dialogs, launcher, config::HelpFileIn(folders),
                     qgetenv("XDG_CURRENT_DESKTOP").toStdString(),
                     [this] { about_.HelpButClick(); }),
      about_(form, launcher),
      budget_(*form.MoneyLeft(), *form.BalanceBut(),
              BudgetPorts{
                  .settings = settings,
                  .notifications = NotificationsOr(ports.notifications),
                  .flags = flags,
                  .decimalSeparator = DecimalSeparatorOf(locale),
                  .stateFile = BudgetStateFile(folders.data),
                  .figures = [&meter] { return MeterMonthFigures(meter); },
                  // The tray's own balloon only where it is no desktop notification itself.
                  .trayBalloon =
                      [this, &trayHost = ports.trayHost](const std::string& title,
                                                         const std::string& text) {
                          TrayIcon* icon = tray_.Icon();
                          if (!icon || trayHost.Current() != TrayHost::Kind::XEmbed) return false;
                          icon->ShowBalloon(title, text, 10000);
                          return true;
                      },
                  .hangUp = [this, &meter] { return dialUp_.HangUpLink(meter.MeteredLinkName()); },
              }) {
    MainFormHandlers handlers;
    handlers.meter = &main_;
    handlers.rates = &rates_;
    handlers.exportStats = &export_;
    handlers.options = &options_;
    handlers.floatingWindow = &floatingWindow_;
    handlers.tray = &tray_;
    handlers.dialUp = &dialUp_;
    handlers.ping = &ping_;
    handlers.shellCommands = &shellCommands_;
    handlers.about = &about_;
    form_.SetHandlers(handlers);
    QObject::connect(&main_, &MainController::Ticked, &tray_, [this, &meter] {
        budget_.MeterTicked();
        tray_.MeterTicked(meter.TrayAnimating());
    });
}

void Program::Started() {
    tray_.Start();
    budget_.MeterTicked();  // the money left and the alerts as the month was loaded
    floatingWindow_.ShowAtStart();
}

Program::~Program() {
    form_.SetHandlers({});
}

}  // namespace kestrova
