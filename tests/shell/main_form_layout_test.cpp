// The names, texts, places and timers of the main window that other parts rely on.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "base/product.h"
#include "base/program_flags.h"
#include "gui/currency_edit.h"
#include "shell/main_form.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

// Every expected text in this file goes through this helper, so the Cyrillic literals must stay
// UTF-8 encoded in the source.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Each test gets a freshly built and shown TMainForm, so no test sees another test's changes to
// widgets, menus or timers.
class MainFormLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // This runs before the form is constructed because Qt needs an application object before
        // any widget is made.
        testing::GuiApp();
        form = std::make_unique<TMainForm>(dialogs, flags);
        // Showing the form makes its layouts run. Without it, the geometry checks would see
        // unlaid-out sizes and isVisible would be false for every child.
        form->show();
    }

    // Where `w` lies in the window's client area.
    QRect InWindow(const QWidget* w) const {
        // mapTo carries the widget's origin up through its parents into form coordinates, and the
        // size is the widget's own. For example, the tool bar sits under the 22-pixel menu bar, so
        // its rectangle starts at y 22.
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    }

    // dialogs and flags are declared before form, so they are constructed before it and destroyed
    // after it, outliving the form that is given them.
    ScriptedDialogs dialogs;

    ProgramFlags flags;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormLayout, WindowIsFixedWithItsCaption) {
    // The caption at start is the bare product name and version. The " *" marker for a modified
    // rate table must not be there yet.
    EXPECT_EQ(form->windowTitle(), U(("Kestrova v" + std::string(product::kVersion)).c_str()));
    EXPECT_EQ(form->size(), QSize(528, 367));
    // Equal minimum and maximum sizes pin the window at 528 by 367, so the user cannot resize it.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags windowFlags = form->windowFlags();
    // With the size fixed, the maximize button is dropped, while minimize, close and the system
    // menu stay.
    EXPECT_FALSE(windowFlags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(windowFlags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(windowFlags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(windowFlags.testFlag(Qt::WindowSystemMenuHint));
}

// The rectangles stack without overlap. The menu covers 0 to 22, the tool bar 22 to 73 and the tab
// widget 80 to 337. The status bar covers 342 to 367, ending at the window height. The button
// column starts at x 448, just right of the tab widget's 8 + 436.
TEST_F(MainFormLayout, BandsAndAreasLieWhereTheLayoutPutsThem) {
    EXPECT_EQ(InWindow(form->MainMenu1()), QRect(0, 0, 528, 22));
    auto* band = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(InWindow(band), QRect(0, 22, 528, 51));
    EXPECT_EQ(InWindow(form->Tabliti()), QRect(8, 80, 436, 257));
    EXPECT_EQ(form->Tabliti()->tabBar()->height(), 20);
    auto* column = form->findChild<QWidget*>(QStringLiteral("ButtonColumn"));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(InWindow(column), QRect(448, 80, 73, 257));
    EXPECT_EQ(form->ResetStat()->geometry().size(), QSize(57, 40));
    // geometry() and y() are in the parent's coordinates, not the window's, unlike the InWindow
    // checks above.
    EXPECT_EQ(form->ResetStat()->y(), 24);
    // Pause and Run share one slot in the column. Only one of them is visible at a time, so they
    // never overlap on screen.
    EXPECT_EQ(form->PauseBut()->geometry(), form->RunBut()->geometry());
    EXPECT_EQ(form->PauseBut()->geometry().size(), QSize(57, 40));
    // 80 leaves a 16-pixel gap below ResetStat, which runs from 24 to 64.
    EXPECT_EQ(form->PauseBut()->y(), 80);
    QStatusBar* bar = form->statusBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("StatusBar"));
    EXPECT_EQ(InWindow(bar), QRect(0, 342, 528, 25));
    // The status text lives inside the status bar, not beside it.
    EXPECT_EQ(form->StPanel()->parentWidget(), bar);
}

TEST_F(MainFormLayout, ToolBarHasFivePlainIconButtons) {
    const QToolButton* buttons[] = {form->PrefBut(), form->ToolButton1(), form->ExportRun(),
                                    form->HelpBut(), form->ExitButton()};
    // These object names are what findChild lookups elsewhere depend on, so renaming a button
    // breaks them.
    const char* names[] = {"PrefBut", "ToolButton1", "ExportRun", "HelpBut", "ExitButton"};
    // Each unlabelled button tells its name on hover: its menu item's caption.
    const char* hints[] = {"Настройки", "Показать/спрятать подсказку", "Экспорт статистики",
                           "О программе", "Выход"};
    // Starting at -1 lets the first button pass even at x 0.
    int previousRight = -1;
    for (int i = 0; i < 5; ++i) {
        const QToolButton* b = buttons[i];
        EXPECT_EQ(b->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(b->size(), QSize(49, 42)) << names[i];
        EXPECT_TRUE(b->text().isEmpty()) << names[i];
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(hints[i])) << names[i];
        EXPECT_EQ(b->iconSize(), QSize(30, 30));
        EXPECT_FALSE(b->icon().isNull());
        // x must exceed the previous x + width, which is one past its last pixel. For example, a
        // button at 0 with width 49 forces the next one to start at 50 or later, so neighbours
        // cannot touch.
        EXPECT_GT(b->x(), previousRight) << "left to right";
        previousRight = b->x() + b->width();
    }
    auto* band = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    int separators = 0;
    // This counts separator actions in the band: four are expected alongside the five buttons.
    for (QAction* a : band->actions()) separators += a->isSeparator() ? 1 : 0;
    EXPECT_EQ(separators, 4);
}

TEST_F(MainFormLayout, PagesHaveTheirCaptionsInOrder) {
    const char* captions[] = {"Расценки", "Kestrova Время", "Kestrova трафик", "Соединения",
                              "Пинг"};
    // The count is asserted first so that tabText below never reads past the last page.
    ASSERT_EQ(form->Tabliti()->count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form->Tabliti()->tabText(i), U(captions[i]));
    // The first page is the current one when the window opens.
    EXPECT_EQ(form->Tabliti()->currentIndex(), 0);
}

// These are shared checks for the two read-only lists. A failed ASSERT_EQ here returns only from
// this helper, and the calling test goes on.
void ExpectColumns(const QTreeWidget* list, const std::vector<std::pair<const char*, int>>& cols) {
    // The column count is checked first so that cols[i] below stays in range.
    ASSERT_EQ(list->columnCount(), static_cast<int>(cols.size()));
    for (int i = 0; i < list->columnCount(); ++i) {
        EXPECT_EQ(list->headerItem()->text(i), U(cols[i].first));
        // The section size is each column's width in pixels. The column caption is streamed so a
        // failure names it.
        EXPECT_EQ(list->header()->sectionSize(i), cols[i].second) << cols[i].first;
    }
    // Whole rows are picked one at a time and cannot be edited in place. The rows are neither
    // sorted nor given expand markers.
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_FALSE(list->rootIsDecorated());
}

TEST_F(MainFormLayout, ListsHaveTheirColumns) {
    EXPECT_EQ(form->TimeList()->objectName(), QStringLiteral("TimeList"));
    ExpectColumns(form->TimeList(), {{"№", 30},
                                     {"Время начала", 90},
                                     {"Время окончания", 108},
                                     {"Стоимость", 83},
                                     {"День недели", 104}});
    // parentWidget equality requires TimeList to be a direct child of page 0, not just somewhere
    // beneath it.
    EXPECT_EQ(form->TimeList()->parentWidget(), form->Tabliti()->widget(0));
    ExpectColumns(form->ConnectionsListView(),
                  {{"Имя", 120}, {"Устройство", 121}, {"Статус", 103}});
    // Only the connection list turns off clickable headers. The rate list's headers are not
    // checked for this.
    EXPECT_FALSE(form->ConnectionsListView()->header()->sectionsClickable());
    // The connection list is a direct child of page 3.
    EXPECT_EQ(form->ConnectionsListView()->parentWidget(), form->Tabliti()->widget(3));
}

TEST_F(MainFormLayout, FieldsHaveTheirNamesAndInitialTexts) {
    struct Field {
        const char* name;
        const char* text;
        // This is the index of the page within Tabliti that must contain the field.
        int page;
    };
    const Field fields[] = {
        {"TimeToday", "00:00:00", 1}, {"SesionTime", "00:00:00", 1}, {"IP", "0.0.0.0", 2},
        {"conSpeed", "0 Байт/с", 2},  {"InTraf", "0 Байт", 2},       {"OutTraf", "0 Байт", 2},
        {"TotalIn", "0 Байт", 2},     {"TotalOut", "0 Байт", 2},     {"Host", "localhost", 4},
    };
    for (const Field& f : fields) {
        // findChild searches the whole widget tree by object name, so each name must be unique
        // enough to find this field.
        auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(f.name));
        ASSERT_NE(edit, nullptr) << f.name;
        EXPECT_EQ(edit->text(), U(f.text)) << f.name;
        // isAncestorOf accepts the field at any depth under the page, for example inside a group
        // box.
        EXPECT_TRUE(form->Tabliti()->widget(f.page)->isAncestorOf(edit)) << f.name;
    }
    // The four money fields start read-only with the pattern ",0.##" and show no money text while
    // their value is zero.
    for (const char* name : {"CostMoney", "SesionCost", "TraficCost", "TraficCostSeans"}) {
        auto* money = form->findChild<CurrencyEdit*>(QString::fromLatin1(name));
        ASSERT_NE(money, nullptr) << name;
        EXPECT_TRUE(money->isReadOnly());
        EXPECT_EQ(money->DisplayPattern(), QStringLiteral(",0.##"));
        EXPECT_EQ(money->MoneyText(), QString()) << "empty for zero";
    }
    // Edenitsa is the currency unit the form starts with. SetCostFormat can change it later.
    EXPECT_EQ(form->Edenitsa(), U("р."));
    // Pixel sizes are checked, not point sizes, so the font stays the same height whatever the
    // screen's DPI.
    EXPECT_EQ(form->TimeToday()->font().pixelSize(), 12);
    EXPECT_TRUE(form->TimeToday()->font().bold());
    EXPECT_EQ(form->SesionTime()->font().pixelSize(), 12);
    EXPECT_EQ(form->IP()->font().pixelSize(), 14);
    EXPECT_EQ(form->IP()->font().family(), QStringLiteral("Arial"));
}

TEST_F(MainFormLayout, MeterGroupsAreDisabledDisplaysWithTheirLabels) {
    const std::pair<const char*, int> groups[] = {
        {"Время и стоимость", 1}, {"Последний сеанс", 2}, {"Общая статистика", 2}};
    for (const auto& [title, page] : groups) {
        QGroupBox* found = nullptr;
        // The last box with a matching title wins. found stays null if no box on that page has the
        // title.
        for (QGroupBox* g : form->Tabliti()->widget(page)->findChildren<QGroupBox*>())
            if (g->title() == U(title)) found = g;
        ASSERT_NE(found, nullptr) << title;
        // Disabling a group disables every field in it, so these displays can be neither edited
        // nor focused.
        EXPECT_FALSE(found->isEnabled()) << title;
    }
    // The labels that the cost pair switches.
    const std::pair<QLabel*, const char*> labels[] = {{form->Label3(), "Стоимость:"},
                                                      {form->Label4(), "Стоимость сеанса:"},
                                                      {form->Label5(), "Стоимость:"},
                                                      {form->Label6(), "Стоимость сеанса:"}};
    for (const auto& [label, text] : labels) EXPECT_EQ(label->text(), U(text));
    EXPECT_EQ(form->Label3()->objectName(), QStringLiteral("Label3"));
    EXPECT_EQ(form->Label6()->objectName(), QStringLiteral("Label6"));
    // Every other label text of the two pages.
    QStringList texts;
    // All label texts of pages 1 and 2 are collected, so the check below ignores order and any
    // extra labels.
    for (int page : {1, 2})
        for (QLabel* l : form->Tabliti()->widget(page)->findChildren<QLabel*>()) texts << l->text();
    for (const char* text :
         {"Общее время:", "Последний сеанс:", "IP адрес:", "Скорость:", "Принято:", "Отправлено:"})
        EXPECT_TRUE(texts.contains(U(text))) << text;
    // Per minute as built.
    EXPECT_FALSE(form->CostMoney()->isHidden());
    EXPECT_TRUE(form->TraficCost()->isHidden());
}

TEST_F(MainFormLayout, ConnectionAndPingPagesHaveTheirControls) {
    EXPECT_EQ(form->disconect()->text(), U("Разовать"));
    EXPECT_EQ(form->disconect()->size(), QSize(73, 25));
    // The disconnect button starts disabled.
    EXPECT_FALSE(form->disconect()->isEnabled());
    EXPECT_EQ(form->disconect()->parentWidget()->width(), 87);

    EXPECT_EQ(form->Button1()->text(), U("Проверить"));
    // Button2 is both hidden and disabled at start.
    EXPECT_TRUE(form->Button2()->isHidden());
    EXPECT_FALSE(form->Button2()->isEnabled());
    EXPECT_TRUE(form->Memo1()->isReadOnly());
    EXPECT_EQ(form->Memo1()->size(), QSize(417, 137));
    // The ping output keeps its vertical scroll bar even while empty.
    EXPECT_EQ(form->Memo1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QStringList texts;
    // Labels are gathered from the whole ping page, so the caption may sit at any depth there.
    for (QLabel* l : form->Tabliti()->widget(4)->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(U("Адрес сайта/IP:")));
}

TEST_F(MainFormLayout, ButtonColumnShowsPauseAsBuilt) {
    // The form is shown in SetUp, so isVisible here reflects the buttons' own state: Pause is
    // shown and Run is hidden.
    EXPECT_FALSE(form->RunBut()->isVisible());
    EXPECT_TRUE(form->PauseBut()->isVisible());
    EXPECT_EQ(form->PauseBut()->toolTip(), U("Пауза"));
    EXPECT_EQ(form->RunBut()->toolTip(), U("Запустить"));
    EXPECT_EQ(form->ResetStat()->toolTip(), U("Сбросить статистику"));
}

// Item texts of a menu, "-" for a separator, with the key shown beside each.
QStringList Items(const QMenu* menu) {
    // Actions are read in menu order, so the resulting list is compared position by position.
    QStringList items;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            // A separator becomes "-" so the lists below can mark where the groups break.
            items << QStringLiteral("-");
            continue;
        }
        // A key is shown after a tab in the text, or held by the item itself.
        QString item = a->text().replace(QLatin1Char('\t'), QStringLiteral(" | "));
        // A real shortcut is appended the same way, so "Открыть таблицу" with Ctrl+O becomes
        // "Открыть таблицу | Ctrl+O". PortableText keeps the key name the same whatever the
        // platform or locale.
        if (!a->shortcut().isEmpty())
            item += QStringLiteral(" | ") + a->shortcut().toString(QKeySequence::PortableText);
        items << item;
    }
    return items;
}

