#include "shell/program.h"

#include <QByteArray>

#include "base/config_keys.h"
#include "gui/locale_bridge.h"
#include "meter/meter.h"
#include "meter/month_stats_file.h"
#include "shell/main_form.h"
#include "windows/gui/viewer.h"

namespace kestrova {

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
              .meteredFlags = ports.meteredFlags,
              .settings = settings,
              .decimalSeparator = DecimalSeparatorOf(locale),
              .setCostFormat = [&form](int costFormat) { form.SetCostFormat(costFormat); },
              .setLogSizeControl = [this](bool on) { main_.SetLogSizeControl(on); },
              .viewLog = [&dialogs](QWidget* parent,
                                    const QString& path) { TViewer::Open(path, dialogs, parent); },
          }),
      floatingWindow_(*form.Refresh(), flags, options_, dialogs, settings,
                      [&meter] { return meter.View().statText; }),
      tray_(form, *form.Hint1(), *form.onrunminim(), *form.TrayPopUp(), ports.trayHost, flags,
            settings, [&meter] { return meter.View().statText; }),
      dialUp_(*form.ConnectionsListView(), *form.disconect(), *form.AutoUpdate(), ports.dialUps,
              dialogs, &form),
      ping_(*form.Host(), *form.Button1(), *form.Button2(), *form.Memo1(), *form.pingtimer(),
            ports.echo),
      shellCommands_(form, flags, dialogs, launcher, config::HelpFileIn(folders),
                     qgetenv("XDG_CURRENT_DESKTOP").toStdString(),
                     [this] { about_.HelpButClick(); }),
      about_(form, launcher) {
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
    QObject::connect(&main_, &MainController::Ticked, &tray_,
                     [this, &meter] { tray_.MeterTicked(meter.TrayAnimating()); });
}

void Program::Started() {
    tray_.Start();
    floatingWindow_.ShowAtStart();
}

Program::~Program() {
    form_.SetHandlers({});
}

}  // namespace kestrova
