// The five pages of Tabliti, the button column and the status bar.
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/currency_edit.h"
#include "gui/icons.h"
#include "shell/main_form.h"

namespace kestrova {

namespace {

// The menu bar (22) and the tool bar band (51) lie above the central area.
constexpr int kMenuBarHeight = 22;
constexpr int kToolBandHeight = 51;
// kCentralTop is 22 + 51 = 73, the window's y where the central widget begins. Geometry given in
// window coordinates subtracts it to get coordinates inside the central widget.
constexpr int kCentralTop = kMenuBarHeight + kToolBandHeight;

// Sets the object name from Latin-1 text and returns the same pointer with its own type W, so a
// widget can be created, named and stored in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Translates at run time in the "MainWindow" context. Callers pass literals marked with
// QT_TRANSLATE_NOOP, which only marks them for extraction, so the translation itself happens here.
// Without a name the label keeps an empty object name.
QLabel* Caption(const char* text, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(QCoreApplication::translate("MainWindow", text), parent);
    if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A display field: the groups that hold them are disabled, so the user cannot edit them.
QLineEdit* Display(const char* name, const char* initial, QWidget* parent) {
    // The initial text also goes through translate, so unit-bearing placeholders such as "0 Байт"
    // follow the interface language. Texts like "00:00:00" with no translation come back
    // unchanged.
    auto* field =
        Named(new QLineEdit(QCoreApplication::translate("MainWindow", initial), parent), name);
    // Read-only as well, so the field stays uneditable even if its group is enabled.
    field->setReadOnly(true);
    return field;
}

CurrencyEdit* Money(const char* name, QWidget* parent) {
    // Only names the edit; its value and format are set elsewhere.
    return Named(new CurrencyEdit(parent), name);
}

QFont Arial12(bool bold) {
    QFont font(QStringLiteral("Arial"));
    // Pixel size rather than point size, so the text is 12 px high whatever the screen's DPI.
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// A report list: whole rows, one selected at most, no editing, no sorting.
QTreeWidget* ReportList(const char* name, const QStringList& headers,
                        std::initializer_list<int> widths, QWidget* parent) {
    auto* list = Named(new QTreeWidget(parent), name);
    // The column count comes from the headers, so the two lists passed in must have the same
    // length and order.
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    // A right click emits customContextMenuRequested instead of opening a built-in menu.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* header = list->header();
    // No stretching of the last section, so the given widths hold exactly. For the rates list they
    // are 30 + 90 + 108 + 83 + 104 = 415 px, inside the 436 px tab.
    header->setStretchLastSection(false);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    // The column widths are fixed; at 12 px the longest caption ("Время окончания") fits.
    header->setFont(Arial12(false));
    int column = 0;
    // Widths pair with sections by position; with fewer widths than headers the later columns keep
    // their default width.
    for (int width : widths) header->resizeSection(column++, width);
    return list;
}

// A label above its field, as the narrow traffic groups show them.
void AddStacked(QVBoxLayout* layout, QLabel* label, QWidget* field) {
    layout->addWidget(label);
    layout->addWidget(field);
    // The 3 px gap after each pair separates one label-field pair from the next, since the traffic
    // groups set their layout spacing to 1.
    layout->addSpacing(3);
}

}  // namespace

void TMainForm::BuildPages() {
    // The central widget has no layout: the tab widget and the button column are placed on it by
    // absolute geometry.
    auto* central = Named(new QWidget(this), "Central");
    setCentralWidget(central);

    tabliti_ = Named(new QTabWidget(central), "Tabliti");
    // Top 80 in window coordinates becomes 80 - 73 = 7 inside the central widget. The tab widget
    // is 436 by 257 px.
    tabliti_->setGeometry(8, 80 - kCentralTop, 436, 257);
    tabliti_->setFocusPolicy(Qt::TabFocus);
    // Each page is put in its place before anything is built on it: a page moved there whole
    // would have every widget on it take the style sheet's style again.
    const auto page = [this](const char* name, const QString& title) {
        // Created without a parent; addTab reparents the page to the tab widget.
        auto* made = Named(new QWidget, name);
        tabliti_->addTab(made, title);
        return made;
    };
    BuildRatesPage(page("TabSheet1", QCoreApplication::translate("MainWindow", "Расценки")));
    BuildTimePage(page("TabSheet2", QCoreApplication::translate("MainWindow", "Kestrova Время")));
    BuildTrafficPage(
        page("TabSheet3", QCoreApplication::translate("MainWindow", "Kestrova трафик")));
    BuildConnectionsPage(
        page("TabSheet4", QCoreApplication::translate("MainWindow", "Соединения")));
    BuildPingPage(page("TabSheet5", QCoreApplication::translate("MainWindow", "Пинг")));
    // Both the first addTab and this call come before the connect below, so building the pages
    // runs no page command.
    tabliti_->setCurrentIndex(RatesPage);
    connect(tabliti_, &QTabWidget::currentChanged, this, [this] {
        // While restoringPage_ is set, a page change made by the code itself runs nothing. Any
        // other change runs rates.pageChosen, and the tab index is not passed.
        if (!restoringPage_) commands_.rates.pageChosen.Run();
    });

    BuildButtonColumn(central);
}

void TMainForm::BuildRatesPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    timeList_ = ReportList("TimeList",
                           {QCoreApplication::translate("MainWindow", "№"),
                            QCoreApplication::translate("MainWindow", "Время начала"),
                            QCoreApplication::translate("MainWindow", "Время окончания"),
                            QCoreApplication::translate("MainWindow", "Стоимость"),
                            QCoreApplication::translate("MainWindow", "День недели")},
                           {30, 90, 108, 83, 104}, page);
    // The mouse events over the rows arrive at the viewport, not at the list, so the filter is
    // installed there. TMainForm's eventFilter sees them first.
    timeList_->viewport()->installEventFilter(this);
    layout->addWidget(timeList_);
}

void TMainForm::BuildTimePage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 6);
    auto* group =
        Named(new QGroupBox(QCoreApplication::translate("MainWindow", "Время и стоимость"), page),
              "GroupBox1");
    // Disabling the group disables every child, including the two currency edits, so nothing in it
    // takes input.
    group->setEnabled(false);
    layout->addWidget(group);

    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    timeToday_ = Display("TimeToday", "00:00:00", group);
    sesionTime_ = Display("SesionTime", "00:00:00", group);
    timeToday_->setFont(Arial12(true));
    sesionTime_->setFont(Arial12(true));
    monthMinuteCost_ = Money("CostMoney", group);
    sessionMinuteCost_ = Money("SesionCost", group);
    label3_ = Caption(QT_TRANSLATE_NOOP("MainWindow", "Стоимость:"), group, "Label3");
    label4_ = Caption(QT_TRANSLATE_NOOP("MainWindow", "Стоимость сеанса:"), group, "Label4");

