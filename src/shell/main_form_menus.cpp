// The menus, the tool bar, the keys and the timers of the main window.
//
// Keys. Each key belongs to one action of the program: a second action with the same key would
// make the key ambiguous, and an ambiguous key does nothing (Qt reports "Ambiguous shortcut
// overload"). A menu item shows its key in its text but holds none:
//  - Ctrl+P, Ctrl+O, Ctrl+S, F1, Ctrl+Q and Ctrl+H belong to the items of the never-shown
//    menu HOTKeyPOPUP, added to the window with a window-wide scope: they act wherever the
//    focus is in the window, also while the menu bar has it after Alt, and also while the
//    "Помощь" item is hidden;
//  - Ins, Shift+Ins and Del belong to the items of TabList1, added to TimeList with a
//    widget scope: they act only while the rate list has the focus, and typed into an edit
//    field they edit the field.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

#include "gui/icons.h"
#include "shell/main_form.h"

namespace kestrova {

namespace {

using Command = TMainForm::Command;

template <class Set>
Command Op(Set* MainFormHandlers::*set, void (Set::*operation)()) {
    return TMainForm::Op(set, operation);
}

// An item of a menu that the user sees; `shown` is the key written beside its text (after a
// tab, where a menu puts a key), held by the action that owns it.
QAction* Item(QMenu* menu, const char* name, const char* text, std::optional<Glyph> glyph,
              const QKeySequence& shown, TMainForm* form, Command command) {
    QString caption = QString::fromUtf8(text);
    if (!shown.isEmpty()) caption += QLatin1Char('\t') + shown.toString(QKeySequence::PortableText);
    auto* action = new QAction(caption, menu);
    action->setObjectName(QString::fromLatin1(name));
    if (glyph) action->setIcon(GlyphIcon(*glyph, kMenuIconSize));
    menu->addAction(action);
    QObject::connect(action, &QAction::triggered, form,
                     [form, command = std::move(command)] { form->Run(command); });
    return action;
}

QMenu* Submenu(QMenuBar* bar, const char* name, const char* title) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* Popup(QWidget* owner, const char* name) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFixedHeight(22);
    bar->setNativeMenuBar(false);

    QMenu* file = Submenu(bar, "FileMenu", "Файл");
    Item(file, "openTab", "Открыть таблицу", Glyph::Open, QKeySequence(Qt::CTRL | Qt::Key_O), this,
         Op(&MainFormHandlers::rates, &RateHandlers::openTabClick));
    Item(file, "SaveTab", "Сохранить таблицу", Glyph::Save, QKeySequence(Qt::CTRL | Qt::Key_S),
         this, Op(&MainFormHandlers::rates, &RateHandlers::SaveTabClick));
    file->addSeparator();
    Item(file, "HistoryMenuItem", "История расходов…", Glyph::History, {}, this,
         Op(&MainFormHandlers::history, &HistoryHandlers::HistoryClick));
    Item(file, "ExportMenuItem", "Экспорт статистики", Glyph::Export, {}, this,
         Op(&MainFormHandlers::exportStats, &ExportHandlers::ExportRunClick));
    file->addSeparator();
    Item(file, "ExitMenuItem", "Выход", Glyph::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q), this,
         Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::ExitButtonClick));

    QMenu* edit = Submenu(bar, "EditMenu", "Правка");
    Item(edit, "AddMenuItem", "Добавить", Glyph::Add, QKeySequence(Qt::SHIFT | Qt::Key_Insert),
         this, Op(&MainFormHandlers::rates, &RateHandlers::add_tClick));
    Item(edit, "EditMenuItem", "Редактировать", Glyph::Edit, QKeySequence(Qt::Key_Insert), this,
         Op(&MainFormHandlers::rates, &RateHandlers::edit_tClick));
    Item(edit, "DeleteMenuItem", "Удалить", Glyph::Delete, QKeySequence(Qt::Key_Delete), this,
         Op(&MainFormHandlers::rates, &RateHandlers::Del_tClick));
    edit->addSeparator();
    Item(edit, "ClearMenuItem", "Очистить таблицу", Glyph::Clear, {}, this,
         Op(&MainFormHandlers::rates, &RateHandlers::clear_tClick));

    QMenu* settings = Submenu(bar, "SettingsMenu", "Настройки");
    Item(settings, "PrefMenuItem", "Основные настройки", Glyph::Options,
         QKeySequence(Qt::CTRL | Qt::Key_P), this,
         Op(&MainFormHandlers::options, &OptionsHandlers::PrefButClick));
    settings->addSeparator();
    Item(settings, "ResetMenuItem", "Сбросить статистику", Glyph::Reset, {}, this,
         Op(&MainFormHandlers::meter, &MeterHandlers::ResetStatsClick));

    QMenu* help = Submenu(bar, "HelpMenu", "Справка");
    n21_ = Item(help, "N21", "Помощь", Glyph::Help, QKeySequence(Qt::Key_F1), this,
                Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::N21Click));
    Item(help, "N23", "Зайти на сайт", Glyph::WebSite, {}, this,
         Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::N23Click));
    Item(help, "AboutMenuItem", "О программе", Glyph::About, {}, this,
         Op(&MainFormHandlers::about, &AboutHandlers::HelpButClick));
}

