/*
 * Routes the desktop commands to their handlers, which hand each request to the desktop through
 * the launcher and show an information dialog when nothing could open it. Exit sets the program
 * flag and closes the main window. Help opens the help file as a local URL, or calls the about
 * callback when the path is not a regular file. The modem and network commands try each candidate
 * tool for the current desktop in order and stop at the first that is installed and starts.
 */
#include "nettools/gui/shell_command_controller.h"

#include <QCoreApplication>
#include <QUrl>
#include <QWidget>
#include <system_error>
#include <utility>

#include "base/product.h"
#include "base/program_flags.h"
#include "gui/desktop_launcher.h"
#include "gui/dialogs.h"

namespace kestrova {

ShellCommandController::ShellCommandController(DesktopCommands& commands, QWidget& window,
                                               ProgramFlags& flags, Dialogs& dialogs,
                                               DesktopLauncher& launcher,
                                               std::filesystem::path helpFile, std::string desktop,
                                               std::function<void()> showAbout)
    : window_(window),
      flags_(flags),
      dialogs_(dialogs),
      launcher_(launcher),
      helpFile_(std::move(helpFile)),
      desktop_(std::move(desktop)),
      showAbout_(std::move(showAbout)) {
    // Each command's run signal calls its handler on this object; the commands themselves are not
    // kept after construction.
    connect(&commands.exit, &Command::run, this, &ShellCommandController::ExitButtonClick);
    connect(&commands.help, &Command::run, this, &ShellCommandController::N21Click);
    connect(&commands.webSite, &Command::run, this, &ShellCommandController::N23Click);
    connect(&commands.modemSettings, &Command::run, this, &ShellCommandController::N24Click);
    connect(&commands.networkConnections, &Command::run, this, &ShellCommandController::N25Click);
}

void ShellCommandController::ExitButtonClick() {
    // Set before the close, so the close handling already sees the request when it runs.
    flags_.exitRequested = true;
    window_.close();  // the close handling saves and ends the program
}

void ShellCommandController::N21Click() {
    std::error_code error;
    // With the error_code overload a missing or unreadable path gives false instead of throwing,
    // so any failure to see the file falls back to the about window.
    if (!std::filesystem::is_regular_file(helpFile_, error)) {
        showAbout_();
        return;
    }
    const QString file = QString::fromStdString(helpFile_.string());
    // fromLocalFile turns the path into a file URL; when the launcher reports failure, the dialog
    // shows the path that could not be opened.
    if (!launcher_.OpenUrl(QUrl::fromLocalFile(file)))
        dialogs_.Information(
            &window_,
            QCoreApplication::translate("Tools", "Не найдена программа, чтобы открыть справку:\n%1")
                .arg(file));
}

void ShellCommandController::N23Click() {
    // kWebSite is passed by data and size rather than as a terminated string, so fromUtf8 gets its
    // exact length.
    const QString site = QString::fromUtf8(product::kWebSite.data(),
                                           static_cast<qsizetype>(product::kWebSite.size()));
    if (!launcher_.OpenUrl(QUrl(site)))
        dialogs_.Information(&window_, QCoreApplication::translate(
                                           "Tools", "Не найден браузер, чтобы открыть сайт:\n%1")
                                           .arg(site));
}

void ShellCommandController::N24Click() {
    StartSettingsTool(SettingsTool::Modem);
}

void ShellCommandController::N25Click() {
    StartSettingsTool(SettingsTool::Network);
}

void ShellCommandController::StartSettingsTool(SettingsTool tool) {
    // Candidates come in preference order. A program that is not installed is skipped without
    // being tried, and one that fails to start moves on to the next. For "ubuntu:GNOME" and the
    // network tool, the order is gnome-control-center network, then nm-connection-editor,
    // systemsettings and kcmshell5.
    for (const ToolCommand& command : SettingsToolCandidates(tool, desktop_)) {
        // Every command built by SettingsToolCandidates has the program as its first element, so
        // front is never taken on an empty command.
        const QString program = QString::fromStdString(command.front());
        if (!launcher_.IsInstalled(program)) continue;
        QStringList arguments;
        for (std::size_t i = 1; i < command.size(); ++i)
            arguments.append(QString::fromStdString(command[i]));
        if (launcher_.Start(program, arguments)) return;
    }
    // Reached only when no candidate was both installed and started.
    dialogs_.Information(
        &window_, tool == SettingsTool::Modem
                      ? QCoreApplication::translate(
                            "Tools",
                            "Не найдена программа настройки модема. Установите "
                            "nm-connection-editor или настройки сети своего рабочего стола.")
                      : QCoreApplication::translate(
                            "Tools",
                            "Не найдена программа настройки сетевых подключений. Установите "
                            "nm-connection-editor или настройки сети своего рабочего стола."));
}

}  // namespace kestrova