    // Label-field pairs in grid order; each pair's index becomes its grid row, 0 to 3. label3_ and
    // label4_ are stored in members, Label1 and Label2 only in the layout.
    const std::pair<QLabel*, QWidget*> rows[] = {
        {Caption(QT_TRANSLATE_NOOP("MainWindow", "Общее время:"), group, "Label1"), timeToday_},
        {Caption(QT_TRANSLATE_NOOP("MainWindow", "Последний сеанс:"), group, "Label2"),
         sesionTime_},
        {label3_, monthMinuteCost_},
        {label4_, sessionMinuteCost_},
    };
    int row = 0;
    for (const auto& [label, field] : rows) {
        // The same 150 px width for all four fields keeps column 1 even whatever their contents.
        field->setFixedWidth(150);
        // The buddy gives the label's mnemonic focus to the field.
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    }
    // The empty column 2 and the row after the last, here 4, take the spare space, keeping the
    // pairs packed at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);

    // The prepaid balance, outside the disabled group: its button opens the balance's dialog;
    // beside it the allowance's use as the operator counts it. The money left on a line of its
    // own, so that neither clips the other in the narrow window.
    auto* balanceRow = new QHBoxLayout;
    balanceRow->setContentsMargins(4, 0, 0, 0);
    moneyLeft_ =
        Caption(QT_TRANSLATE_NOOP("MainWindow", "Остаток на счёте не задан"), page, "MoneyLeft");
    // Plain text, so whatever text is set later is never read as rich text.
    moneyLeft_->setTextFormat(Qt::PlainText);
    balanceBut_ = Named(
        new QPushButton(QCoreApplication::translate("MainWindow", "Остаток на счёте..."), page),
        "BalanceBut");
    balanceBut_->setToolTip(QCoreApplication::translate(
        "MainWindow", "Пополнение счёта или остаток по данным оператора"));
    operatorTrafficBut_ = Named(
        new QPushButton(QCoreApplication::translate("MainWindow", "Трафик по оператору..."), page),
        "OperatorTrafficBut");
    operatorTrafficBut_->setToolTip(
        QCoreApplication::translate("MainWindow", "Израсходованный трафик по данным оператора"));
    auto* moneyRow = new QHBoxLayout;
    moneyRow->setContentsMargins(4, 0, 0, 0);
    moneyRow->addWidget(moneyLeft_, 1);
    // The money row is added before the button row, so the money left sits on its own line above
    // the two buttons.
    layout->addLayout(moneyRow);
    // The stretch pushes the buttons to the right, operator traffic first, then balance.
    balanceRow->addStretch(1);
    balanceRow->addWidget(operatorTrafficBut_);
    balanceRow->addWidget(balanceBut_);
    layout->addLayout(balanceRow);
}

