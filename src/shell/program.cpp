/*
 * Builds the program's controllers around the main form and wires them to each other. The
 * constructor hands each controller its commands from the form, the widgets it drives and its
 * ports. One MeterLock, lock_, guards the period book, the settings and the rate table. The period
 * settings go to the book first and again on every change. After construction, each metering tick
 * runs the budget, tray, history and MQTT controllers in that order. The main controller asks
 * MqttController::LookDue whether a tick is wanted, and the tray, budget and history whether they
 * follow ticks. Started then starts the tray, makes a first budget pass and shows the floating
 * window.
 */
#include "shell/program.h"

#include <QByteArray>
#include <QSysInfo>
#include <mutex>

#include "base/config_keys.h"
#include "gui/interface_translation.h"
#include "gui/locale_bridge.h"
#include "ledger/period_book.h"
#include "ledger/period_report.h"
#include "ledger/period_rule.h"
#include "ledger/shown_figures.h"
#include "meter/meter.h"
#include "meter/month_stats_file.h"
#include "platform/mosquitto_link.h"
#include "rates/free_hours.h"
#include "shell/main_form.h"
#include "windows/gui/viewer.h"

namespace kestrova {

namespace {

// The periods' rule and free hours as the settings hold them, parsed here once per change
// rather than by the book at every tick.
void HandPeriodSettings(PeriodBook* periods, const Settings& settings, MeterLock& lock) {
    // With no book there is nothing to hand, but HandPeriodSettingsFrom still subscribes.
    if (periods == nullptr) return;
    // Parsing happens before the lock is taken, so the lock is held only for the two hand-overs.
    const PeriodRule rule = StoredPeriodRuleTold(settings);
    FreeHours free = FreeHoursOf(settings.Text(setting::BudgetFreeHours));
    const std::lock_guard hold(lock);
    periods->RuleIs(rule);
    periods->FreeHoursAre(std::move(free));
}

// Hands them now and at each change; listening before the controllers, the book has them
// before any of those hears of the change.
Settings::Subscription HandPeriodSettingsFrom(Settings& settings, PeriodBook* periods,
                                              MeterLock& lock) {
    HandPeriodSettings(periods, settings, lock);
    // The listener keeps references to settings and lock, so both must outlive the returned
    // subscription.
    return settings.Listen(
        [periods, &settings, &lock] { HandPeriodSettings(periods, settings, lock); });
}

// The text of the tray hint and the floating window: the tick's picture, then the budget's lines.
std::function<std::string()> HintOf(ShownFigures& shown, const BudgetController& budget,
                                    const ProgramFlags& flags, char separator) {
    // Builds the text anew at each call from the current view, period and budget lines. The
    // references must outlive the function.
    return [&shown, &budget, &flags, separator] {
        return HintText(shown.View(), shown.CurrentPeriod(), separator, flags.unit,
                        budget.HintLines());
    };
}

// Without the desktop's notification port every alert takes the fallbacks.
class NoNotifications : public DesktopNotifications {
public:
    void Notify(const std::string&, const std::string&,
                std::function<void()> undelivered) override {
        // With no notification port, the fallback runs at once.
        if (undelivered) undelivered();
    }
};

DesktopNotifications& NotificationsOr(DesktopNotifications* notifications) {
    // A single function-local instance is shared by every caller that has no port.
    static NoNotifications none;
    return notifications ? *notifications : none;
}

}  // namespace

Program::Program(TMainForm& form, ProgramFlags& flags, Settings& settings, Meter& meter,
                 RateTable& rates, Dialogs& dialogs, DesktopLauncher& launcher,
                 const ProgramFolders& folders, const QLocale& locale, ProgramPorts ports)
    : settings_(settings),
      rateTable_(rates),
      shown_(std::make_unique<ShownFigures>(meter, ports.periods, lock_)),
      periodSettings_(HandPeriodSettingsFrom(settings, ports.periods, lock_)),
      rates_(form.Commands().rates, form, *form.TimeList(), *form.Tabliti(), rates, dialogs, flags,
             settings, locale, [&form] { form.ShowTabEdit(); }),
      main_(form, flags, meter, lock_, *shown_, rates, dialogs, settings, folders,
            [this] { rates_.LoadAtStart(); }),
      export_(form.Commands().exportStats, form, dialogs, MonthStatsFile::FolderFor(folders),
              DecimalSeparatorOf(locale),
              [this, &settings, locale]() -> std::optional<ReportMoney> {
                  // The Russian report keeps its "р." whatever the unit, as it always has.
                  if (InstalledLanguage() == "ru") return std::nullopt;
                  const std::lock_guard hold(lock_);  // the settings' values
                  // A stored CostFormat chooses the table entry; otherwise the language's money
                  // format is used.
                  std::optional<MoneyFormat> format =
                      settings.Present(setting::CostFormat)
                          ? CostFormatEntry(settings.Integer(setting::CostFormat))
                          : LanguageMoneyFormat();
                  // If neither gives a format, entry 0 is used.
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
          dialogs, settings, HintOf(*shown_, budget_, flags, DecimalSeparatorOf(locale)),
          WindowSystem::Current(), ports.placer),
      tray_(form.Commands().tray, form, *form.Hint1(), *form.onrunminim(), *form.TrayPopUp(),
            ports.trayHost, flags, settings,
            HintOf(*shown_, budget_, flags, DecimalSeparatorOf(locale))),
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
          [this](int periodsBack) { return shown_->Period(periodsBack); },
          [this](const CalendarDay& day) { return shown_->Day(day); }),
      budget_(*form.MoneyLeft(), *form.BalanceBut(), *form.OperatorTrafficBut(),
              BudgetPorts{
                  .settings = settings,
                  .notifications = NotificationsOr(ports.notifications),
                  .flags = flags,
                  .decimalSeparator = DecimalSeparatorOf(locale),
                  .stateFile = BudgetStateFile(folders.data),
                  .figures = [this] { return shown_->Period(0); },
                  .before = [this] { return shown_->Period(1); },
                  .periodFirst = [this] { return shown_->PeriodFirst(); },
                  // The tray's own balloon only where it is no desktop notification itself.
                  .trayBalloon =
                      [this, &trayHost = ports.trayHost](const std::string& title,
                                                         const std::string& text) {
                          TrayIcon* icon = tray_.Icon();
                          // The balloon is shown only under an XEmbed tray host. Returning false
                          // tells the budget that no balloon went out.
                          if (!icon || trayHost.Current() != TrayHost::Kind::XEmbed) return false;
                          // The balloon stays for 10000 ms.
                          icon->ShowBalloon(title, text, 10000);
                          return true;
                      },
                  .hangUp = [this] { return dialUp_.HangUpLink(shown_->MeteredLinkName()); },
              }),
      mqtt_(MqttPorts{
          .settings = settings,
          .flags = flags,
          // libmosquitto is set up only for a broker named in the settings.
          .makeLink = []() -> std::unique_ptr<MqttLink> {
              // Each call makes a new link; Follow calls this only when a host is set and the
              // connection changes.
              return std::make_unique<MosquittoLink>();
          },
          .hostName = QSysInfo::machineHostName().toStdString(),
          .figures =
              [this, periods = ports.periods] {
                  const std::lock_guard hold(lock_);
                  // With no book, the figures published are the default PeriodFigures.
                  return periods != nullptr ? periods->Figures(0) : PeriodFigures{};
              },
          .budget = [this] { return budget_.Watch().State(); },
          .changes =
              [this, periods = ports.periods] {
                  const std::lock_guard hold(lock_);
                  // The two counts are summed, so the total grows whenever either does.
                  // MqttController compares only that sum with the one it last saw.
                  return (periods != nullptr ? periods->Changes() : 0) + budget_.Watch().Changes();
              },
          .steadyMs = {},
          .tell =
              [&notifications = NotificationsOr(ports.notifications)](const std::string& text) {
                  // No fallback is given, so an undelivered MQTT notice is simply lost.
                  notifications.Notify("Kestrova: MQTT", text, {});
              },
      }) {
    // History shows, for each period, the budget's adjustment lines.
    history_.SetAdjustments(
        [this](const PeriodFigures& period) { return budget_.AdjustmentLines(period); });
    // From here on, changes to settings and rates are guarded by lock_; the destructor removes
    // both guards.
    settings_.GuardChangesWith(&lock_);
    rateTable_.GuardChangesWith(&lock_);
    // Each reads the tick's one picture (ShownFigures).
    QObject::connect(&main_, &MainController::Ticked, &tray_, [this] {
        budget_.MeterTicked();
        tray_.MeterTicked(shown_->Online());
        history_.MeterTicked();
        mqtt_.MeterTicked();
    });
    // Lets MQTT ask for a tick when its changes count and deadline say a look is due.
    main_.SetTickWanted([this] { return mqtt_.LookDue(); });
    main_.SetTickFollowed([this](bool online) {
        // The || short-circuits: once the tray follows ticks, budget and history are not asked.
        return tray_.FollowsTicks(online) || budget_.FollowsTicks() || history_.FollowsTicks();
    });
}

Program::~Program() {
    // The guards are removed in the destructor body, before the members, lock_ included, are
    // destroyed.
    settings_.GuardChangesWith(nullptr);
    rateTable_.GuardChangesWith(nullptr);
}

void Program::Started() {
    // The tray starts before the first budget pass.
    tray_.Start();
    budget_.MeterTicked();  // the money left and the alerts as the month was loaded
    // The floating window comes last, after the tray and budget.
    floatingWindow_.ShowAtStart();
}

}  // namespace kestrova
