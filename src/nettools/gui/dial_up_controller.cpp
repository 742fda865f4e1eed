#include "nettools/gui/dial_up_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "gui/dialogs.h"

namespace kestrova {

DialUpController::DialUpController(DialUpCommands& commands, QTreeWidget& connectionsList,
                                   QPushButton& hangUp, QTimer& autoUpdate, DialUpList* list,
                                   Dialogs& dialogs, QWidget* owner)
    : connectionsList_(connectionsList),
      hangUp_(hangUp),
      autoUpdate_(autoUpdate),
      list_(list),
      dialogs_(dialogs),
      owner_(owner) {
    connect(&commands.refresh, &Command::run, this, &DialUpController::AutoUpdateTimer);
    connect(&commands.listClicked, &Command::run, this,
            &DialUpController::ConnectionsListViewClick);
    connect(&commands.hangUp, &Command::run, this, &DialUpController::SpeedButton22Click);
    if (list_ == nullptr) {
        autoUpdate_.stop();
        return;
    }
    hangUpWait_.setInterval(kHangUpCheckMs);
    QObject::connect(&hangUpWait_, &QTimer::timeout, [this] { WaitForHangUp(); });
    connectionsList_.installEventFilter(this);
    // The first enumeration shows nothing: the rows come with the first tick.
    try {
        list_->Refresh();
    } catch (const DialUpError& error) {
        Report(error);
    }
}

void DialUpController::AutoUpdateTimer() {
    if (list_ == nullptr) return;
    // Out of sight the timer stops, so that it does not wake the window thread each second all
    // day; the list shown again starts it.
    if (!InSight()) {
        autoUpdate_.stop();
        return;
    }
    Update();
}

bool DialUpController::InSight() const {
    // A minimised window keeps its widgets "visible": only their hide events tell.
    return connectionsList_.isVisible() && !connectionsList_.window()->isMinimized();
}

bool DialUpController::eventFilter(QObject* watched, QEvent* event) {
    // Shown again (the page chosen, the window restored or brought back from the tray): the
    // rows as they are now, without waiting for the next tick.
    if (watched == &connectionsList_ && event->type() == QEvent::Show) {
        if (!autoUpdate_.isActive()) autoUpdate_.start();
        if (!HangingUp())
            QTimer::singleShot(0, this, [this] {
                if (InSight()) Update();
            });
    }
    return false;
}

void DialUpController::Update() {
    try {
        list_->Refresh();
    } catch (const DialUpError& error) {
        Report(error);  // the rows keep what they showed
        return;
    }
    ConnectionsListRefresh();
}

int DialUpController::SelectedRow() const {
    const auto selected = connectionsList_.selectedItems();
    if (selected.isEmpty()) return -1;
    return connectionsList_.indexOfTopLevelItem(selected.first());
}

void DialUpController::ConnectionsListRefresh() {
    const int selectedRow = SelectedRow();
    const QString remembered =
        selectedRow >= 0 ? connectionsList_.topLevelItem(selectedRow)->text(0) : QString();

    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < list_->Count(); ++i) {
        const DialUpConnection& item = list_->Item(i);
        QStringList row{QString::fromStdString(item.entryName),
                        QString::fromStdString(item.deviceName)};
        try {
            row.append(QString::fromStdString(list_->StateTextOf(item)));
        } catch (const DialUpError& error) {
            // The rows before it stay; the next tick rebuilds the whole list.
            Report(error);
            rows.push_back(row);
            break;
        }
        rows.push_back(row);
    }
    // The first row captioned as the selected one was (any letter case, whole text).
    int target = -1;
    for (std::size_t i = 0; i < rows.size() && target < 0; ++i) {
        if (QString::compare(rows[i][0], remembered, Qt::CaseInsensitive) == 0)
            target = static_cast<int>(i);
    }

    // The rows as they stand already, with that row selected: nothing to do.
    bool same = static_cast<int>(rows.size()) == connectionsList_.topLevelItemCount() &&
                target == selectedRow;
    for (std::size_t i = 0; same && i < rows.size(); ++i) {
        const QTreeWidgetItem* shown = connectionsList_.topLevelItem(static_cast<int>(i));
        for (int column = 0; column < 3 && same; ++column)
            same = shown->text(column) == rows[i].value(column);
    }
    if (same) return;

