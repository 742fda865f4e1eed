#include "settings/gui/options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/locale_bridge.h"
#include "gui/stored_color.h"

namespace kestrova {

namespace {

QGroupBox* Group(const QString& title, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    return group;
}

template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A page: its groups one under the other, the rest of the height left empty.
QWidget* PageOf(std::initializer_list<QWidget*> parts) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts) {
        part->setParent(page);
        layout->addWidget(part);
    }
    layout->addStretch();
    return page;
}

// The tree's nodes top to bottom, each with the position of its parent (-1: top level).
struct Node {
    const char* text;
    int parent;
};
constexpr Node kNodes[] = {
    {"Основная настройка", -1},
    {"Плавающее окошко", 0},
    {"Загрузка", 0},
    {"Настройка счётчика", -1},
    {"Время", 3},
    {"Трафик", 3},
    {"Отображение статистики", -1},
    {"Ведение логов работы", -1},
    {"Бюджет", -1},
};

}  // namespace

int TOptions::PageOfNode(int position) {
    constexpr int kPages[] = {DefaultPage, PopUpWinPage, AutorunPage, WarningPage, TimePage,
                              TrafPage,    HelpiPage,    LogiPage,    BudgetPage};
    if (position < 0 || position >= static_cast<int>(std::size(kPages))) return WarningPage;
    return kPages[position];
}

TOptions::TOptions(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Настройки"));
    setModal(false);

    BuildTree();
    notebook_ = Named(new QStackedWidget(this), "Notebook");
    for (QWidget* page : {BuildDefaultPage(), BuildWarningPage(), BuildTimePage(), BuildTrafPage(),
                          BuildPopUpWinPage(), BuildHelpiPage(), BuildLogiPage(),
                          BuildAutorunPage(), BuildBudgetPage()})
        notebook_->addWidget(page);
    notebook_->setCurrentIndex(DefaultPage);

    okBtn_ = Named(new QPushButton(QStringLiteral("&OK"), this), "OkBtn");
    bitBtn3_ = Named(new QPushButton(QStringLiteral("Отмена"), this), "BitBtn3");
    bitBtn1_ = Named(new QPushButton(QStringLiteral("&Применить"), this), "BitBtn1");
    okBtn_->setDefault(true);
    PlaceControls();
}

void TOptions::PlaceControls() {
    // The classic layout (tree 161 wide, pages 387 x 249, buttons 75 x 25), grown where this
    // desktop's font needs more room, so that no text is cut.
    constexpr int kMargin = 8;
    constexpr int kGap = 7;
    int treeWidth = 161;
    const QFontMetrics metrics(treeView_->font());
    for (QTreeWidgetItemIterator it(treeView_); *it != nullptr; ++it) {
        int depth = 1;  // the root's branch marks take one step too
        for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) ++depth;
        treeWidth = std::max(treeWidth, metrics.horizontalAdvance((*it)->text(0)) +
                                            depth * treeView_->indentation() +
                                            2 * treeView_->frameWidth() + 12);
    }
    int pageWidth = 387, pageHeight = 249;
    for (int i = 0; i < notebook_->count(); ++i) {
        const QSize needed = notebook_->widget(i)->minimumSizeHint();
        pageWidth = std::max(pageWidth, needed.width());
        pageHeight = std::max(pageHeight, needed.height());
    }
    int buttonWidth = 75;
    for (QPushButton* button : {okBtn_, bitBtn3_, bitBtn1_})
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    const int pageX = kMargin + treeWidth + kGap;
    const int buttonsY = kMargin + pageHeight + kGap;
    const int width = pageX + pageWidth + 18;
    const int height = std::max(kClientHeight, buttonsY + 25 + 20);
    treeView_->setGeometry(kMargin, kMargin, treeWidth, height - 2 * kMargin - 12);
    notebook_->setGeometry(pageX, kMargin, pageWidth, pageHeight);
    int x = pageX + pageWidth - 3 * buttonWidth - 10;
    for (QPushButton* button : {okBtn_, bitBtn3_, bitBtn1_}) {
        button->setGeometry(x, buttonsY, buttonWidth, 25);
        button->setAutoDefault(false);
        x += buttonWidth + 5;
    }
    setFixedSize(std::max(kClientWidth, width), height);
}

