#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <string>

#include "gui/command.h"
#include "nettools/settings_tools.h"

class QWidget;

namespace kestrova {

class DesktopLauncher;
class Dialogs;
struct ProgramFlags;

// The commands handed to the desktop (help, web site, modem and network settings), and exit.
struct DesktopCommands {
    Command exit;
    Command help;
    Command webSite;
    Command modemSettings;
    Command networkConnections;
};

// The commands handed to the desktop (help, web site, modem and network settings) through
// `launcher`, and the exit command, which ends the program by closing the main window `window`.
// Help opens `helpFile`, or the about window by `showAbout` when there is no such file; the
// settings tools are chosen for `desktop` (XDG_CURRENT_DESKTOP's names).
class ShellCommandController : public QObject {
public:
    ShellCommandController(DesktopCommands& commands, QWidget& window, ProgramFlags& flags,
                           Dialogs& dialogs, DesktopLauncher& launcher,
                           std::filesystem::path helpFile, std::string desktop,
                           std::function<void()> showAbout);

    void ExitButtonClick();  // exit the program
    void N21Click();         // help file
    void N23Click();         // product web site
    void N24Click();         // modem settings
    void N25Click();         // network connections

private:
    void StartSettingsTool(SettingsTool tool);

    QWidget& window_;
    ProgramFlags& flags_;
    Dialogs& dialogs_;
    DesktopLauncher& launcher_;
    std::filesystem::path helpFile_;
    std::string desktop_;
    std::function<void()> showAbout_;
};

}  // namespace kestrova