void TMainForm::BuildPopups() {
    tabList1_ = Popup(this, "TabList1");
    QAction* add =
        Item(tabList1_, "Add_t", "Добавить", Glyph::Add, QKeySequence(Qt::SHIFT | Qt::Key_Insert),
             this, Op(&MainFormHandlers::rates, &RateHandlers::add_tClick));
    QAction* change =
        Item(tabList1_, "edit_t", "Редактировать", Glyph::Edit, QKeySequence(Qt::Key_Insert), this,
             Op(&MainFormHandlers::rates, &RateHandlers::edit_tClick));
    QAction* remove =
        Item(tabList1_, "Del_t", "Удалить", Glyph::Delete, QKeySequence(Qt::Key_Delete), this,
             Op(&MainFormHandlers::rates, &RateHandlers::Del_tClick));
    tabList1_->addSeparator();
    Item(tabList1_, "Clear_t", "Очистить список", Glyph::Clear, {}, this,
         Op(&MainFormHandlers::rates, &RateHandlers::clear_tClick));
    tabList1_->addSeparator();
    Item(tabList1_, "TabListOpen", "Открыть таблицу", Glyph::Open,
         QKeySequence(Qt::CTRL | Qt::Key_O), this,
         Op(&MainFormHandlers::rates, &RateHandlers::openTabClick));
    Item(tabList1_, "TabListSave", "Сохранить таблицу", Glyph::Save,
         QKeySequence(Qt::CTRL | Qt::Key_S), this,
         Op(&MainFormHandlers::rates, &RateHandlers::SaveTabClick));
    // The rate list's own keys.
    const QKeySequence keys[] = {QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                                 QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_Delete)};
    int k = 0;
    for (QAction* action : {add, change, remove}) {
        action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
        action->setShortcut(keys[k++]);
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        timeList_->addAction(action);
    }
    connect(timeList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { tabList1_->popup(timeList_->viewport()->mapToGlobal(at)); });

    connectpopup_ = Popup(this, "connectpopup");
    Item(connectpopup_, "N24", "Настроить модем", Glyph::Modem, {}, this,
         Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::N24Click));
    Item(connectpopup_, "N25", "Отобразить сетевые подключения", Glyph::Network, {}, this,
         Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::N25Click));
    connect(connectionsListView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                connectpopup_->popup(connectionsListView_->viewport()->mapToGlobal(at));
            });

    trayPopUp_ = Popup(this, "TrayPopUp");
    Item(trayPopUp_, "Money", "Показать главное окно", Glyph::ShowWindow, {}, this,
         Op(&MainFormHandlers::tray, &TrayHandlers::MoneyClick));
    Item(trayPopUp_, "TrayPrefItem", "Настройки", Glyph::Options,
         QKeySequence(Qt::CTRL | Qt::Key_P), this,
         Op(&MainFormHandlers::options, &OptionsHandlers::PrefButClick));
    trayPopUp_->addSeparator();
    Item(trayPopUp_, "N33", "Плавающее окошко", Glyph::FloatingWindow, {}, this,
         Op(&MainFormHandlers::floatingWindow, &FloatingWindowHandlers::N33Click));
    Item(trayPopUp_, "TrayHistoryItem", "История расходов…", Glyph::History, {}, this,
         Op(&MainFormHandlers::history, &HistoryHandlers::HistoryClick));
    trayPopUp_->addSeparator();
    Item(trayPopUp_, "TrayExitItem", "Выход", Glyph::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q), this,
         Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::ExitButtonClick));
}