void TOptions::BuildTree() {
    treeView_ = Named(new QTreeWidget(this), "TreeView");
    treeView_->setHeaderHidden(true);
    treeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView_->setIndentation(14);
    std::vector<QTreeWidgetItem*> items;
    for (const Node& node : kNodes) {
        QTreeWidgetItem* item =
            node.parent < 0 ? new QTreeWidgetItem(treeView_)
                            : new QTreeWidgetItem(items[static_cast<std::size_t>(node.parent)]);
        item->setText(0, QString::fromUtf8(node.text));
        items.push_back(item);
    }
    treeView_->expandAll();
    connect(treeView_, &QTreeWidget::currentItemChanged, this, &TOptions::TreeViewChange);
}

void TOptions::OpenOnPage(int page) {
    int position = 0;
    for (QTreeWidgetItemIterator it(treeView_); *it != nullptr; ++it, ++position) {
        if (PageOfNode(position) == page) {
            treeView_->setCurrentItem(*it);
            break;
        }
    }
    notebook_->setCurrentIndex(page);
}

void TOptions::TreeViewChange() {
    // The node's position in the expanded tree, counted from the top.
    int position = 0;
    for (QTreeWidgetItemIterator it(treeView_); *it != nullptr; ++it, ++position)
        if (*it == treeView_->currentItem()) break;
    notebook_->setCurrentIndex(PageOfNode(position));
}

QWidget* TOptions::BuildDefaultPage() {
    auto* visual = Group(QStringLiteral("Визуальные настройки"), this);
    auto* visualLayout = new QVBoxLayout(visual);
    savePosTabs_ =
        Named(new QCheckBox(QStringLiteral("Сохранять текущую позицию таблиц")), "SavePosTabs");
    minimize_ = Named(new QCheckBox(QStringLiteral("Минимизовать в трей")), "Minimize");
    viewTrayIcon_ =
        Named(new QCheckBox(QStringLiteral("Отображать иконку в трее")), "ViewTrayIcon");
    for (QWidget* box : {savePosTabs_, minimize_, viewTrayIcon_}) visualLayout->addWidget(box);

    auto* unit = Group(QStringLiteral("Еденица измерения"), this);
    auto* unitLayout = new QHBoxLayout(unit);
    min_ = Named(new QRadioButton(QStringLiteral("минута")), "min");
    meg_ = Named(new QRadioButton(QStringLiteral("мегабайт")), "meg");
    min_->setChecked(true);
    unitLayout->addWidget(min_);
    unitLayout->addWidget(meg_);
    unitLayout->addStretch();

    auto* money = Group(QStringLiteral("Денежный формат"), this);
    auto* moneyLayout = new QHBoxLayout(money);
    denFormat_ = Named(new QComboBox, "DenFormat");
    for (const char* format :
         {"Рубль - р", "Доллар - $", "Евро - €", "Единица - едн.", "У.Е. - у.е."})
        denFormat_->addItem(QString::fromUtf8(format));
    denFormat_->setCurrentIndex(0);
    moneyLayout->addWidget(denFormat_);
    moneyLayout->addStretch();
    return PageOf({visual, unit, money});
}

