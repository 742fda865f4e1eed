#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <string>

#include "gui/command.h"
#include "nettools/dial_up_list.h"

class QPushButton;
class QTreeWidget;
class QWidget;

namespace kestrova {

class Dialogs;

// The dial-up connection list's events of the main window.
struct DialUpCommands {
    Command refresh;  // the list, 1000 ms
    Command listClicked;
    Command hangUp;  // the selected connection
};

// The dial-up connection list with its hang-up button `hangUp`, refreshed by `autoUpdate`
// from `list` while the list can be seen: a hidden or minimised window, or another page, costs
// nothing, and the list is brought up to date once as it comes into sight. A hang-up waits for its
// connection to go on a timer of its own, so the window and the meter's tick go on meanwhile.
// Failures are shown after the handler returns, one box at a time, each text once while it waits.
class DialUpController : public QObject {
public:
    static constexpr int kHangUpSeconds = 5;
    static constexpr int kHangUpCheckMs = 100;

    // Without a list `autoUpdate` is stopped: an idle timer would wake the program every
    // second for nothing. With one, the list is enumerated once now and shown at the first
    // tick.
    DialUpController(DialUpCommands& commands, QTreeWidget& connectionsList, QPushButton& hangUp,
                     QTimer& autoUpdate, DialUpList* list, Dialogs& dialogs, QWidget* owner);

    void AutoUpdateTimer();  // refresh of the list, 1000 ms
    void ConnectionsListViewClick();
    void SpeedButton22Click();  // hang up the selected connection

    // Ends the connection on link `interfaceName` (the paid link, at the budget's limit) as the
    // button would, without a message box: the user's message when it cannot be asked to end.
    std::optional<std::string> HangUpLink(const std::string& interfaceName);

    // The rows rebuilt from the list, keeping the selection by caption.
    void ConnectionsListRefresh();
    bool HangingUp() const { return hangingUp_.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InSight() const;
    void Update();
    void WaitForHangUp();
    void Report(const DialUpError& error);
    void ShowReports();
    int SelectedRow() const;

    QTreeWidget& connectionsList_;
    QPushButton& hangUp_;
    QTimer& autoUpdate_;
    DialUpList* list_;
    Dialogs& dialogs_;
    QWidget* owner_;
    // The connection being hung up, and the checks made for its end.
    std::optional<DialUpConnection> hangingUp_;
    int checks_ = 0;
    QTimer hangUpWait_;
    QStringList reports_;
    bool reportQueued_ = false;
    bool reportShown_ = false;
    QString shownReport_;
};

}  // namespace kestrova