TEST_F(MainFormLayout, MainMenuHasItsItemsAndShownKeys) {
    // Each top-level action of the menu bar carries its drop-down menu through menu().
    const QList<QAction*> menus = form->MainMenu1()->actions();
    ASSERT_EQ(menus.size(), 4);
    const char* titles[] = {"Файл", "Правка", "Настройки", "Справка"};
    const QStringList expected[] = {
        {U("Открыть таблицу | Ctrl+O"), U("Сохранить таблицу | Ctrl+S"), "-",
         U("История расходов…"), U("Экспорт статистики"), "-", U("Выход | Ctrl+Q")},
        {U("Добавить | Shift+Ins"), U("Редактировать | Ins"), U("Удалить | Del"), "-",
         U("Очистить таблицу")},
        {U("Основные настройки | Ctrl+P"), "-", U("Сбросить статистику")},
        {U("Помощь | F1"), U("Зайти на сайт"), U("О программе")},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menus[i]->text(), U(titles[i]));
        // A top-level entry without a submenu stops the test before Items would get null.
        ASSERT_NE(menus[i]->menu(), nullptr);
        EXPECT_EQ(Items(menus[i]->menu()), expected[i]) << titles[i];
    }
    EXPECT_EQ(form->N21()->objectName(), QStringLiteral("N21"));
    // Through its tab, this item turns into "Помощь | F1" in the expected Справка list, even
    // though it holds no shortcut of its own.
    EXPECT_EQ(form->N21()->text(), U("Помощь\tF1"));  // the key shown, held by HotHelp
}