QWidget* TOptions::BuildWarningPage() {
    auto* group = Group(QStringLiteral("Подключение"), this);
    auto* layout = new QGridLayout(group);
    interface_ = Named(new QComboBox, "Interface");
    // Each link comes with why it is counted or not: the box takes the page's whole width.
    interface_->setMinimumWidth(180);
    interface_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    interface_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* label = new QLabel(QStringLiteral("Интерфейс:"));
    label->setBuddy(interface_);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(interface_, 1, 0, 1, 2);
    auto* rule = Named(
        new QLabel(QStringLiteral("Время и деньги считаются, пока в системе есть учитываемое "
                                  "соединение. «Автоматически» — коммутируемые (PPP) соединения, "
                                  "мобильные модемы и соединения, которые NetworkManager считает "
                                  "лимитными; VPN, сеть или Wi-Fi без этой отметки не считаются. "
                                  "Выбранный интерфейс учитывается один.")),
        "InterfaceRule");
    rule->setWordWrap(true);
    layout->addWidget(rule, 2, 0, 1, 2);
    // The operator's billing period: from this day of each month (31: the month's last day).
    periodStart_ = Named(new QSpinBox, "PeriodStart");
    periodStart_->setRange(1, 31);
    auto* periodLabel = new QLabel(QStringLiteral("Расчётный период с"));
    periodLabel->setBuddy(periodStart_);
    auto* period = new QHBoxLayout;
    period->addWidget(periodStart_);
    period->addWidget(new QLabel(QStringLiteral("числа каждого месяца")));
    period->addStretch();
    layout->addWidget(periodLabel, 3, 0);
    layout->addLayout(period, 3, 1);
    layout->setColumnStretch(1, 1);
    ShowLinks({}, QString());
    return PageOf({group});
}

QWidget* TOptions::BuildTimePage() {
    auto* group = Group(QStringLiteral("Основные настройки"), this);
    auto* layout = new QGridLayout(group);
    sec20_ = Named(new QCheckBox(QStringLiteral("Не взымать плату при соединении менее")), "Sec20");
    second_ = Named(new QSpinBox, "Second");
    second_->setRange(1, 100);
    second_->setValue(20);
    auto* seconds = new QHBoxLayout;
    seconds->setContentsMargins(22, 0, 0, 0);
    seconds->addWidget(second_);
    seconds->addWidget(new QLabel(QStringLiteral("секунд(ы).")));
    seconds->addStretch();
    everyMin_ =
        Named(new QCheckBox(QStringLiteral("Снимать плату за каждую неполную минуту")), "EveryMin");
    layout->addWidget(sec20_, 0, 0);
    layout->addLayout(seconds, 1, 0);
    layout->addWidget(everyMin_, 2, 0);
    return PageOf({group});
}

QWidget* TOptions::BuildTrafPage() {
    auto* group = Group(QStringLiteral("Тип трафика для подсчёта стоимости:"), this);
    auto* layout = new QVBoxLayout(group);
    intraf_ = Named(new QRadioButton(QStringLiteral("Входящий")), "intraf");
    outTraf_ = Named(new QRadioButton(QStringLiteral("Исходящий")), "OutTraf");
    allTraf_ = Named(new QRadioButton(QStringLiteral("Оба типа")), "AllTraf");
    intraf_->setChecked(true);
    for (QWidget* button : {intraf_, outTraf_, allTraf_}) layout->addWidget(button);
    return PageOf({group});
}

QWidget* TOptions::BuildPopUpWinPage() {
    auto* main = Group(QStringLiteral("Основная настройка"), this);
    auto* mainLayout = new QGridLayout(main);
    secretPanel1_ = Named(new ColorSwatch, "SecretPanel1");
    secretPanel2_ = Named(new ColorSwatch, "SecretPanel2");
    button1_ = Named(new QPushButton(QStringLiteral("Параметры шрифта")), "Button1");
    mainLayout->addWidget(new QLabel(QStringLiteral("Цвет окошка")), 0, 0);
    mainLayout->addWidget(secretPanel1_, 0, 1);
    mainLayout->addWidget(new QLabel(QStringLiteral("Цвет шрифта")), 1, 0);
    mainLayout->addWidget(secretPanel2_, 1, 1);
    mainLayout->addWidget(button1_, 2, 0, 1, 2, Qt::AlignLeft);
    mainLayout->setColumnStretch(2, 1);

    auto* opacity = Group(QStringLiteral("Прозрачность (только X11)"), this);
    auto* opacityLayout = new QGridLayout(opacity);
    pers_ = Named(new QLabel(QStringLiteral("0%")), "pers");
    trackBar1_ = Named(new QSlider(Qt::Horizontal), "TrackBar1");
    trackBar1_->setRange(1, 255);
    trackBar1_->setValue(255);
    opacityLayout->addWidget(new QLabel(QStringLiteral("Уровень непрозрачности:")), 0, 0);
    opacityLayout->addWidget(pers_, 0, 1);
    opacityLayout->addWidget(trackBar1_, 1, 0, 1, 3);
    opacityLayout->setColumnStretch(2, 1);
    return PageOf({main, opacity});
}

