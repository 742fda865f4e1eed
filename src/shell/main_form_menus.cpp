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
#include <QCoreApplication>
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

// An item of a menu that the user sees; `shown` is the key written beside its text (after a
// tab, where a menu puts a key), held by the action that owns it.
QAction* Item(QMenu* menu, const char* name, const char* text, std::optional<Glyph> glyph,
              const QKeySequence& shown, Command& command) {
    QString caption = QCoreApplication::translate("MainWindow", text);
    if (!shown.isEmpty()) caption += QLatin1Char('\t') + shown.toString(QKeySequence::PortableText);
    auto* action = new QAction(caption, menu);
    action->setObjectName(QString::fromLatin1(name));
    if (glyph) action->setIcon(GlyphIcon(*glyph, kMenuIconSize));
    menu->addAction(action);
    command.RunFrom(action);
    return action;
}

QMenu* Submenu(QMenuBar* bar, const char* name, const char* title) {
    QMenu* menu = bar->addMenu(QCoreApplication::translate("MainWindow", title));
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

    QMenu* file = Submenu(bar, "FileMenu", QT_TRANSLATE_NOOP("MainWindow", "Файл"));
    Item(file, "openTab", QT_TRANSLATE_NOOP("MainWindow", "Открыть таблицу"), Glyph::Open,
         QKeySequence(Qt::CTRL | Qt::Key_O), commands_.rates.open);
    Item(file, "SaveTab", QT_TRANSLATE_NOOP("MainWindow", "Сохранить таблицу"), Glyph::Save,
         QKeySequence(Qt::CTRL | Qt::Key_S), commands_.rates.save);
    file->addSeparator();
    Item(file, "HistoryMenuItem", QT_TRANSLATE_NOOP("MainWindow", "История расходов…"),
         Glyph::History, {}, commands_.history.history);
    Item(file, "ExportMenuItem", QT_TRANSLATE_NOOP("MainWindow", "Экспорт статистики"),
         Glyph::Export, {}, commands_.exportStats.exportStats);
    file->addSeparator();
    Item(file, "ExitMenuItem", QT_TRANSLATE_NOOP("MainWindow", "Выход"), Glyph::Exit,
         QKeySequence(Qt::CTRL | Qt::Key_Q), commands_.shell.exit);

    QMenu* edit = Submenu(bar, "EditMenu", QT_TRANSLATE_NOOP("MainWindow", "Правка"));
    Item(edit, "AddMenuItem", QT_TRANSLATE_NOOP("MainWindow", "Добавить"), Glyph::Add,
         QKeySequence(Qt::SHIFT | Qt::Key_Insert), commands_.rates.add);
    Item(edit, "EditMenuItem", QT_TRANSLATE_NOOP("MainWindow", "Редактировать"), Glyph::Edit,
         QKeySequence(Qt::Key_Insert), commands_.rates.edit);
    Item(edit, "DeleteMenuItem", QT_TRANSLATE_NOOP("MainWindow", "Удалить"), Glyph::Delete,
         QKeySequence(Qt::Key_Delete), commands_.rates.remove);
    edit->addSeparator();
    Item(edit, "ClearMenuItem", QT_TRANSLATE_NOOP("MainWindow", "Очистить таблицу"), Glyph::Clear,
         {}, commands_.rates.clear);

    QMenu* settings = Submenu(bar, "SettingsMenu", QT_TRANSLATE_NOOP("MainWindow", "Настройки"));
    Item(settings, "PrefMenuItem", QT_TRANSLATE_NOOP("MainWindow", "Основные настройки"),
         Glyph::Options, QKeySequence(Qt::CTRL | Qt::Key_P), commands_.options.open);
    settings->addSeparator();
    Item(settings, "ResetMenuItem", QT_TRANSLATE_NOOP("MainWindow", "Сбросить статистику"),
         Glyph::Reset, {}, commands_.meter.resetStats);

    QMenu* help = Submenu(bar, "HelpMenu", QT_TRANSLATE_NOOP("MainWindow", "Справка"));
    n21_ = Item(help, "N21", QT_TRANSLATE_NOOP("MainWindow", "Помощь"), Glyph::Help,
                QKeySequence(Qt::Key_F1), commands_.shell.help);
    Item(help, "N23", QT_TRANSLATE_NOOP("MainWindow", "Зайти на сайт"), Glyph::WebSite, {},
         commands_.shell.webSite);
    Item(help, "AboutMenuItem", QT_TRANSLATE_NOOP("MainWindow", "О программе"), Glyph::About, {},
         commands_.about.about);
}