TEST_F(MainFormLayout, PopupMenusHaveTheirItems) {
    EXPECT_EQ(form->TabList1()->objectName(), QStringLiteral("TabList1"));
    EXPECT_EQ(Items(form->TabList1()),
              (QStringList{U("Добавить | Shift+Ins"), U("Редактировать | Ins"), U("Удалить | Del"),
                           "-", U("Очистить список"), "-", U("Открыть таблицу | Ctrl+O"),
                           U("Сохранить таблицу | Ctrl+S")}));
    EXPECT_EQ(Items(form->connectpopup()),
              (QStringList{U("Настроить модем"), U("Отобразить сетевые подключения")}));
    EXPECT_EQ(
        Items(form->TrayPopUp()),
        (QStringList{U("Показать главное окно"), U("Настройки | Ctrl+P"), "-",
                     U("Плавающее окошко"), U("История расходов…"), "-", U("Выход | Ctrl+Q")}));
    EXPECT_EQ(Items(form->HOTKeyPOPUP()),
              (QStringList{U("Настройки | Ctrl+P"), U("Открыть таблицу | Ctrl+O"),
                           U("Сохранить таблицу | Ctrl+S"), U("Помощь | F1"), U("Выход | Ctrl+Q"),
                           U("Показать/спрятать подсказку | Ctrl+H")}));
    // findChild searches the popup's object tree, so these actions must be owned by TabList1
    // itself.
    for (const char* name : {"Add_t", "edit_t", "Del_t", "Clear_t"})
        EXPECT_NE(form->TabList1()->findChild<QAction*>(QString::fromLatin1(name)), nullptr)
            << name;
}