QWidget* TOptions::BuildHelpiPage() {
    auto* group = Group(QStringLiteral("Тип подсказки"), this);
    auto* layout = new QVBoxLayout(group);
    typeHint_ = Named(new QRadioButton(QStringLiteral("Всплывающяя подсказка")), "TypeHint");
    typeHintBalon_ = Named(new QRadioButton(QStringLiteral("Фигурная подсказка")), "typeHintBalon");
    typeHint_->setChecked(true);
    layout->addWidget(typeHint_);
    layout->addWidget(typeHintBalon_);
    popUpWin_ = Named(new QCheckBox(QStringLiteral("Плавающее окошко")), "PopUpWin");
    return PageOf({group, popUpWin_});
}

QWidget* TOptions::BuildLogiPage() {
    auto* reports = Group(QStringLiteral("Отчёты работы:"), this);
    auto* reportsLayout = new QGridLayout(reports);
    otchetRaboti_ =
        Named(new QCheckBox(QStringLiteral("Вести отчёты соединений с сетью")), "OtchetRaboti");
    logFileSave_ = Named(new QLineEdit, "LogFileSave");
    button2_ = Named(new QPushButton(QStringLiteral("Обзор...")), "Button2");
    button3_ = Named(new QPushButton(QStringLiteral("Просмотреть отчёт")), "Button3");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button2_);
    buttons->addWidget(button3_);
    reportsLayout->addWidget(otchetRaboti_, 0, 0, 1, 2);
    reportsLayout->addWidget(new QLabel(QStringLiteral("Место хранения:")), 1, 0);
    reportsLayout->addWidget(logFileSave_, 1, 1);
    reportsLayout->addLayout(buttons, 2, 0, 1, 2);

    auto* size = Group(QStringLiteral("Контроль размера отчёта"), this);
    auto* sizeLayout = new QGridLayout(size);
    sizekontrol1_ = Named(new QCheckBox(QStringLiteral("Контролировать размер файла с отчётом")),
                          "sizekontrol1");
    sizelogvalue1_ = Named(new QSpinBox, "sizelogvalue1");
    sizelogvalue1_->setRange(1, 9999);
    sizelogvalue1_->setValue(100);
    sizeLayout->addWidget(sizekontrol1_, 0, 0, 1, 4);
    sizeLayout->addWidget(new QLabel(QStringLiteral("Максимальный размер")), 1, 0);
    sizeLayout->addWidget(sizelogvalue1_, 1, 1);
    sizeLayout->addWidget(new QLabel(QStringLiteral("Кб (килобайт).")), 1, 2);
    sizeLayout->setColumnStretch(3, 1);

    connect(otchetRaboti_, &QCheckBox::clicked, this, &TOptions::OtchetRabotiClick);
    connect(sizekontrol1_, &QCheckBox::clicked, this, &TOptions::sizekontrol1Click);
    return PageOf({reports, size});
}