void TMainForm::BuildPopups() {
    tabList1_ = Popup(this, "TabList1");
    QAction* add = Item(tabList1_, "Add_t", QT_TRANSLATE_NOOP("MainWindow", "Добавить"), Glyph::Add,
                        QKeySequence(Qt::SHIFT | Qt::Key_Insert), commands_.rates.add);
    QAction* change = Item(tabList1_, "edit_t", QT_TRANSLATE_NOOP("MainWindow", "Редактировать"),
                           Glyph::Edit, QKeySequence(Qt::Key_Insert), commands_.rates.edit);
    QAction* remove = Item(tabList1_, "Del_t", QT_TRANSLATE_NOOP("MainWindow", "Удалить"),
                           Glyph::Delete, QKeySequence(Qt::Key_Delete), commands_.rates.remove);
    tabList1_->addSeparator();
    Item(tabList1_, "Clear_t", QT_TRANSLATE_NOOP("MainWindow", "Очистить список"), Glyph::Clear, {},
         commands_.rates.clear);
    tabList1_->addSeparator();
    Item(tabList1_, "TabListOpen", QT_TRANSLATE_NOOP("MainWindow", "Открыть таблицу"), Glyph::Open,
         QKeySequence(Qt::CTRL | Qt::Key_O), commands_.rates.open);
    Item(tabList1_, "TabListSave", QT_TRANSLATE_NOOP("MainWindow", "Сохранить таблицу"),
         Glyph::Save, QKeySequence(Qt::CTRL | Qt::Key_S), commands_.rates.save);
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
    connect(timeList_, &QWidget::customContextMenuRequested,
            [this](const QPoint& at) { tabList1_->popup(timeList_->viewport()->mapToGlobal(at)); });

    connectpopup_ = Popup(this, "connectpopup");
    Item(connectpopup_, "N24", QT_TRANSLATE_NOOP("MainWindow", "Настроить модем"), Glyph::Modem, {},
         commands_.shell.modemSettings);
    Item(connectpopup_, "N25", QT_TRANSLATE_NOOP("MainWindow", "Отобразить сетевые подключения"),
         Glyph::Network, {}, commands_.shell.networkConnections);
    connect(connectionsListView_, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
        connectpopup_->popup(connectionsListView_->viewport()->mapToGlobal(at));
    });

    trayPopUp_ = Popup(this, "TrayPopUp");
    Item(trayPopUp_, "Money", QT_TRANSLATE_NOOP("MainWindow", "Показать главное окно"),
         Glyph::ShowWindow, {}, commands_.tray.showWindow);
    Item(trayPopUp_, "TrayPrefItem", QT_TRANSLATE_NOOP("MainWindow", "Настройки"), Glyph::Options,
         QKeySequence(Qt::CTRL | Qt::Key_P), commands_.options.open);
    trayPopUp_->addSeparator();
    Item(trayPopUp_, "N33", QT_TRANSLATE_NOOP("MainWindow", "Плавающее окошко"),
         Glyph::FloatingWindow, {}, commands_.floatingWindow.toggleFromTray);
    Item(trayPopUp_, "TrayHistoryItem", QT_TRANSLATE_NOOP("MainWindow", "История расходов…"),
         Glyph::History, {}, commands_.history.history);
    trayPopUp_->addSeparator();
    Item(trayPopUp_, "TrayExitItem", QT_TRANSLATE_NOOP("MainWindow", "Выход"), Glyph::Exit,
         QKeySequence(Qt::CTRL | Qt::Key_Q), commands_.shell.exit);
}

