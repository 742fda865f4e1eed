#include "shell/program.h"

#include <QByteArray>
#include <QSysInfo>
#include <mutex>

#include "base/config_keys.h"
#include "gui/interface_translation.h"
#include "gui/locale_bridge.h"
#include "ledger/period_book.h"
#include "ledger/period_report.h"
#include "meter/meter.h"
#include "meter/month_stats_file.h"
#include "platform/mosquitto_link.h"
#include "shell/main_form.h"
#include "windows/gui/viewer.h"

namespace kestrova {

namespace {

// The figures the tray hint and the floating window show: the meter's lines, the billing
// period's projection, what the allowance and the budget leave for today, then the money left on
// a prepaid account.
std::function<std::string()> StatTextOf(const Meter& meter, MeterLock& lock,
                                        const ProgramFlags& flags, PeriodBook* periods,
                                        char separator, const BudgetController& budget) {
    return [&meter, &lock, &flags, periods, separator, &budget] {
        std::string text;
        {
            const std::lock_guard hold(lock);
            text = meter.View().statText;
            if (periods != nullptr)
                text += "\r\r" + ProjectionLine(periods->Figures(0), separator, flags.unit);
        }
        return text + budget.HintLines();
    };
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
    : settings_(settings),
      rateTable_(rates),
      rates_(form.Commands().rates, form, *form.TimeList(), *form.Tabliti(), rates, dialogs, flags,
             settings, locale, [&form] { form.ShowTabEdit(); }),
      main_(form, flags, meter, lock_, rates, dialogs, settings, folders,
            [this] { rates_.LoadAtStart(); }),
      export_(form.Commands().exportStats, form, dialogs, MonthStatsFile::FolderFor(folders),
              DecimalSeparatorOf(locale),
              [this, &settings, locale]() -> std::optional<ReportMoney> {
                  // The Russian report keeps its "р." whatever the unit, as it always has.
                  if (InstalledLanguage() == "ru") return std::nullopt;
                  const std::lock_guard hold(lock_);  // the settings' values
                  std::optional<MoneyFormat> format =
                      settings.Present(setting::CostFormat)
                          ? CostFormatEntry(settings.Integer(setting::CostFormat))
                          : LanguageMoneyFormat();
                  if (!format) format = CostFormatEntry(0);
                  return ReportMoney{*format,
                                     NumberSeparators{std::string(1, DecimalSeparatorOf(locale)),
                                                      locale.groupSeparator().toStdString()}};
              }),
      options_(
          form.Commands().options, form, flags, *form.onrunminim(),
          OptionsPorts{
              .dialogs = dialogs,
              .autostart = ports.autostart,
              .interfaces = ports.interfaces,
              .meteredFlags = ports.meteredFlags,
              .settings = settings,
              .decimalSeparator = DecimalSeparatorOf(locale),
              .viewLog = [&dialogs](QWidget* parent,
                                    const QString& path) { TViewer::Open(path, dialogs, parent); },
          }),
      floatingWindow_(
          form.Commands().floatingWindow, *form.Refresh(), flags, [this] { options_.N2Click(); },
          dialogs, settings,
          StatTextOf(meter, lock_, flags, ports.periods, DecimalSeparatorOf(locale), budget_),
          WindowSystem::Current(), ports.placer),
      tray_(form.Commands().tray, form, *form.Hint1(), *form.onrunminim(), *form.TrayPopUp(),
            ports.trayHost, flags, settings,
            StatTextOf(meter, lock_, flags, ports.periods, DecimalSeparatorOf(locale), budget_)),
      dialUp_(form.Commands().dialUp, *form.ConnectionsListView(), *form.disconect(),
              *form.AutoUpdate(), ports.dialUps, dialogs, &form),
      ping_(form.Commands().ping, *form.Host(), *form.Button1(), *form.Button2(), *form.Memo1(),
            *form.pingtimer(), ports.echo),
      shellCommands_(form.Commands().shell, form, flags, dialogs, launcher,
                     config::HelpFileIn(folders, InstalledLanguage()),
                     qgetenv("XDG_CURRENT_DESKTOP").toStdString(),
                     [this] { about_.HelpButClick(); }),
      about_(form.Commands().about, form, launcher),
      history_(
          form.Commands().history, flags, DecimalSeparatorOf(locale),
          locale.groupSeparator().toStdString(),
          [this, periods = ports.periods](int periodsBack) {
              const std::lock_guard hold(lock_);
              return periods != nullptr ? periods->Figures(periodsBack) : PeriodFigures{};
          },
          [this, periods = ports.periods](const CalendarDay& day) {
              const std::lock_guard hold(lock_);
              return periods != nullptr ? periods->FiguresOfDay(day) : PeriodFigures{};
          }),
      budget_(*form.MoneyLeft(), *form.BalanceBut(), *form.OperatorTrafficBut(),
              BudgetPorts{
                  .settings = settings,
                  .notifications = NotificationsOr(ports.notifications),
                  .flags = flags,
                  .decimalSeparator = DecimalSeparatorOf(locale),
                  .stateFile = BudgetStateFile(folders.data),
                  .figures =
                      [this, periods = ports.periods] {
                          const std::lock_guard hold(lock_);
                          return periods != nullptr ? periods->Figures(0) : PeriodFigures{};
                      },
                  .before =
                      [this, periods = ports.periods] {
                          const std::lock_guard hold(lock_);
                          return periods != nullptr ? periods->Figures(1) : PeriodFigures{};
                      },
                  .periodFirst =
                      [this, periods = ports.periods] {
                          const std::lock_guard hold(lock_);
                          return periods != nullptr ? periods->CurrentFirstDay() : CalendarDay{};
                      },
                  // The tray's own balloon only where it is no desktop notification itself.
                  .trayBalloon =
                      [this, &trayHost = ports.trayHost](const std::string& title,
                                                         const std::string& text) {
                          TrayIcon* icon = tray_.Icon();
                          if (!icon || trayHost.Current() != TrayHost::Kind::XEmbed) return false;
                          icon->ShowBalloon(title, text, 10000);
                          return true;
                      },
                  .hangUp =
                      [this, &meter] {
                          std::string link;
                          {
                              const std::lock_guard hold(lock_);
                              link = meter.MeteredLinkName();
                          }
                          return dialUp_.HangUpLink(link);
                      },
              }),
      mqtt_(MqttPorts{
          .settings = settings,
          .flags = flags,
          // libmosquitto is set up only for a broker named in the settings.
          .makeLink = []() -> std::unique_ptr<MqttLink> {
              return std::make_unique<MosquittoLink>();
          },
          .hostName = QSysInfo::machineHostName().toStdString(),
          .figures =
              [this, periods = ports.periods] {
                  const std::lock_guard hold(lock_);
                  return periods != nullptr ? periods->Figures(0) : PeriodFigures{};
              },
          .budget = [this] { return budget_.Watch().State(); },
          .changes =
              [this, periods = ports.periods] {
                  const std::lock_guard hold(lock_);
                  return (periods != nullptr ? periods->Changes() : 0) + budget_.Watch().Changes();
              },
          .steadyMs = {},
          .tell =
              [&notifications = NotificationsOr(ports.notifications)](const std::string& text) {
                  notifications.Notify("Kestrova: MQTT", text, {});
              },
      }) {
    history_.SetAdjustments(
        [this](const PeriodFigures& period) { return budget_.AdjustmentLines(period); });
    settings_.GuardChangesWith(&lock_);
    rateTable_.GuardChangesWith(&lock_);
    QObject::connect(&main_, &MainController::Ticked, &tray_, [this, &meter] {
        budget_.MeterTicked();
        bool online = false;
        {
            const std::lock_guard hold(lock_);
            online = meter.TrayAnimating();
        }
        tray_.MeterTicked(online);
        history_.MeterTicked();
        mqtt_.MeterTicked();
    });
    main_.SetTickWanted([this] { return mqtt_.LookDue(); });
    main_.SetTickFollowed([this](bool online) {
        return tray_.FollowsTicks(online) || budget_.FollowsTicks() || history_.FollowsTicks();
    });
}

Program::~Program() {
    settings_.GuardChangesWith(nullptr);
    rateTable_.GuardChangesWith(nullptr);
}

void Program::Started() {
    tray_.Start();
    budget_.MeterTicked();  // the money left and the alerts as the month was loaded
    floatingWindow_.ShowAtStart();
}

}  // namespace kestrova