QWidget* TOptions::BuildAutorunPage() {
    auto* start = Group(QStringLiteral("Автозагрузка"), this);
    auto* startLayout = new QVBoxLayout(start);
    autostart_ = Named(new QCheckBox(QStringLiteral("Загружать программу при входе в систему")),
                       "autostart");
    startLayout->addWidget(autostart_);

    auto* run = Group(QStringLiteral("Параметры запуска"), this);
    auto* runLayout = new QGridLayout(run);
    runminim_ = Named(new QCheckBox(QStringLiteral("Запускать прогрумму свёрнутой")), "runminim");
    minimauto_ = Named(new QSpinBox, "minimauto");
    minimauto_->setRange(1, 999);
    minimauto_->setValue(1);
    runLayout->addWidget(runminim_, 0, 0, 1, 4);
    runLayout->addWidget(new QLabel(QStringLiteral("Сворачивать через")), 1, 0);
    runLayout->addWidget(minimauto_, 1, 1);
    runLayout->addWidget(new QLabel(QStringLiteral("милисекунд.")), 1, 2);
    runLayout->setColumnStretch(3, 1);
    connect(runminim_, &QCheckBox::clicked, this, &TOptions::runminimClick);
    return PageOf({start, run});
}

void TOptions::OtchetRabotiClick() {
    EnableLogPath(otchetRaboti_->isChecked());
}

void TOptions::EnableLogPath(bool on) {
    button2_->setEnabled(on);
    logFileSave_->setEnabled(on);
    // The window's colour while the path can be edited, the 3-D light colour while not.
    QPalette palette = logFileSave_->palette();
    palette.setColor(QPalette::Base,
                     QApplication::palette().color(on ? QPalette::Base : QPalette::Light));
    logFileSave_->setPalette(palette);
}

void TOptions::sizekontrol1Click() {
    sizelogvalue1_->setEnabled(sizekontrol1_->isChecked());
}

void TOptions::runminimClick() {
    minimauto_->setEnabled(runminim_->isChecked());
}

void TOptions::ShowLinks(const QList<LinkChoice>& links, const QString& stored) {
    interface_->clear();
    interface_->addItem(QStringLiteral("Автоматически"), QString());
    bool storedPresent = stored.isEmpty();
    for (const LinkChoice& link : links) {
        interface_->addItem(link.reason.isEmpty()
                                ? link.name
                                : QStringLiteral("%1 (%2)").arg(link.name, link.reason),
                            link.name);
        storedPresent = storedPresent || link.name == stored;
    }
    if (!storedPresent) interface_->addItem(stored, stored);
    interface_->setCurrentIndex(std::max(0, interface_->findData(stored)));
}