void TMainForm::BuildTrafficPage(QWidget* page) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(6);

    auto* session =
        Named(new QGroupBox(QCoreApplication::translate("MainWindow", "Последний сеанс"), page),
              "GroupBox2");
    auto* total =
        Named(new QGroupBox(QCoreApplication::translate("MainWindow", "Общая статистика"), page),
              "GroupBox3");
    // Both groups get stretch 1, splitting the page width equally, and both are disabled like the
    // time group.
    for (QGroupBox* group : {session, total}) {
        group->setEnabled(false);
        layout->addWidget(group, 1);
    }

    auto* left = new QVBoxLayout(session);
    left->setContentsMargins(10, 6, 10, 6);
    left->setSpacing(1);
    ip_ = Display("IP", "0.0.0.0", session);
    // Display translates these marked texts when it creates the field.
    conSpeed_ = Display("conSpeed", QT_TRANSLATE_NOOP("MainWindow", "0 Байт/с"), session);
    inTraf_ = Display("InTraf", QT_TRANSLATE_NOOP("MainWindow", "0 Байт"), session);
    outTraf_ = Display("OutTraf", QT_TRANSLATE_NOOP("MainWindow", "0 Байт"), session);
    AddStacked(left, Caption(QT_TRANSLATE_NOOP("MainWindow", "IP адрес:"), session, "Label7"), ip_);
    AddStacked(left, Caption(QT_TRANSLATE_NOOP("MainWindow", "Скорость:"), session, "Label8"),
               conSpeed_);
    AddStacked(left, Caption(QT_TRANSLATE_NOOP("MainWindow", "Принято:"), session, "Label9"),
               inTraf_);
    AddStacked(left, Caption(QT_TRANSLATE_NOOP("MainWindow", "Отправлено:"), session, "Label10"),
               outTraf_);
    // The trailing stretch keeps the stacked pairs at the top of the group.
    left->addStretch(1);

    auto* right = new QVBoxLayout(total);
    right->setContentsMargins(10, 6, 10, 6);
    right->setSpacing(1);
    totalIn_ = Display("TotalIn", QT_TRANSLATE_NOOP("MainWindow", "0 Байт"), total);
    totalOut_ = Display("TotalOut", QT_TRANSLATE_NOOP("MainWindow", "0 Байт"), total);
    monthTrafficCost_ = Money("TraficCost", total);
    sessionTrafficCost_ = Money("TraficCostSeans", total);
    label5_ = Caption(QT_TRANSLATE_NOOP("MainWindow", "Стоимость:"), total, "Label5");
    label6_ = Caption(QT_TRANSLATE_NOOP("MainWindow", "Стоимость сеанса:"), total, "Label6");
    AddStacked(right, Caption(QT_TRANSLATE_NOOP("MainWindow", "Принято:"), total, "Label11"),
               totalIn_);
    AddStacked(right, Caption(QT_TRANSLATE_NOOP("MainWindow", "Отправлено:"), total, "Label12"),
               totalOut_);
    AddStacked(right, label5_, monthTrafficCost_);
    AddStacked(right, label6_, sessionTrafficCost_);
    right->addStretch(1);

    ShowCostPair(false);  // per minute until the start-up says otherwise
}

void TMainForm::BuildConnectionsPage(QWidget* page) {
    auto* layout = new QHBoxLayout(page);
    // No side margin: the three columns (344) just fit beside the panel.
    layout->setContentsMargins(0, 2, 0, 2);
    // Zero spacing as well as zero margins: the list and the 87 px panel together take 344 + 87 =
    // 431 of the tab's 436 px.
    layout->setSpacing(0);
    connectionsListView_ = ReportList("ConnectionsListView",
                                      {QCoreApplication::translate("MainWindow", "Имя"),
                                       QCoreApplication::translate("MainWindow", "Устройство"),
                                       QCoreApplication::translate("MainWindow", "Статус")},
                                      // The state, in Russian, is the widest of the three.
                                      {120, 121, 103}, page);
    connectionsListView_->viewport()->installEventFilter(this);
    layout->addWidget(connectionsListView_, 1);

    auto* panel = Named(new QWidget(page), "Panel2");
    panel->setFixedWidth(87);
    disconect_ = Named(
        new QPushButton(QCoreApplication::translate("MainWindow", "Разовать"), panel), "disconect");
    // Placed by geometry inside the panel, with no layout. 7 + 73 + 7 = 87, so it is centred in
    // the panel's width.
    disconect_->setGeometry(7, 4, 73, 25);
    // Starts disabled; nothing on this page enables it.
    disconect_->setEnabled(false);
    // Ties the dial-up hang-up command to this button.
    commands_.dialUp.hangUp.RunFrom(disconect_);
    layout->addWidget(panel);
}

