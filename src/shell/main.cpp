// Kestrova: the program's entry. One copy per user session; the main window carries the meter.

#include <malloc.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/config_keys.h"
#include "base/program_flags.h"
#include "base/program_folders.h"
#include "base/settings.h"
#include "base/settings_table.h"
#include "gui/bring_to_front.h"
#include "gui/desktop_launcher.h"
#include "gui/dialogs.h"
#include "gui/fade_in.h"
#include "gui/icons.h"
#include "gui/interface_translation.h"
#include "gui/locale_bridge.h"
#include "gui/look.h"
#include "ledger/day_ledger.h"
#include "ledger/period_book.h"
#include "meter/meter.h"
#include "platform/clean_code_pages.h"
#include "platform/gui/bus_link.h"
#include "platform/gui/dbus_notifications.h"
#include "platform/gui/network_manager_watch.h"
#include "platform/gui/sway_window_placer.h"
#include "platform/gui/tray_host_watch.h"
#include "platform/linux_platform.h"
#include "rates/rate_table.h"
#include "shell/command_line.h"
#include "shell/exit_save.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "shell/report_command.h"
#include "shell/single_instance.h"
#include "shell/termination_watch.h"
#include "shell/tick_thread.h"

using namespace kestrova;

namespace {

// How long start-up gives the session bus to answer before Qt is kept off it; a bus that
// answers does so in milliseconds.
constexpr std::chrono::milliseconds kSessionBusWait{500};

// Qt asks the session bus, and waits for it with no time-out, for its accessibility bridge
// (the first time a widget changes) and for a global menu bar (the first menu bar): with a
// session bus that keeps silent, the bridge is pointed at no bus and the menu stays in the
// window, until the next start.
void KeepQtOffSessionBus() {
    if (!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
        qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/kestrova-session-bus-silent");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

// An error box before the windows exist; its text (a folder's name, the system's words) is
// shown as it is, never as markup.
void StartError(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

// `General/Language` as stored, read before the windows; the folders are decided the same
// way again later.
std::string ProgramLanguage() {
    const ProgramFolders folders = ProgramFoldersOf(PathOf(QCoreApplication::applicationDirPath()));
    const Settings settings(config::FileIn(folders), folders);
    return ChosenLanguage(settings.Text(setting::Language));
}

}  // namespace

int main(int argc, char* argv[]) {
    // One heap for all threads: the worker threads allocate little, and a heap of their own
    // each would stay resident all day.
    mallopt(M_ARENA_MAX, 1);
    // Read before anything starts: a call that is not the program's own starts neither the
    // window nor the meter, and leaves a running copy alone.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (ParseCommandLine(arguments).action != CommandLine::Action::Run) {
        // Prints and ends: no display, no single-instance claim, the tray program untouched.
        QCoreApplication core(argc, argv);
        InstallLanguage(core, ProgramLanguage());
        // Read again, for its message in the interface's language.
        const CommandLine command = ParseCommandLine(arguments);
        switch (command.action) {
            case CommandLine::Action::Help:
                std::fputs(UsageText().c_str(), stdout);
                return std::fflush(stdout) == 0 ? 0 : 1;
            case CommandLine::Action::Refuse:
                std::fprintf(stderr, "kestrova: %s\n%s", command.problem.c_str(),
                             UsageLine().c_str());
                return 2;
            case CommandLine::Action::Report:
                return RunReportCommand(command.report);
            case CommandLine::Action::Run:
                break;
        }
    }
    // The buses are connected on threads of their own, asked from here on: neither the first
    // window nor the first tick waits for one that takes the connection and never answers.
    const auto started = std::chrono::steady_clock::now();
    BusLink systemBus(BusLink::Bus::System);
    BusLink sessionBus(BusLink::Bus::Session);
    // In a Wayland session the program runs through XWayland, where the floating window can
    // stay on top, keep its place and be translucent; a choice of the user's stands.
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") &&
        !qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    if (!sessionBus.Settled(started + kSessionBusWait)) KeepQtOffSessionBus();
    systemBus.Open();
    sessionBus.Open();
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    // The menu entry's name: desktops match the windows to it, and to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrova.Kestrova"));
    // Closing the main window hides it; only the exit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string language = ProgramLanguage();
    InstallLanguage(app, language);
    ApplyLook(app);

    SingleInstance instance;
    switch (instance.Claim()) {
        case SingleInstance::Role::Second:
            return 0;  // the first copy comes forward; this one ends without a word
        case SingleInstance::Role::Error:
            StartError(QString(), instance.ErrorText());
            return 0;
        case SingleInstance::Role::First:
            break;
    }

    // Settings, statistics and the default log: beside the program file, or in the user's
    // folders when the program is installed.
    const ProgramFolders folders = ProgramFoldersOf(PathOf(QCoreApplication::applicationDirPath()));
    if (std::error_code error; !CreateProgramFolders(folders, error)) {
        StartError(QCoreApplication::translate("Program", "Ошибка!"),
                   QCoreApplication::translate("Program",
                                               "Не удалось создать папку для настроек и "
                                               "статистики:\n%1")
                       .arg(QString::fromStdString(error.message())));
    }
    // Numbers and dates as the desktop writes them, whatever the language: the files written
    // with them stay as they were.
    const QLocale locale = QLocale::system();

    ProgramFlags flags;
    RateTable rates;
    Settings settings(config::FileIn(folders), folders);
    LinuxPlatform platform;
    NetworkManagerWatch networkManager;
    systemBus.WhenConnected(
        [&networkManager](const QDBusConnection& bus) { networkManager.Start(bus); });
    // The billing period's figures, kept up to date by the day ledger beside the month files;
    // Program hands it the settings' rule and free hours, parsed once per change.
    PeriodBook periods(folders, platform.clock, StoredPeriodRule(settings));
    MeterPorts meterPorts = MeterPortsOn(platform, folders, settings, rates, flags,
                                         LocaleFormatOf(locale), &networkManager);
    DayLedger ledger(folders, &periods, meterPorts.syncToDisk);
    periods.HeldBackBy([&ledger] { return ledger.HeldBack(); });
    meterPorts.usage = &ledger;
    Meter meter(std::move(meterPorts));

    MessageBoxDialogs dialogs;
    SystemDesktopLauncher launcher;
    TMainForm form(dialogs, flags);
    form.SetMoneySeparators(DecimalSeparatorOf(locale), locale.groupSeparator());
    TrayHostWatch trayHost;
    DbusNotifications notifications;
    sessionBus.WhenConnected([&trayHost, &notifications](const QDBusConnection& bus) {
        trayHost.Start(bus);
        notifications.Start(bus);
    });
    SwayWindowPlacer placer;
    const auto dialUps = DialUpListOn(platform, settings, &networkManager);
    Program program(
        form, flags, settings, meter, rates, dialogs, launcher, folders, locale,
        ProgramPorts{platform.autostart, platform.interfaces, trayHost, dialUps.get(),
                     &platform.echo, &periods, &networkManager, &notifications, &placer});
    MainController& controller = program.Main();

    TerminationWatch termination;
    QObject::connect(&termination, &TerminationWatch::terminationRequested, &controller,
                     &MainController::Terminate);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &controller,
                     [&controller](QSessionManager&) { controller.Terminate(); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &form,
                     [&form] { BringToFront(&form); });

    // The event loop wakes for the stats folder only when a file leaves it.
    std::unique_ptr<QSocketNotifier> statsWatch;
    if (platform.statsWatch.Descriptor() >= 0) {
        statsWatch = std::make_unique<QSocketNotifier>(platform.statsWatch.Descriptor(),
                                                       QSocketNotifier::Read);
        platform.statsWatch.LeaveWakingToEvents();
        QObject::connect(statsWatch.get(), &QSocketNotifier::activated, &controller,
                         [&controller, &platform, notifier = statsWatch.get()] {
                             {
                                 const std::lock_guard hold(controller.Lock());  // the tick's too
                                 platform.statsWatch.Readable();
                             }
                             if (!controller.StatsFolderChanged()) notifier->setEnabled(false);
                         });
    }

    // What the ledger could not store by the end is named, not dropped in silence.
    const auto unstoredMessage = [&controller, &ledger] {
        const std::lock_guard hold(controller.Lock());  // the tick may still be ending one
        return ledger.UnstoredMessage();
    };
    // The end's save when Qt ends the process because the X server went away; made before the
    // tick thread, so that the tick has stopped when it runs.
    ExitSave exitSave([&controller, &unstoredMessage] {
        controller.SaveWithoutDisplay();
        if (const std::optional<std::string> unstored = unstoredMessage())
            std::fprintf(stderr, "kestrova: %s\n", unstored->c_str());
    });

    form.FormCreate();
    program.Started();
    const TickThread tickThread(controller);
    FadeIn(&form, TMainForm::kOpacity);
    // The program's icon (the globe in four sizes) is drawn once the window is up: window
    // managers and panels take it from the window whenever it changes, and the window comes a
    // few milliseconds sooner.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(ProgramIcon()); });
    // What start-up built and dropped (parsing fonts and settings, the first layout), and the
    // code it ran once, go back to the system once the window is up, instead of staying
    // resident all day.
    QTimer::singleShot(std::chrono::seconds(2), [] {
        malloc_trim(0);
        UnmapCleanCodePages();
    });
    const int status = QApplication::exec();
    exitSave.Disarm();
    if (const std::optional<std::string> unstored = unstoredMessage()) {
        std::fprintf(stderr, "kestrova: %s\n", unstored->c_str());
        if (!controller.Terminating())
            StartError(QCoreApplication::translate("Program", "Ошибка!"),
                       QString::fromStdString(*unstored));
    }
    return status;
}