    // One repaint for the whole rebuild.
    connectionsList_.setUpdatesEnabled(false);
    connectionsList_.clear();
    for (const QStringList& row : rows) {
        auto* item = new QTreeWidgetItem(&connectionsList_, row);
        // The narrow columns cut long texts ("A device is about to be connected"): each cell
        // shows its whole text on hover. Names come from other programs: never as markup.
        for (int column = 0; column < row.size(); ++column)
            item->setToolTip(column, QStringLiteral("<p style='white-space:pre'>%1</p>")
                                         .arg(row[column].toHtmlEscaped()));
    }
    if (target >= 0) {
        QTreeWidgetItem* item = connectionsList_.topLevelItem(target);
        connectionsList_.setCurrentItem(item);
        item->setSelected(true);
    } else {
        connectionsList_.clearSelection();
        connectionsList_.setCurrentItem(nullptr);
    }
    connectionsList_.setUpdatesEnabled(true);
}

void DialUpController::ConnectionsListViewClick() {
    hangUp_.setEnabled(!HangingUp() && SelectedRow() >= 0);
}

void DialUpController::SpeedButton22Click() {
    if (list_ == nullptr || HangingUp()) return;
    const int row = SelectedRow();
    // A row left from a failed enumeration has no connection behind it.
    if (row < 0 || static_cast<std::size_t>(row) >= list_->Count()) return;
    const DialUpConnection connection = list_->Item(static_cast<std::size_t>(row));
    try {
        list_->HangUp(connection);
    } catch (const DialUpError& error) {
        Report(error);  // nothing to wait for; the next tick refreshes
        return;
    }
    hangingUp_ = connection;
    checks_ = 0;
    hangUp_.setEnabled(false);
    hangUpWait_.start();
}

std::optional<std::string> DialUpController::HangUpLink(const std::string& interfaceName) {
    if (list_ == nullptr)
        return QCoreApplication::translate("Tools", "Список соединений недоступен.").toStdString();
    if (interfaceName.empty())
        return QCoreApplication::translate("Tools", "Платное соединение не найдено.").toStdString();
    try {
        list_->Refresh(true);
        for (std::size_t i = 0; i < list_->Count(); ++i) {
            const DialUpConnection connection = list_->Item(i);
            if (connection.interfaceName != interfaceName) continue;
            list_->HangUp(connection);
            if (!HangingUp()) {
                // The list follows the connection's end as after the button.
                hangingUp_ = connection;
                checks_ = 0;
                hangUp_.setEnabled(false);
                hangUpWait_.start();
            }
            return std::nullopt;
        }
    } catch (const DialUpError& error) {
        return error.what();
    }
    return QCoreApplication::translate("Tools", "Соединение %1 не найдено в списке соединений.")
        .arg(QString::fromStdString(interfaceName))
        .toStdString();
}

void DialUpController::WaitForHangUp() {
    ++checks_;
    bool exists = false;
    try {
        exists = list_->Exists(*hangingUp_);
    } catch (const DialUpError& error) {
        Report(error);  // refused after all: the rows show the connection as it is
    }
    if (exists && checks_ < kHangUpSeconds * 1000 / kHangUpCheckMs) return;
    hangUpWait_.stop();
    hangingUp_.reset();
    try {
        list_->Refresh(true);  // the links as they are now, not the tick's
    } catch (const DialUpError& error) {
        Report(error);
    }
    ConnectionsListRefresh();
    hangUp_.setEnabled(SelectedRow() >= 0);
}

void DialUpController::Report(const DialUpError& error) {
    const QString text = QString::fromStdString(error.what());
    if (reports_.contains(text) || (reportShown_ && shownReport_ == text)) return;
    reports_.append(text);
    if (reportQueued_) return;
    reportQueued_ = true;
    QTimer::singleShot(0, &hangUpWait_, [this] { ShowReports(); });
}

void DialUpController::ShowReports() {
    reportQueued_ = false;
    if (reportShown_) return;  // the open box shows the rest when it closes
    reportShown_ = true;
    while (!reports_.isEmpty()) {
        shownReport_ = reports_.takeFirst();
        dialogs_.Error(owner_, shownReport_);
    }
    reportShown_ = false;
}

}  // namespace kestrova