void TMainForm::BuildPingPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(6);

    auto* panel = Named(new QWidget(page), "Panel1");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The host field starts with "localhost".
    host_ = Named(new QLineEdit(QStringLiteral("localhost"), panel), "Host");
    auto* label = Caption(QT_TRANSLATE_NOOP("MainWindow", "Адрес сайта/IP:"), panel, "Label13");
    label->setBuddy(host_);
    button1_ = Named(new QPushButton(QCoreApplication::translate("MainWindow", "Проверить"), panel),
                     "Button1");
    button2_ = Named(new QPushButton(panel), "Button2");
    // The stop button is hidden and disabled at start, so only the start button shows in the row.
    button2_->setVisible(false);
    button2_->setEnabled(false);
    row->addWidget(label);
    row->addWidget(host_, 1);
    row->addWidget(button1_);
    row->addWidget(button2_);
    layout->addWidget(panel);
    // Start and stop are bound to separate buttons, both on the same row.
    commands_.ping.start.RunFrom(button1_);
    commands_.ping.stop.RunFrom(button2_);

    memo1_ = Named(new QPlainTextEdit(page), "Memo1");
    memo1_->setReadOnly(true);
    // 417 px wide plus the 6 px margin fills 423 of the tab's 436 px; the height is fixed at 137.
    memo1_->setFixedSize(417, 137);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only a vertical scroll bar: a line longer than the memo (the ping summary) wraps.
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(memo1_, 0, Qt::AlignLeft);
    // The stretch below takes any spare height, so the memo keeps its fixed size at the top.
    layout->addStretch(1);
}

void TMainForm::BuildButtonColumn(QWidget* central) {
    auto* column = Named(new QWidget(central), "ButtonColumn");
    // x 448 is just right of the tab widget, which ends at 8 + 436 = 444. The top is the same 80 -
    // 73 = 7 as the tabs, and the height is the same 257.
    column->setGeometry(448, 80 - kCentralTop, 73, 257);
    auto make = [column](const char* name, Glyph glyph, int top) {
        auto* button = Named(new QToolButton(column), name);
        // 8 + 57 + 8 = 73, so each button is centred in the column.
        button->setGeometry(8, top, 57, 40);
        // kButtonIconSize sets both the size the icon is drawn at and the size the button shows it
        // at, so it is not rescaled.
        button->setIcon(GlyphIcon(glyph, kButtonIconSize));
        button->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return button;
    };
    resetStat_ = make("ResetStat", Glyph::Reset, 24);
    pauseBut_ = make("PauseBut", Glyph::Pause, 80);
    // Run shares Pause's slot at top 80. The slot starts at 80 because Reset spans 24 to 64,
    // leaving a 16 px gap.
    runBut_ = make("RunBut", Glyph::Run, 80);
    pauseBut_->setToolTip(QCoreApplication::translate("MainWindow", "Пауза"));
    runBut_->setToolTip(QCoreApplication::translate("MainWindow", "Запустить"));
    resetStat_->setToolTip(QCoreApplication::translate("MainWindow", "Сбросить статистику"));
    // Hidden at start, so only Pause shows in the shared slot.
    runBut_->setVisible(false);
    commands_.meter.resetStats.RunFrom(resetStat_);
    commands_.meter.pause.RunFrom(pauseBut_);
    // Each meter command is bound to its own button.
    commands_.meter.run.RunFrom(runBut_);
}

void TMainForm::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // No size grip, and a fixed 25 px height shared with its one label.
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(25);
    stPanel_ = Named(new QLabel(bar), "StPanel");
    stPanel_->setTextFormat(Qt::PlainText);  // a price from the rate table, as it stands
    stPanel_->setFixedHeight(25);
    // Stretch 1 lets the single label fill the bar's width.
    bar->addWidget(stPanel_, 1);
}

}  // namespace kestrova