void TMainForm::BuildShortcuts() {
    hotKeyPopup_ = Popup(this, "HOTKeyPOPUP");
    struct Key {
        const char* name;
        const char* text;
        QKeySequence keys;
        Command& command;
    };
    const Key keys[] = {
        {"HotPref", QT_TRANSLATE_NOOP("MainWindow", "Настройки"),
         QKeySequence(Qt::CTRL | Qt::Key_P), commands_.options.open},
        {"HotOpen", QT_TRANSLATE_NOOP("MainWindow", "Открыть таблицу"),
         QKeySequence(Qt::CTRL | Qt::Key_O), commands_.rates.open},
        {"HotSave", QT_TRANSLATE_NOOP("MainWindow", "Сохранить таблицу"),
         QKeySequence(Qt::CTRL | Qt::Key_S), commands_.rates.save},
        {"HotHelp", QT_TRANSLATE_NOOP("MainWindow", "Помощь"), QKeySequence(Qt::Key_F1),
         commands_.shell.help},
        {"HotExit", QT_TRANSLATE_NOOP("MainWindow", "Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         commands_.shell.exit},
        {"HotHint", QT_TRANSLATE_NOOP("MainWindow", "Показать/спрятать подсказку"),
         QKeySequence(Qt::CTRL | Qt::Key_H), commands_.floatingWindow.toggle},
    };
    for (const Key& key : keys) {
        QAction* action = Item(hotKeyPopup_, key.name, key.text, std::nullopt, {}, key.command);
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
        Command& command;
        const char* hint;  // the menu item's caption for the same command
    };
    const Button buttons[] = {
        {&prefBut_, "PrefBut", Glyph::Options, commands_.options.open,
         QT_TRANSLATE_NOOP("MainWindow", "Настройки")},
        {&toolButton1_, "ToolButton1", Glyph::FloatingWindow, commands_.floatingWindow.toggle,
         QT_TRANSLATE_NOOP("MainWindow", "Показать/спрятать подсказку")},
        {&exportRun_, "ExportRun", Glyph::Export, commands_.exportStats.exportStats,
         QT_TRANSLATE_NOOP("MainWindow", "Экспорт статистики")},
        {&helpBut_, "HelpBut", Glyph::About, commands_.about.about,
         QT_TRANSLATE_NOOP("MainWindow", "О программе")},
        {&exitButton_, "ExitButton", Glyph::Exit, commands_.shell.exit,
         QT_TRANSLATE_NOOP("MainWindow", "Выход")},
    };
    bool first = true;
    for (const Button& b : buttons) {
        if (!first) band->addSeparator();
        first = false;
        // No caption: the picture, and its name on hover.
        auto* button = new QToolButton(band);
        button->setToolTip(QCoreApplication::translate("MainWindow", b.hint));
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFixedSize(49, 42);
        button->setIcon(GlyphIcon(b.glyph, kToolBarIconSize));
        button->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        band->addWidget(button);
        b.command.RunFrom(button);
        *b.member = button;
    }
}

void TMainForm::BuildTimers() {
    auto make = [this](const char* name, int interval, bool singleShot, Command& command) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        timer->setSingleShot(singleShot);
        command.RunFrom(timer);
        return timer;
    };
    timer_ = make("Timer", 1000, false, commands_.meter.tick);
    // Every lost tick is a lost second of metered time.
    timer_->setTimerType(Qt::PreciseTimer);
    minusTrafic_ = make("MinusTrafic", 1000, false, commands_.meter.trafficFreeze);
    timerMinimize_ = make("TimerMinimize", 300, false, commands_.meter.monthChange);
    autoUpdate_ = make("AutoUpdate", 1000, false, commands_.dialUp.refresh);
    // As precise as Timer, so that where both run on this thread it shares the tick's wake-up
    // and snapshot of the links; it runs only while the list is in sight.
    autoUpdate_->setTimerType(Qt::PreciseTimer);
    hint1_ = make("Hint1", 1200, true, commands_.tray.hintDue);
    refresh_ = make("Refresh", 750, false, commands_.floatingWindow.refresh);
    pingtimer_ = make("pingtimer", 1000, false, commands_.ping.probe);
    sizekntr_ = make("sizekntr", 1000, false, commands_.meter.logSizeControl);
    onrunminim_ = make("onrunminim", 280, true, commands_.tray.hideAtStart);

    for (QTimer* running : {timer_, minusTrafic_, timerMinimize_, autoUpdate_}) running->start();
}

}  // namespace kestrova
