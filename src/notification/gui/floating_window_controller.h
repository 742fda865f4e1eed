#pragma once

#include <QObject>
#include <QPoint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/settings.h"
#include "gui/command.h"
#include "gui/window_system.h"

class QTimer;

namespace kestrova {

class Dialogs;
class THints;
class WindowPlacer;
struct ProgramFlags;

// The floating statistics window's commands and timer of the main window.
struct FloatingWindowCommands {
    Command toggle;          // shown or hidden, from the tool bar and its key
    Command toggleFromTray;  // the same, from the tray menu
    Command refresh;         // its text, 750 ms
};

// The floating statistics window: shown and hidden by its commands, its text refreshed by the
// `refresh` timer while it is shown; IfHintsRun and StatWinCH are its flags. It takes its
// colours, font and opacity from the settings, follows their changes while shown, and keeps its
// placement in Config.ini where the window system reports positions (not on native Wayland,
// where the stored one stays as it was). Its look, text and size are set before each showing,
// so that the window never changes size just after it appears; where the desktop takes no
// position from the program (sway), `placer` puts it at its stored place, and back there
// should it have to grow.
class FloatingWindowController : public QObject {
    Q_OBJECT

public:
    // `openOptions` opens the options dialog on the window's page, from the window's menu
    // ("Настроить"); `statText` gives the statistics text as it stands; `placer` may be null.
    FloatingWindowController(FloatingWindowCommands& commands, QTimer& refresh, ProgramFlags& flags,
                             std::function<void()> openOptions, Dialogs& dialogs,
                             Settings& settings, std::function<std::string()> statText,
                             WindowSystem system = WindowSystem::Current(),
                             WindowPlacer* placer = nullptr);
    // Stores the placement once more when the window was shown since it was last stored.
    ~FloatingWindowController() override;

    void ToolButton1Click();  // shown or hidden
    void N33Click();          // the same, from the tray menu
    void RefreshTimer();      // the window's text, 750 ms

    // At program start, when StatWin asks for it: the window is made and shown.
    void ShowAtStart();

    // The window once made, else null.
    THints* Window() const { return window_.get(); }

    // The window's own commands and events.
    void FormShow();
    void FormCloseQuery();
    void ChangeColorClick();
    void N1Click();
    void N2Click();
    void CloseWinClick();

private:
    void Create();
    void ReloadLook();
    void Show();
    // The look, the text and the size the window shows with, before it is seen.
    void Prepare();
    void RestorePlacement();
    void Grown(const QPoint& before);
    void SavePlacement();

    QTimer& refresh_;
    ProgramFlags& flags_;
    std::function<void()> openOptions_;
    Dialogs& dialogs_;
    Settings& settings_;
    std::function<std::string()> statText_;
    WindowSystem system_;
    WindowPlacer* placer_;
    // Where the stored placement put the window, for the placer once it is shown.
    std::optional<QPoint> restoredAt_;
    Settings::Subscription settingsChanged_;
    bool lookOpened_ = false;  // the window shows the look it opened with
    std::unique_ptr<THints> window_;
    bool shownSinceSave_ = false;
    std::string lastText_;
};

}  // namespace kestrova