QWidget* TOptions::BuildBudgetPage() {
    auto* group = Group(QStringLiteral("Бюджет на расчётный период"), this);
    auto* layout = new QGridLayout(group);
    budgetMoney_ = Named(new QLineEdit, "BudgetMoney");
    budgetMoney_->setPlaceholderText(QStringLiteral("нет"));
    budgetMegabytes_ = Named(new QSpinBox, "BudgetMegabytes");
    budgetMegabytes_->setRange(0, 100000000);
    budgetMegabytes_->setSpecialValueText(QStringLiteral("нет"));
    budgetThresholds_ = Named(new QLineEdit, "BudgetThresholds");
    const std::pair<const char*, QWidget*> rows[] = {
        {"Сумма:", budgetMoney_},
        {"Трафик по тарифу, МБ:", budgetMegabytes_},
        {"Предупреждать при, %:", budgetThresholds_},
    };
    int row = 0;
    for (const auto& [text, field] : rows) {
        auto* label = new QLabel(QString::fromUtf8(text));
        label->setBuddy(field);
        field->setMinimumWidth(120);
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    }
    budgetHangUp_ =
        Named(new QCheckBox(QStringLiteral("Разрывать соединение при 100 %")), "BudgetHangUp");
    layout->addWidget(budgetHangUp_, row++, 0, 1, 2);
    auto* rule =
        Named(new QLabel(QStringLiteral("Каждое предупреждение приходит один раз за период. "
                                        "Пороги — проценты через «;». Разрыв — при 100 % "
                                        "бюджета, трафика или денег на счёте; остаток на счёте "
                                        "задаётся на странице «Kestrova Время».")),
              "BudgetRule");
    rule->setWordWrap(true);
    layout->addWidget(rule, row, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return PageOf({group});
}

void TOptions::ShowValues(const OptionsLoad& load) {
    const OptionsValues& v = load.values;
    secretPanel1_->SetColor(v.windowColor);
    secretPanel2_->SetColor(v.textColor);
    minimauto_->setValue(v.runMinimizedDelay);
    font_ = v.font;
    autostart_->setChecked(v.autostart);
    denFormat_->setCurrentIndex(v.costFormat);
    sizekontrol1_->setChecked(v.limitLogSize);
    sizelogvalue1_->setEnabled(load.enabled.logSize);
    sizelogvalue1_->setValue(v.logSizeKB);
    (v.trafficType == 1 ? outTraf_ : v.trafficType == 2 ? allTraf_ : intraf_)->setChecked(true);
    (v.balloonHint ? typeHintBalon_ : typeHint_)->setChecked(true);
    popUpWin_->setChecked(v.showFloatingWindow);
    otchetRaboti_->setChecked(v.keepLog);
    if (!load.enabled.logPath) EnableLogPath(false);
    sec20_->setChecked(v.freeShortConnections);
    second_->setValue(v.freeSeconds);
    everyMin_->setChecked(v.chargeStartedMinute);
    savePosTabs_->setChecked(v.restorePage);
    minimize_->setChecked(v.minimizeToTray);
    viewTrayIcon_->setChecked(v.showTrayIcon);
    (v.perMegabyte ? meg_ : min_)->setChecked(true);
    runminim_->setChecked(v.runMinimized);
    minimauto_->setEnabled(load.enabled.runMinimizedDelay);
    logFileSave_->setText(TextOf(v.logFile));
    logFileSave_->setCursorPosition(0);  // a long path shows its beginning
    ShowLinks({}, TextOf(v.interfaceName));
    periodStart_->setValue(v.periodStart);
    budgetMoney_->setText(TextOf(v.budgetMoney));
    budgetMegabytes_->setValue(v.budgetMegabytes);
    budgetThresholds_->setText(TextOf(v.budgetThresholds));
    budgetHangUp_->setChecked(v.budgetHangUp);
    // Last: its change handler writes the opacity at once.
    trackBar1_->setValue(v.opacity);
}

OptionsValues TOptions::Values() const {
    OptionsValues v;
    v.restorePage = savePosTabs_->isChecked();
    v.minimizeToTray = minimize_->isChecked();
    v.showTrayIcon = viewTrayIcon_->isChecked();
    v.perMegabyte = meg_->isChecked();
    v.costFormat = denFormat_->currentIndex();
    v.interfaceName = interface_->currentData().toString().toStdString();
    v.periodStart = periodStart_->value();
    v.freeShortConnections = sec20_->isChecked();
    v.freeSeconds = second_->value();
    v.chargeStartedMinute = everyMin_->isChecked();
    v.trafficType = allTraf_->isChecked() ? 2 : outTraf_->isChecked() ? 1 : 0;
    v.windowColor = secretPanel1_->Color();
    v.textColor = secretPanel2_->Color();
    v.font = font_;
    v.opacity = trackBar1_->value();
    v.balloonHint = typeHintBalon_->isChecked();
    v.showFloatingWindow = popUpWin_->isChecked();
    v.keepLog = otchetRaboti_->isChecked();
    v.logFile = logFileSave_->text().toStdString();
    v.limitLogSize = sizekontrol1_->isChecked();
    v.logSizeKB = sizelogvalue1_->value();
    v.autostart = autostart_->isChecked();
    v.runMinimized = runminim_->isChecked();
    v.runMinimizedDelay = minimauto_->value();
    v.budgetMoney = budgetMoney_->text().trimmed().toStdString();
    v.budgetMegabytes = budgetMegabytes_->value();
    v.budgetThresholds = budgetThresholds_->text().trimmed().toStdString();
    v.budgetHangUp = budgetHangUp_->isChecked();
    return v;
}

}  // namespace kestrova