void TMainForm::BuildShortcuts() {
    hotKeyPopup_ = Popup(this, "HOTKeyPOPUP");
    struct Key {
        const char* name;
        const char* text;
        QKeySequence keys;
        Command command;
    };
    const Key keys[] = {
        {"HotPref", "Настройки", QKeySequence(Qt::CTRL | Qt::Key_P),
         Op(&MainFormHandlers::options, &OptionsHandlers::PrefButClick)},
        {"HotOpen", "Открыть таблицу", QKeySequence(Qt::CTRL | Qt::Key_O),
         Op(&MainFormHandlers::rates, &RateHandlers::openTabClick)},
        {"HotSave", "Сохранить таблицу", QKeySequence(Qt::CTRL | Qt::Key_S),
         Op(&MainFormHandlers::rates, &RateHandlers::SaveTabClick)},
        {"HotHelp", "Помощь", QKeySequence(Qt::Key_F1),
         Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::N21Click)},
        {"HotExit", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q),
         Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::ExitButtonClick)},
        {"HotHint", "Показать/спрятать подсказку", QKeySequence(Qt::CTRL | Qt::Key_H),
         Op(&MainFormHandlers::floatingWindow, &FloatingWindowHandlers::ToolButton1Click)},
    };
    for (const Key& key : keys) {
        QAction* action =
            Item(hotKeyPopup_, key.name, key.text, std::nullopt, {}, this, key.command);
        action->setShortcut(key.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void TMainForm::BuildToolBar() {
    auto* band = new QToolBar(this);
    band->setObjectName(QStringLiteral("ToolBar1"));
    band->setMovable(false);
    band->setFloatable(false);
    band->setContextMenuPolicy(Qt::PreventContextMenu);
    band->toggleViewAction()->setVisible(false);
    band->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
    addToolBar(Qt::TopToolBarArea, band);
    band->setFixedHeight(51);  // after docking, which resets the bar's size limits
    setContextMenuPolicy(Qt::NoContextMenu);

    struct Button {
        QToolButton** member;
        const char* name;
        Glyph glyph;
        Command command;
        const char* hint;  // the menu item's caption for the same command
    };
    const Button buttons[] = {
        {&prefBut_, "PrefBut", Glyph::Options,
         Op(&MainFormHandlers::options, &OptionsHandlers::PrefButClick), "Настройки"},
        {&toolButton1_, "ToolButton1", Glyph::FloatingWindow,
         Op(&MainFormHandlers::floatingWindow, &FloatingWindowHandlers::ToolButton1Click),
         "Показать/спрятать подсказку"},
        {&exportRun_, "ExportRun", Glyph::Export,
         Op(&MainFormHandlers::exportStats, &ExportHandlers::ExportRunClick), "Экспорт статистики"},
        {&helpBut_, "HelpBut", Glyph::About,
         Op(&MainFormHandlers::about, &AboutHandlers::HelpButClick), "О программе"},
        {&exitButton_, "ExitButton", Glyph::Exit,
         Op(&MainFormHandlers::shellCommands, &ShellCommandHandlers::ExitButtonClick), "Выход"},
    };
    bool first = true;
    for (const Button& b : buttons) {
        if (!first) band->addSeparator();
        first = false;
        // No caption: the picture, and its name on hover.
        auto* button = new QToolButton(band);
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFixedSize(49, 42);
        button->setIcon(GlyphIcon(b.glyph, kToolBarIconSize));
        button->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        band->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, command = b.command] { Run(command); });
        *b.member = button;
    }
}

void TMainForm::BuildTimers() {
    auto make = [this](const char* name, int interval, bool singleShot, Command command) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        timer->setSingleShot(singleShot);
        connect(timer, &QTimer::timeout, this,
                [this, command = std::move(command)] { Run(command); });
        return timer;
    };
    timer_ = make("Timer", 1000, false, Op(&MainFormHandlers::meter, &MeterHandlers::TimerTimer));
    // Every lost tick is a lost second of metered time.
    timer_->setTimerType(Qt::PreciseTimer);
    minusTrafic_ = make("MinusTrafic", 1000, false,
                        Op(&MainFormHandlers::meter, &MeterHandlers::MinusTraficTimer));
    timerMinimize_ = make("TimerMinimize", 300, false,
                          Op(&MainFormHandlers::meter, &MeterHandlers::TimerMinimizeTimer));
    autoUpdate_ = make("AutoUpdate", 1000, false,
                       Op(&MainFormHandlers::dialUp, &DialUpHandlers::AutoUpdateTimer));
    // Started with Timer and as precise: due with it, it runs in the same wake-up and reuses
    // the tick's snapshot of the links.
    autoUpdate_->setTimerType(Qt::PreciseTimer);
    hint1_ = make("Hint1", 1200, true, Op(&MainFormHandlers::tray, &TrayHandlers::Hint1Timer));
    refresh_ = make("Refresh", 750, false,
                    Op(&MainFormHandlers::floatingWindow, &FloatingWindowHandlers::RefreshTimer));
    pingtimer_ =
        make("pingtimer", 1000, false, Op(&MainFormHandlers::ping, &PingHandlers::pingtimerTimer));
    sizekntr_ =
        make("sizekntr", 1000, false, Op(&MainFormHandlers::meter, &MeterHandlers::sizekntrTimer));
    onrunminim_ =
        make("onrunminim", 280, true, Op(&MainFormHandlers::tray, &TrayHandlers::onrunminimTimer));

    for (QTimer* running : {timer_, minusTrafic_, timerMinimize_, autoUpdate_}) running->start();
}

}  // namespace kestrova