TEST_F(MainFormLayout, TimersHaveTheirIntervalsAndStartState) {
    struct Expected {
        QTimer* timer;
        const char* name;
        int interval;
        bool running;
        // Only Hint1 and onrunminim fire once. All the others repeat at their interval.
        bool singleShot;
    };
    // Timer, MinusTrafic, TimerMinimize and AutoUpdate are already running when construction ends,
    // while the other five wait to be started.
    const Expected timers[] = {
        {form->Timer(), "Timer", 1000, true, false},
        {form->MinusTrafic(), "MinusTrafic", 1000, true, false},
        {form->TimerMinimize(), "TimerMinimize", 300, true, false},
        {form->AutoUpdate(), "AutoUpdate", 1000, true, false},
        {form->Hint1(), "Hint1", 1200, false, true},
        {form->Refresh(), "Refresh", 750, false, false},
        {form->pingtimer(), "pingtimer", 1000, false, false},
        {form->sizekntr(), "sizekntr", 1000, false, false},
        {form->onrunminim(), "onrunminim", 280, false, true},
    };
    for (const Expected& t : timers) {
        EXPECT_EQ(t.timer->objectName(), QString::fromLatin1(t.name));
        EXPECT_EQ(t.timer->interval(), t.interval) << t.name;
        EXPECT_EQ(t.timer->isActive(), t.running) << t.name;
        EXPECT_EQ(t.timer->isSingleShot(), t.singleShot) << t.name;
    }
    // Only the main one-second Timer asks for a precise timer type. The other timers are not
    // checked for it.
    EXPECT_EQ(form->Timer()->timerType(), Qt::PreciseTimer);
}

}  // namespace
}  // namespace kestrova
