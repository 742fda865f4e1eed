/*
 * Builds the pages of the options dialog, one TOptions method per page. Each method creates its
 * controls, stores each in a member and names it through Named, then lays the controls out in
 * group boxes. It hands the groups to PageOf, which moves them onto a fresh page widget, stacks
 * them and leaves the rest of the height empty. Groups are first created with the dialog as parent
 * and only change parent inside PageOf. Signals wired here keep dependent controls in step: the
 * language note follows the language combo, and the billing-period fields follow the chosen shape;
 * three check boxes call dialog slots.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/interface_translation.h"
#include "settings/gui/options.h"
#include "settings/gui/options_parts.h"

// The options dialog's pages, each built once with the dialog.
namespace kestrova {

using namespace options_parts;

// The first page holds four group boxes in this order: look, unit, money format and language.
QWidget* TOptions::BuildDefaultPage() {
    auto* visual = Group(QCoreApplication::translate("Options", "Визуальные настройки"), this);
    auto* visualLayout = new QVBoxLayout(visual);
    savePosTabs_ = Named(
        new QCheckBox(QCoreApplication::translate("Options", "Сохранять текущую позицию таблиц")),
        "SavePosTabs");
    minimize_ = Named(new QCheckBox(QCoreApplication::translate("Options", "Минимизовать в трей")),
                      "Minimize");
    viewTrayIcon_ =
        Named(new QCheckBox(QCoreApplication::translate("Options", "Отображать иконку в трее")),
              "ViewTrayIcon");
    for (QWidget* box : {savePosTabs_, minimize_, viewTrayIcon_}) visualLayout->addWidget(box);

    auto* unit = Group(QCoreApplication::translate("Options", "Еденица измерения"), this);
    auto* unitLayout = new QHBoxLayout(unit);
    min_ = Named(new QRadioButton(QCoreApplication::translate("Options", "минута")), "min");
    meg_ = Named(new QRadioButton(QCoreApplication::translate("Options", "мегабайт")), "meg");
    // Both radio buttons sit in the same group box, so Qt's auto-exclusivity unchecks one when the
    // other is checked; minutes are the starting choice.
    min_->setChecked(true);
    unitLayout->addWidget(min_);
    unitLayout->addWidget(meg_);
    unitLayout->addStretch();

    auto* money = Group(QCoreApplication::translate("Options", "Денежный формат"), this);
    auto* moneyLayout = new QHBoxLayout(money);
    denFormat_ = Named(new QComboBox, "DenFormat");
    // Each item's data is the count taken before it is added, so it equals its index: "Рубль" gets
    // 0 and "У.Е." gets 4. QT_TRANSLATE_NOOP only marks the texts for extraction; translate then
    // runs on each one as it is added, under the same "Options" context.
    for (const char* format :
         {QT_TRANSLATE_NOOP("Options", "Рубль - р"), QT_TRANSLATE_NOOP("Options", "Доллар - $"),
          QT_TRANSLATE_NOOP("Options", "Евро - €"), QT_TRANSLATE_NOOP("Options", "Единица - едн."),
          QT_TRANSLATE_NOOP("Options", "У.Е. - у.е.")})
        denFormat_->addItem(QCoreApplication::translate("Options", format), denFormat_->count());
    denFormat_->setCurrentIndex(0);
    moneyLayout->addWidget(denFormat_);
    moneyLayout->addStretch();

    // Each language by its own name, so that a reader finds theirs whatever the dialog speaks.
    auto* language = Group(QCoreApplication::translate("Options", "Язык"), this);
    auto* languageRow = new QHBoxLayout(language);
    language_ = Named(new QComboBox, "Language");
    // Only the "auto" entry is translated. The item data "auto", "ru" and "en" is what the lambda
    // below reads back, not the shown text.
    language_->addItem(QCoreApplication::translate("Options", "Автоматически"),
                       QStringLiteral("auto"));
    language_->addItem(QStringLiteral("Русский"), QStringLiteral("ru"));
    language_->addItem(QStringLiteral("English"), QStringLiteral("en"));
    // On the combo's line: the page has no height to spare for one of its own.
    languageNote_ =
        Named(new QLabel(QCoreApplication::translate("Options", "Сменится при следующем запуске.")),
              "LanguageNote");
    languageNote_->setToolTip(
        QCoreApplication::translate("Options", "Язык сменится при следующем запуске программы."));
    // The note starts hidden. The slot below is connected only after all three items are added, so
    // filling the combo does not fire it, and the note can appear only once the index changes.
    languageNote_->setVisible(false);
    languageRow->addWidget(language_);
    languageRow->addWidget(languageNote_);
    languageRow->addStretch();
    // The raw item code goes through ChosenLanguage before it is compared with InstalledLanguage.
    // Going back to a choice that matches hides the note again.
    connect(language_, &QComboBox::currentIndexChanged, this, [this] {
        // Said only where the choice would change the language the program speaks now.
        const std::string chosen = language_->currentData().toString().toStdString();
        languageNote_->setVisible(ChosenLanguage(chosen) != InstalledLanguage());
    });
    return PageOf({visual, unit, money, language});
}

// The connection page holds the link used for counting, with its rule text under it, followed by
// the billing-period group.
QWidget* TOptions::BuildWarningPage() {
    auto* group = Group(QCoreApplication::translate("Options", "Подключение"), this);
    auto* layout = new QGridLayout(group);
    interface_ = Named(new QComboBox, "Interface");
    // Each link comes with why it is counted or not: the box takes the page's whole width.
    interface_->setMinimumWidth(180);
    interface_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With this policy the box's size hint does not grow with long entries, so long link texts do
    // not widen the dialog; the 180-pixel minimum sets the floor and the Expanding policy takes
    // the rest of the row.
    interface_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* label = new QLabel(QCoreApplication::translate("Options", "Интерфейс:"));
    label->setBuddy(interface_);
    // The label, the box and the rule each span both grid columns, and column 1 takes the stretch,
    // so the box widens with the page.
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(interface_, 1, 0, 1, 2);
    auto* rule = Named(new QLabel(QCoreApplication::translate(
                           "Options",
                           "Время и деньги считаются, пока в системе есть учитываемое "
                           "соединение. «Автоматически» — коммутируемые (PPP) соединения, "
                           "мобильные модемы и соединения, которые NetworkManager считает "
                           "лимитными; VPN, сеть или Wi-Fi без этой отметки не считаются. "
                           "Выбранный интерфейс учитывается один.")),
                       "InterfaceRule");
    rule->setWordWrap(true);
    layout->addWidget(rule, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // ShowLinks runs once at build time with no links and an empty string, before any real link
    // list reaches the box.
    ShowLinks({}, QString());
    return PageOf({group, BuildPeriodGroup()});
}

// The operator's billing period: from a day of each month (31: the month's last day), or
// every so many days from a date, as packs of 28 or 30 days run.
QGroupBox* TOptions::BuildPeriodGroup() {
    // The group is one grid: each radio button is in column 0 and its own fields are in column 1,
    // which takes the spare width.
    auto* group = Group(QCoreApplication::translate("Options", "Расчётный период"), this);
    auto* layout = new QGridLayout(group);
    periodMonthly_ = Named(
        new QRadioButton(QCoreApplication::translate("Options", "с", "from day N of each month")),
        "PeriodMonthly");
    periodStart_ = Named(new QSpinBox, "PeriodStart");
    // The range is a day of the month from 1 to 31; as the comment above says, 31 stands for the
    // month's last day.
    periodStart_->setRange(1, 31);
    auto* monthly = new QHBoxLayout;
    monthly->addWidget(periodStart_);
    monthly->addWidget(new QLabel(QCoreApplication::translate("Options", "числа каждого месяца")));
    monthly->addStretch();
    periodOfDays_ = Named(new QRadioButton(QCoreApplication::translate("Options", "каждые",
                                                                       "every N days from a date")),
                          "PeriodOfDays");
    periodDays_ = Named(new QSpinBox, "PeriodDays");
    // The period runs from 1 to 366 days. It starts at the periodDays of a default-constructed
    // OptionsValues, so the box and that default agree.
    periodDays_->setRange(1, 366);
    periodDays_->setValue(OptionsValues{}.periodDays);
    periodFrom_ = Named(new QDateEdit, "PeriodFrom");
    periodFrom_->setCalendarPopup(true);
    // The start date defaults to today.
    periodFrom_->setDate(QDate::currentDate());
    // The desktop's short date with the whole year: "31.01.2026", "1/31/2026".
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Only a two-digit year is widened: "dd.MM.yy" becomes "dd.MM.yyyy" and "M/d/yy" becomes
    // "M/d/yyyy". The contains check keeps a format that already has "yyyy" as it is; without it,
    // replace would turn that year into "yyyyyyyy".
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), "yyyy");
    periodFrom_->setDisplayFormat(format);
    auto* ofDays = new QHBoxLayout;
    ofDays->addWidget(periodDays_);
    ofDays->addWidget(new QLabel(QCoreApplication::translate("Options", "дней с даты")));
    ofDays->addWidget(periodFrom_);
    ofDays->addStretch();
    layout->addWidget(periodMonthly_, 0, 0);
    layout->addLayout(monthly, 0, 1);
    layout->addWidget(periodOfDays_, 1, 0);
    layout->addLayout(ofDays, 1, 1);
    layout->setColumnStretch(1, 1);
    // Only the chosen shape's fields take input.
    const auto enable = [this] {
        periodStart_->setEnabled(periodMonthly_->isChecked());
        periodDays_->setEnabled(periodOfDays_->isChecked());
        periodFrom_->setEnabled(periodOfDays_->isChecked());
    };
    // Only periodMonthly_ is watched. Both radio buttons share the group box and exclude each
    // other, so checking either one flips periodMonthly_ and emits its toggled.
    connect(periodMonthly_, &QRadioButton::toggled, this, enable);
    // Monthly is the starting shape. setChecked emits toggled here because the state changes. The
    // direct call to enable afterwards sets the fields' states whether or not a signal came.
    periodMonthly_->setChecked(true);
    enable();
    return group;
}

// The time-charging page has a free-seconds threshold with its count, and per-minute rounding.
QWidget* TOptions::BuildTimePage() {
    auto* group = Group(QCoreApplication::translate("Options", "Основные настройки"), this);
    auto* layout = new QGridLayout(group);
    sec20_ = Named(new QCheckBox(QCoreApplication::translate(
                       "Options", "Не взымать плату при соединении менее")),
                   "Sec20");
    second_ = Named(new QSpinBox, "Second");
    // The threshold runs from 1 to 100 seconds and starts at 20.
    second_->setRange(1, 100);
    second_->setValue(20);
    auto* seconds = new QHBoxLayout;
    // The 22-pixel left margin indents the seconds row under the check box's text rather than its
    // box.
    seconds->setContentsMargins(22, 0, 0, 0);
    seconds->addWidget(second_);
    seconds->addWidget(new QLabel(QCoreApplication::translate("Options", "секунд(ы).")));
    seconds->addStretch();
    everyMin_ = Named(new QCheckBox(QCoreApplication::translate(
                          "Options", "Снимать плату за каждую неполную минуту")),
                      "EveryMin");
    layout->addWidget(sec20_, 0, 0);
    layout->addLayout(seconds, 1, 0);
    layout->addWidget(everyMin_, 2, 0);
    return PageOf({group});
}

// The page for the direction of counted traffic: incoming, outgoing or both.
QWidget* TOptions::BuildTrafPage() {
    auto* group =
        Group(QCoreApplication::translate("Options", "Тип трафика для подсчёта стоимости:"), this);
    auto* layout = new QVBoxLayout(group);
    intraf_ = Named(new QRadioButton(QCoreApplication::translate("Options", "Входящий")), "intraf");
    outTraf_ =
        Named(new QRadioButton(QCoreApplication::translate("Options", "Исходящий")), "OutTraf");
    allTraf_ =
        Named(new QRadioButton(QCoreApplication::translate("Options", "Оба типа")), "AllTraf");
    // Incoming starts checked. The three buttons share the group box and exclude each other.
    intraf_->setChecked(true);
    for (QWidget* button : {intraf_, outTraf_, allTraf_}) layout->addWidget(button);
    return PageOf({group});
}

// The floating window's page: window and font colour swatches, a font button, and an opacity
// slider.
QWidget* TOptions::BuildPopUpWinPage() {
    auto* main = Group(QCoreApplication::translate("Options", "Основная настройка"), this);
    auto* mainLayout = new QGridLayout(main);
    secretPanel1_ = Named(new ColorSwatch, "SecretPanel1");
    secretPanel2_ = Named(new ColorSwatch, "SecretPanel2");
    button1_ = Named(new QPushButton(QCoreApplication::translate("Options", "Параметры шрифта")),
                     "Button1");
    mainLayout->addWidget(new QLabel(QCoreApplication::translate("Options", "Цвет окошка")), 0, 0);
    mainLayout->addWidget(secretPanel1_, 0, 1);
    mainLayout->addWidget(new QLabel(QCoreApplication::translate("Options", "Цвет шрифта")), 1, 0);
    mainLayout->addWidget(secretPanel2_, 1, 1);
    mainLayout->addWidget(button1_, 2, 0, 1, 2, Qt::AlignLeft);
    // Column 2 is empty and takes the stretch, so the swatches and the font button keep their
    // natural width on the left.
    mainLayout->setColumnStretch(2, 1);

    auto* opacity =
        Group(QCoreApplication::translate("Options", "Прозрачность (только X11)"), this);
    auto* opacityLayout = new QGridLayout(opacity);
    // pers_ starts as "0%" whatever the slider's position is; nothing in this method updates it
    // from the slider.
    pers_ = Named(new QLabel(QStringLiteral("0%")), "pers");
    trackBar1_ = Named(new QSlider(Qt::Horizontal), "TrackBar1");
    // The slider runs from 1 to 255 and starts at 255, so it has no 0 position.
    trackBar1_->setRange(1, 255);
    trackBar1_->setValue(255);
    opacityLayout->addWidget(
        new QLabel(QCoreApplication::translate("Options", "Уровень непрозрачности:")), 0, 0);
    opacityLayout->addWidget(pers_, 0, 1);
    // The slider spans the grid's three columns under the label and the percentage; column 2 takes
    // the stretch.
    opacityLayout->addWidget(trackBar1_, 1, 0, 1, 3);
    opacityLayout->setColumnStretch(2, 1);
    return PageOf({main, opacity});
}

// The hint page: the hint style as two exclusive radio buttons, plus the floating window's check
// box.
QWidget* TOptions::BuildHelpiPage() {
    auto* group = Group(QCoreApplication::translate("Options", "Тип подсказки"), this);
    auto* layout = new QVBoxLayout(group);
    typeHint_ =
        Named(new QRadioButton(QCoreApplication::translate("Options", "Всплывающяя подсказка")),
              "TypeHint");
    typeHintBalon_ =
        Named(new QRadioButton(QCoreApplication::translate("Options", "Фигурная подсказка")),
              "typeHintBalon");
    typeHint_->setChecked(true);
    layout->addWidget(typeHint_);
    layout->addWidget(typeHintBalon_);
    // popUpWin_ is created without a parent and stays outside the group box; PageOf gives it the
    // page as parent and puts it under the group.
    popUpWin_ = Named(new QCheckBox(QCoreApplication::translate("Options", "Плавающее окошко")),
                      "PopUpWin");
    return PageOf({group, popUpWin_});
}

// The log page: whether reports are kept, where the file goes, buttons to browse and view, and an
// optional size limit.
QWidget* TOptions::BuildLogiPage() {
    auto* reports = Group(QCoreApplication::translate("Options", "Отчёты работы:"), this);
    auto* reportsLayout = new QGridLayout(reports);
    otchetRaboti_ = Named(
        new QCheckBox(QCoreApplication::translate("Options", "Вести отчёты соединений с сетью")),
        "OtchetRaboti");
    logFileSave_ = Named(new QLineEdit, "LogFileSave");
    button2_ =
        Named(new QPushButton(QCoreApplication::translate("Options", "Обзор...")), "Button2");
    button3_ = Named(new QPushButton(QCoreApplication::translate("Options", "Просмотреть отчёт")),
                     "Button3");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button2_);
    buttons->addWidget(button3_);
    reportsLayout->addWidget(otchetRaboti_, 0, 0, 1, 2);
    reportsLayout->addWidget(new QLabel(QCoreApplication::translate("Options", "Место хранения:")),
                             1, 0);
    reportsLayout->addWidget(logFileSave_, 1, 1);
    reportsLayout->addLayout(buttons, 2, 0, 1, 2);

    auto* size = Group(QCoreApplication::translate("Options", "Контроль размера отчёта"), this);
    auto* sizeLayout = new QGridLayout(size);
    sizekontrol1_ = Named(new QCheckBox(QCoreApplication::translate(
                              "Options", "Контролировать размер файла с отчётом")),
                          "sizekontrol1");
    sizelogvalue1_ = Named(new QSpinBox, "sizelogvalue1");
    // The size limit is in kilobytes, from 1 to 9999, with 100 as the start.
    sizelogvalue1_->setRange(1, 9999);
    sizelogvalue1_->setValue(100);
    sizeLayout->addWidget(sizekontrol1_, 0, 0, 1, 4);
    sizeLayout->addWidget(new QLabel(QCoreApplication::translate("Options", "Максимальный размер")),
                          1, 0);
    sizeLayout->addWidget(sizelogvalue1_, 1, 1);
    sizeLayout->addWidget(new QLabel(QCoreApplication::translate("Options", "Кб (килобайт).")), 1,
                          2);
    sizeLayout->setColumnStretch(3, 1);

    // clicked is emitted by a user's click, not by setChecked, unlike toggled. Loading values into
    // these two boxes therefore does not run their slots.
    connect(otchetRaboti_, &QCheckBox::clicked, this, &TOptions::OtchetRabotiClick);
    connect(sizekontrol1_, &QCheckBox::clicked, this, &TOptions::sizekontrol1Click);
    return PageOf({reports, size});
}

// The autostart page: the login-start entry, plus starting minimised after a delay.
QWidget* TOptions::BuildAutorunPage() {
    auto* start = Group(QCoreApplication::translate("Options", "Автозагрузка"), this);
    auto* startLayout = new QVBoxLayout(start);
    autostart_ = Named(new QCheckBox(QCoreApplication::translate(
                           "Options", "Загружать программу при входе в систему")),
                       "autostart");
    startLayout->addWidget(autostart_);

    auto* run = Group(QCoreApplication::translate("Options", "Параметры запуска"), this);
    auto* runLayout = new QGridLayout(run);
    runminim_ = Named(
        new QCheckBox(QCoreApplication::translate("Options", "Запускать прогрумму свёрнутой")),
        "runminim");
    minimauto_ = Named(new QSpinBox, "minimauto");
    // The minimise delay runs from 1 to 999 milliseconds and starts at 1.
    minimauto_->setRange(1, 999);
    minimauto_->setValue(1);
    runLayout->addWidget(runminim_, 0, 0, 1, 4);
    runLayout->addWidget(new QLabel(QCoreApplication::translate("Options", "Сворачивать через")), 1,
                         0);
    runLayout->addWidget(minimauto_, 1, 1);
    runLayout->addWidget(new QLabel(QCoreApplication::translate("Options", "милисекунд.")), 1, 2);
    runLayout->setColumnStretch(3, 1);
    // As on the log page, clicked keeps runminimClick from running when the box is set from code.
    connect(runminim_, &QCheckBox::clicked, this, &TOptions::runminimClick);
    return PageOf({start, run});
}

// The budget page: a money sum, a megabyte allowance, warning thresholds, a rollover share, two
// check boxes, free hours, and two rule texts, all in one grid.
QWidget* TOptions::BuildBudgetPage() {
    auto* group = Group(QCoreApplication::translate("Options", "Бюджет на расчётный период"), this);
    auto* layout = new QGridLayout(group);
    budgetMoney_ = Named(new QLineEdit, "BudgetMoney");
    // An empty money field shows "нет" as its placeholder.
    budgetMoney_->setPlaceholderText(QCoreApplication::translate("Options", "нет"));
    budgetMegabytes_ = Named(new QSpinBox, "BudgetMegabytes");
    budgetMegabytes_->setRange(0, 100000000);
    // setSpecialValueText shows the text in place of the minimum, so 0 megabytes reads as "нет";
    // the rollover box below does the same at 0 %.
    budgetMegabytes_->setSpecialValueText(QCoreApplication::translate("Options", "нет"));
    budgetThresholds_ = Named(new QLineEdit, "BudgetThresholds");
    budgetRollover_ = Named(new QSpinBox, "BudgetRollover");
    budgetRollover_->setRange(0, 100);
    budgetRollover_->setSpecialValueText(QCoreApplication::translate("Options", "нет"));
    // Each pair is a label text, marked for extraction only, and the field it labels; the loop
    // below lays them out as rows 0 to 3.
    const std::pair<const char*, QWidget*> rows[] = {
        {QT_TRANSLATE_NOOP("Options", "Сумма:"), budgetMoney_},
        {QT_TRANSLATE_NOOP("Options", "Трафик по тарифу, МБ:"), budgetMegabytes_},
        {QT_TRANSLATE_NOOP("Options", "Предупреждать при, %:"), budgetThresholds_},
        {QT_TRANSLATE_NOOP("Options", "Остаток трафика переносить, %:"), budgetRollover_},
    };
    int row = 0;
    for (const auto& [text, field] : rows) {
        // The label text is translated here under the same "Options" context that
        // QT_TRANSLATE_NOOP marked it with.
        auto* label = new QLabel(QCoreApplication::translate("Options", text));
        label->setBuddy(field);
        // The 120-pixel minimum, together with left alignment, keeps the four fields at a fixed
        // shared width instead of stretching across column 1.
        field->setMinimumWidth(120);
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    }
    budgetHangUp_ = Named(
        new QCheckBox(QCoreApplication::translate("Options", "Разрывать соединение при 100 %")),
        "BudgetHangUp");
    // After the loop, row is 4. The widgets below take rows 4 to 8 in turn: hang-up, today's
    // notice, free hours, the free-hours rule, then the closing rule.
    layout->addWidget(budgetHangUp_, row++, 0, 1, 2);
    budgetTodayNotice_ =
        Named(new QCheckBox(QCoreApplication::translate(
                  "Options", "Сообщать, когда израсходовано то, что можно сегодня")),
              "BudgetTodayNotice");
    layout->addWidget(budgetTodayNotice_, row++, 0, 1, 2);
    budgetFreeHours_ = Named(new QLineEdit, "BudgetFreeHours");
    budgetFreeHours_->setPlaceholderText(QCoreApplication::translate("Options", "нет"));
    // At 300 pixels this field is wider than the others, because its text can hold several windows
    // separated by ";".
    budgetFreeHours_->setMinimumWidth(300);
    auto* freeLabel = new QLabel(QCoreApplication::translate("Options", "Бесплатные часы:"));
    freeLabel->setBuddy(budgetFreeHours_);
    layout->addWidget(freeLabel, row, 0);
    layout->addWidget(budgetFreeHours_, row++, 1);
    auto* freeRule =
        Named(new QLabel(QCoreApplication::translate(
                  "Options",
                  "Трафик в эти часы не идёт в счёт трафика по тарифу; стоимость — по тарифам. "
                  "День, как в тарифах, и целые часы, окна через «;», например: "
                  "«Все дни 0:00-6:00; Выходные дни 0:00-24:00».")),
              "BudgetFreeHoursRule");
    freeRule->setWordWrap(true);
    layout->addWidget(freeRule, row++, 0, 1, 2);
    auto* rule = Named(new QLabel(QCoreApplication::translate(
                           "Options",
                           "Каждое предупреждение приходит один раз за период. "
                           "Пороги — проценты через «;». Разрыв — при 100 % "
                           "бюджета, трафика или денег на счёте; остаток на счёте "
                           "задаётся на странице «Kestrova Время». Перенос — доля "
                           "трафика, оставшегося к концу периода, в следующий период.")),
                       "BudgetRule");
    rule->setWordWrap(true);
    // The closing rule takes the last row, 8, across both columns.
    layout->addWidget(rule, row, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return PageOf({group});
}

}  // namespace kestrova
