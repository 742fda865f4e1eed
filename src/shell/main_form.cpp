/*
 * Builds and drives the main window: the constructor creates the menus, tool bar, pages, popups,
 * keys, status bar and timers, then fixes the window's size and centres it. The Show and Set
 * methods copy what the logic hands over (a MeterView, a RateTable, money formats and separators)
 * into the widgets. User actions and window events leave only as runs of the commands in
 * commands_. The caption and the unit live in the shared ProgramFlags, so SetTabEdit writes the
 * flag before ShowTabEdit reads it. Show, hide and state-change events feed SightChanged, which
 * frees painting memory while the window is out of sight and runs the meter's shownAgain when it
 * comes back.
 */
#include "shell/main_form.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "base/money_pattern.h"
#include "base/product.h"
#include "base/thread_check.h"
#include "gui/currency_edit.h"
#include "gui/dialogs.h"
#include "gui/out_of_sight_memory.h"
#include "meter/meter_view.h"
#include "rates/gui/rate_list_view.h"
#include "rates/rate_table.h"

namespace kestrova {

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

TMainForm::TMainForm(Dialogs& dialogs, ProgramFlags& flags, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      flags_(flags) {
    setObjectName(QStringLiteral("MainForm"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    setFont(font);

    BuildMenus();
    BuildToolBar();
    BuildPages();
    // BuildPopups attaches its menus and the rate list's keys to timeList_ and
    // connectionsListView_, so it has to run after BuildPages has created them.
    BuildPopups();
    BuildShortcuts();
    BuildStatusBar();
    BuildTimers();

    // Sets the caption from the flags at once, so a table already marked as modified shows the
    // marker before any edit.
    ShowTabEdit();
    // Single border: the client area keeps its size and the caption bar has no maximise button.
    setFixedSize(kClientWidth, kClientHeight);
    // primaryScreen() is null when there is no screen, and the window then stays where it is. The
    // fixed size is already set, so rect() is the final one. For example, with 1920×1040 available
    // at the origin, the centres are (959,519) and (263,183), so the window moves to (696,336).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() {
    // The destructor body runs before the base class deletes the child widgets, so handlers of
    // `destroying` can still reach them.
    commands_.meter.destroying.Run();
}

void TMainForm::FormCreate() {
    commands_.meter.created.Run();
}

// --- What the window shows ---------------------------------------------------------------

void TMainForm::ShowMeter(const MeterView& view) {
    ip_->setText(Text(view.ip));
    timeToday_->setText(Text(view.monthTime));
    sesionTime_->setText(Text(view.sessionTime));
    monthMinuteCost_->SetValue(view.monthCostValue);
    sessionMinuteCost_->SetValue(view.sessionCostValue);
    monthTrafficCost_->SetValue(view.monthTrafficCostValue);
    sessionTrafficCost_->SetValue(view.sessionTrafficCostValue);
    inTraf_->setText(Text(view.trafficIn));
    outTraf_->setText(Text(view.trafficOut));
    totalIn_->setText(Text(view.monthTrafficIn));
    totalOut_->setText(Text(view.monthTrafficOut));
    conSpeed_->setText(Text(view.speed));
    stPanel_->setText(Text(view.rateText));
    ShowCostPair(view.perMegabyte);
    ShowRunState(view.running);
}

void TMainForm::ShowCostPair(bool perMegabyte) {
    // Exactly one cost pair and its labels are shown: the traffic costs with Label5 and Label6 per
    // megabyte, the minute costs with Label3 and Label4 otherwise.
    for (QWidget* w :
         {static_cast<QWidget*>(monthTrafficCost_), static_cast<QWidget*>(sessionTrafficCost_),
          static_cast<QWidget*>(label5_), static_cast<QWidget*>(label6_)})
        w->setVisible(perMegabyte);
    for (QWidget* w :
         {static_cast<QWidget*>(monthMinuteCost_), static_cast<QWidget*>(sessionMinuteCost_),
          static_cast<QWidget*>(label3_), static_cast<QWidget*>(label4_)})
        w->setVisible(!perMegabyte);
}

void TMainForm::ShowRunState(bool running) {
    // Hide first, so that the two are never visible together.
    QToolButton* shown = running ? pauseBut_ : runBut_;
    QToolButton* hidden = running ? runBut_ : pauseBut_;
    // The hidden button is also disabled, so its command cannot run while it is out of view.
    hidden->setEnabled(false);
    hidden->setVisible(false);
    shown->setEnabled(true);
    shown->setVisible(true);
}

void TMainForm::ShowRates(const RateTable& table) {
    ShowRateRows(*timeList_, table);
    SetTabEdit(table.Modified());
}

int TMainForm::SelectedRate() const {
    return SelectedRateRow(*timeList_);
}

void TMainForm::SetCostFormat(int costFormat) {
    if (const std::optional<MoneyFormat> format = CostFormatEntry(costFormat))
        SetMoneyFormat(*format);
}

void TMainForm::SetMoneyFormat(const MoneyFormat& format) {
    const QString pattern = Text(format.pattern);
    for (CurrencyEdit* field :
         {monthMinuteCost_, sessionMinuteCost_, monthTrafficCost_, sessionTrafficCost_})
        field->SetDisplayPattern(pattern);
    // This is the value Edenitsa() returns.
    flags_.unit = format.unit;
}

void TMainForm::SetMoneySeparators(char decimal, const QString& thousands) {
    for (CurrencyEdit* field :
         {monthMinuteCost_, sessionMinuteCost_, monthTrafficCost_, sessionTrafficCost_})
        field->SetSeparators(decimal, thousands);
}

void TMainForm::SetActivePage(int page) {
    // The flag is true only while setCurrentIndex runs. The tab widget emits its change signal
    // synchronously during that call, and sends none when `page` is already current.
    restoringPage_ = true;
    tabliti_->setCurrentIndex(page);
    restoringPage_ = false;
}

void TMainForm::SetTabEdit(bool modified) {
    flags_.rateTableModified = modified;
    ShowTabEdit();
}

void TMainForm::ShowTabEdit() {
    // kVersion is used through data() and size(), so it needs no terminating null.
    QString caption = QStringLiteral("Kestrova v") +
                      QString::fromUtf8(product::kVersion.data(), product::kVersion.size());
    if (flags_.rateTableModified) caption += QString::fromUtf8(kModifiedMarker);
    setWindowTitle(caption);
}

QMenuBar* TMainForm::MainMenu1() const {
    return menuBar();
}

// --- Events ------------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event) {
    // Without a query, or when the query answers Close, the base class accepts the close.
    if (closeQuery_ && closeQuery_() == CloseAction::StayOpen) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Filters are installed while the pages are built: the later widgets may not exist yet.
    if (timeList_ != nullptr && watched == timeList_->viewport() &&
        event->type() == QEvent::MouseButtonDblClick) {
        // On a row or on the empty part of the list alike; the handler looks at the selection.
        commands_.rates.rowOpened.Run();
    } else if (connectionsListView_ != nullptr && watched == connectionsListView_->viewport() &&
               event->type() == QEvent::MouseButtonRelease) {
        commands_.dialUp.listClicked.Run();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::OutOfSight() const {
    KESTROVA_WINDOW_THREAD_ONLY("TMainForm");
    // Qt sets this attribute only after an explicit show or hide, so a widget that was never shown
    // is hidden but still counts as in sight.
    return isMinimized() || (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// Out of sight the meter's texts are not laid out and the painting's memory goes back to the
// system; back in sight the texts are brought up to date.
void TMainForm::SightChanged() {
    // Work is done only on a change of state, so repeated show or state events in the same state
    // do nothing.
    const bool wasOut = outOfSight_;
    outOfSight_ = OutOfSight();
    if (wasOut && !outOfSight_) {
        RestorePaintingMemory(this);
        commands_.meter.shownAgain.Run();
    }
    if (!wasOut && outOfSight_) ReleasePaintingMemory(this);
}

void TMainForm::showEvent(QShowEvent* event) {
    SightChanged();
    QMainWindow::showEvent(event);
}

void TMainForm::hideEvent(QHideEvent* event) {
    // The base handler runs first, so OutOfSight sees the state after the hide.
    QMainWindow::hideEvent(event);
    SightChanged();
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising and restoring arrive only as window-state changes, not as hide or show events.
    if (event->type() == QEvent::WindowStateChange) SightChanged();
}

}  // namespace kestrova
