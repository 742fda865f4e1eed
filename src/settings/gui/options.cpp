/*
 * Builds the options dialog and moves values between its controls and OptionsValues. The tree's
 * node positions, in kNodes order, pick pages of a stacked widget whose indices are the Page
 * values; PlaceControls then sizes everything from the classic layout, grown to the font.
 * ShowValues fills the controls from an OptionsLoad and Values reads them back, converting
 * free-hours day names between the stored and the shown language on the way. The buttons, swatches
 * and slider are wired by the options controller.
 */
#include "settings/gui/options.h"

#include "base/money_pattern.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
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
#include "rates/rate_table.h"
#include "settings/gui/options_parts.h"

namespace kestrova {

using namespace options_parts;

namespace {

// The tree's nodes top to bottom, each with the position of its parent (-1: top level).
struct Node {
    const char* text;
    int parent;
};
// BuildTree creates items in this order, so a parent must come before its children, and PageOfNode
// maps the same positions to pages; moving a node means moving its kPages entry too.
constexpr Node kNodes[] = {
    {QT_TRANSLATE_NOOP("Options", "Основная настройка"), -1},
    {QT_TRANSLATE_NOOP("Options", "Плавающее окошко"), 0},
    {QT_TRANSLATE_NOOP("Options", "Загрузка"), 0},
    {QT_TRANSLATE_NOOP("Options", "Настройка счётчика"), -1},
    {QT_TRANSLATE_NOOP("Options", "Время"), 3},
    {QT_TRANSLATE_NOOP("Options", "Трафик"), 3},
    {QT_TRANSLATE_NOOP("Options", "Отображение статистики"), -1},
    {QT_TRANSLATE_NOOP("Options", "Ведение логов работы"), -1},
    {QT_TRANSLATE_NOOP("Options", "Бюджет"), -1},
    {QT_TRANSLATE_NOOP("Options", "Публикация"), -1},
};

// The free hours' day names: Config.ini holds them as the rate files do (in Russian), the field
// shows them in the interface's language. Each window's day is its longest name that is
// followed by a blank; the rest of the text stays as typed.
QString FreeHoursDays(const QString& text, bool toShown) {
    // Each ';'-separated window is converted alone: when shown, " Вторник 9:00-18:00 ;; " gives
    // three windows, of which only the first survives, as the shown name of Вторник followed by "
    // 9:00-18:00".
    QStringList windows = text.split(QLatin1Char(';'));
    for (QString& window : windows) {
        const QString trimmed = window.trimmed();
        int best = -1, bestLength = 0;
        for (int i = 0; i < static_cast<int>(std::size(kDayTexts)); ++i) {
            // When storing, the translated names are matched, so a day typed in Russian under
            // another language stays as typed, which is already its stored form.
            const QString from = toShown ? QString::fromUtf8(kDayTexts[i])
                                         : QCoreApplication::translate("Rates", kDayTexts[i]);
            // A name counts only when followed by a blank, so a window holding just a day name
            // keeps its text; where one name plus blank begins another, the longer wins.
            if (from.size() > bestLength && trimmed.startsWith(from + QLatin1Char(' '))) {
                best = i;
                bestLength = static_cast<int>(from.size());
            }
        }
        if (best < 0) {
            window = trimmed;
            continue;
        }
        const QString to = toShown ? QCoreApplication::translate("Rates", kDayTexts[best])
                                   : QString::fromUtf8(kDayTexts[best]);
        window = to + trimmed.mid(bestLength);
    }
    // Windows emptied by doubled or trailing separators are dropped, so an empty text stays empty.
    windows.removeAll(QString());
    return windows.join(QStringLiteral("; "));
}

QString FreeHoursShown(const QString& stored) {
    return FreeHoursDays(stored, true);
}

QString FreeHoursStored(const QString& shown) {
    return FreeHoursDays(shown, false);
}

}  // namespace

// Positions are counted as QTreeWidgetItemIterator visits nodes, depth first in kNodes order: 1
// gives PopUpWinPage, 3 gives WarningPage, and the node count, which TreeViewChange reaches with
// no current node, falls outside.
int TOptions::PageOfNode(int position) {
    constexpr int kPages[] = {DefaultPage, PopUpWinPage, AutorunPage, WarningPage, TimePage,
                              TrafPage,    HelpiPage,    LogiPage,    BudgetPage,  PublishPage};
    if (position < 0 || position >= static_cast<int>(std::size(kPages))) return WarningPage;
    return kPages[position];
}

TOptions::TOptions(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QCoreApplication::translate("Options", "Настройки"));
    setModal(false);

    BuildTree();
    notebook_ = Named(new QStackedWidget(this), "Notebook");
    // Added in the order of enum Page, because Page values serve directly as stack indices; a page
    // inserted elsewhere shifts every later one.
    for (QWidget* page : {BuildDefaultPage(), BuildWarningPage(), BuildTimePage(), BuildTrafPage(),
                          BuildPopUpWinPage(), BuildHelpiPage(), BuildLogiPage(),
                          BuildAutorunPage(), BuildBudgetPage(), BuildPublishPage()})
        notebook_->addWidget(page);
    notebook_->setCurrentIndex(DefaultPage);

    okBtn_ = Named(new QPushButton(QStringLiteral("&OK"), this), "OkBtn");
    bitBtn3_ =
        Named(new QPushButton(QCoreApplication::translate("Options", "Отмена"), this), "BitBtn3");
    bitBtn1_ = Named(new QPushButton(QCoreApplication::translate("Options", "&Применить"), this),
                     "BitBtn1");
    okBtn_->setDefault(true);
    // Last, because it measures the tree's items, every page and the button texts.
    PlaceControls();
}

void TOptions::PlaceControls() {
    // The classic layout (tree 161 wide, pages 387 x 249, buttons 75 x 25), grown where this
    // desktop's font needs more room, so that no text is cut.
    constexpr int kMargin = 8;
    constexpr int kGap = 7;
    int treeWidth = 161;
    const QFontMetrics metrics(treeView_->font());
    // Each node needs its text, one indentation step per level (roots 1, children 2), both frames
    // and 12 more: a child with a 120-pixel text and a 1-pixel frame needs 120 + 28 + 2 + 12 =
    // 162.
    for (QTreeWidgetItemIterator it(treeView_); *it != nullptr; ++it) {
        int depth = 1;  // the root's branch marks take one step too
        for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) ++depth;
        treeWidth = std::max(treeWidth, metrics.horizontalAdvance((*it)->text(0)) +
                                            depth * treeView_->indentation() +
                                            2 * treeView_->frameWidth() + 12);
    }
    int pageWidth = 387, pageHeight = 249;
    for (int i = 0; i < notebook_->count(); ++i)
        pageWidth = std::max(pageWidth, notebook_->widget(i)->minimumSizeHint().width());
    // A wrapped rule's height is known only for a width: the page is as tall as its lines are
    // at the width it gets.
    for (int i = 0; i < notebook_->count(); ++i) {
        QWidget* page = notebook_->widget(i);
        pageHeight = std::max(pageHeight, page->minimumSizeHint().height());
        if (page->hasHeightForWidth())
            pageHeight = std::max(pageHeight, page->heightForWidth(pageWidth));
    }
    int buttonWidth = 75;
    for (QPushButton* button : {okBtn_, bitBtn3_, bitBtn1_})
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    // Classic sizes give pageX = 8 + 161 + 7 = 176, buttonsY = 8 + 249 + 7 = 264, width 176 + 387
    // + 18 = 581 and height 264 + 25 + 20 = 309, i.e. kClientWidth by kClientHeight.
    const int pageX = kMargin + treeWidth + kGap;
    const int buttonsY = kMargin + pageHeight + kGap;
    const int width = pageX + pageWidth + 18;
    const int height = std::max(kClientHeight, buttonsY + 25 + 20);
    treeView_->setGeometry(kMargin, kMargin, treeWidth, height - 2 * kMargin - 12);
    notebook_->setGeometry(pageX, kMargin, pageWidth, pageHeight);
    // The three buttons end 10 short of the page's right edge, 5 apart: classic x = 176 + 387 -
    // 225 - 10 = 328, so they start at 328, 408 and 488.
    int x = pageX + pageWidth - 3 * buttonWidth - 10;
    for (QPushButton* button : {okBtn_, bitBtn3_, bitBtn1_}) {
        button->setGeometry(x, buttonsY, buttonWidth, 25);
        // Without this a focused button would take Enter from OK, the default.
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
    // items[k] is the item for kNodes[k], so a parent index names an item made earlier.
    std::vector<QTreeWidgetItem*> items;
    for (const Node& node : kNodes) {
        QTreeWidgetItem* item =
            node.parent < 0 ? new QTreeWidgetItem(treeView_)
                            : new QTreeWidgetItem(items[static_cast<std::size_t>(node.parent)]);
        item->setText(0, QCoreApplication::translate("Options", node.text));
        items.push_back(item);
    }
    treeView_->expandAll();
    // Connected after building, while notebook_ is still null, so no current-item change during
    // building reaches TreeViewChange.
    connect(treeView_, &QTreeWidget::currentItemChanged, this, &TOptions::TreeViewChange);
}

void TOptions::OpenOnPage(int page) {
    int position = 0;
    // Every page has a node in PageOfNode's table, e.g. PopUpWinPage at position 1; making it
    // current switches pages through TreeViewChange.
    for (QTreeWidgetItemIterator it(treeView_); *it != nullptr; ++it, ++position) {
        if (PageOfNode(position) == page) {
            treeView_->setCurrentItem(*it);
            break;
        }
    }
    // Set directly too: an item that is already current emits no change.
    notebook_->setCurrentIndex(page);
}

void TOptions::TreeViewChange() {
    // The node's position in the expanded tree, counted from the top.
    int position = 0;
    // With no current node the loop runs to the end, and PageOfNode maps that count to
    // WarningPage.
    for (QTreeWidgetItemIterator it(treeView_); *it != nullptr; ++it, ++position)
        if (*it == treeView_->currentItem()) break;
    notebook_->setCurrentIndex(PageOfNode(position));
}

void TOptions::OtchetRabotiClick() {
    EnableLogPath(otchetRaboti_->isChecked());
}

// The path field and the button that picks the file are switched together.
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
    // Its data is empty, so an empty stored name selects automatic choice.
    interface_->addItem(QCoreApplication::translate("Options", "Автоматически"), QString());
    // True from the start for an empty `stored`, which the first entry already matches; otherwise
    // only an exactly equal link name sets it.
    bool storedPresent = stored.isEmpty();
    for (const LinkChoice& link : links) {
        // The reason appears only in the shown text; the item data stays the bare name, which
        // Values stores.
        interface_->addItem(link.reason.isEmpty()
                                ? link.name
                                : QStringLiteral("%1 (%2)").arg(link.name, link.reason),
                            link.name);
        storedPresent = storedPresent || link.name == stored;
    }
    if (!storedPresent) interface_->addItem(stored, stored);
    interface_->setCurrentIndex(std::max(0, interface_->findData(stored)));
}

void TOptions::OfferLanguageMoney(const QString& unit) {
    const QString caption =
        unit.isEmpty() ? QCoreApplication::translate("Options", "Без денежной единицы")
                       : QCoreApplication::translate("Options", "Местная валюта - %1").arg(unit);
    // Its data is kLanguageCostFormat, so ShowValues selects it by value like any other format.
    denFormat_->insertItem(0, caption, kLanguageCostFormat);
}

void TOptions::ShowValues(const OptionsLoad& load) {
    const OptionsValues& v = load.values;
    secretPanel1_->SetColor(v.windowColor);
    secretPanel2_->SetColor(v.textColor);
    minimauto_->setValue(v.runMinimizedDelay);
    font_ = v.font;
    autostart_->setChecked(v.autostart);
    // Combos are selected by item data; a value not listed falls back to the first item.
    denFormat_->setCurrentIndex(std::max(0, denFormat_->findData(v.costFormat)));
    language_->setCurrentIndex(std::max(0, language_->findData(TextOf(v.language))));
    languageNote_->setVisible(false);
    sizekontrol1_->setChecked(v.limitLogSize);
    sizelogvalue1_->setEnabled(load.enabled.logSize);
    sizelogvalue1_->setValue(v.logSizeKB);
    (v.trafficType == 1 ? outTraf_ : v.trafficType == 2 ? allTraf_ : intraf_)->setChecked(true);
    (v.balloonHint ? typeHintBalon_ : typeHint_)->setChecked(true);
    popUpWin_->setChecked(v.showFloatingWindow);
    otchetRaboti_->setChecked(v.keepLog);
    // Only switched off here; enabled path controls keep their current state.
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
    // Lists only the stored name; the controller calls ShowLinks again with the present links.
    ShowLinks({}, TextOf(v.interfaceName));
    periodStart_->setValue(v.periodStart);
    (v.periodOfDays ? periodOfDays_ : periodMonthly_)->setChecked(true);
    periodDays_->setValue(v.periodDays);
    const QDate from = QDate::fromString(TextOf(v.periodFrom), Qt::ISODate);
    // An empty or non-ISO stored date shows today.
    periodFrom_->setDate(from.isValid() ? from : QDate::currentDate());
    budgetMoney_->setText(TextOf(v.budgetMoney));
    budgetMegabytes_->setValue(v.budgetMegabytes);
    budgetThresholds_->setText(TextOf(v.budgetThresholds));
    budgetHangUp_->setChecked(v.budgetHangUp);
    budgetRollover_->setValue(v.budgetRollover);
    budgetTodayNotice_->setChecked(v.budgetTodayNotice);
    budgetFreeHours_->setText(FreeHoursShown(TextOf(v.budgetFreeHours)));
    budgetFreeHours_->setCursorPosition(0);
    ShowMqtt(v.mqtt);
    // Last: its change handler writes the opacity at once. The percentage is shown here too,
    // as a position already at the stored value sends no change.
    pers_->setText(TextOf(OpacityPercent(v.opacity)));
    trackBar1_->setValue(v.opacity);
}

OptionsValues TOptions::Values() const {
    OptionsValues v;
    v.restorePage = savePosTabs_->isChecked();
    v.minimizeToTray = minimize_->isChecked();
    v.showTrayIcon = viewTrayIcon_->isChecked();
    v.perMegabyte = meg_->isChecked();
    // Combos are read by item data, so translated captions and reasons never reach the settings.
    v.costFormat = denFormat_->currentData().toInt();
    v.language = language_->currentData().toString().toStdString();
    v.interfaceName = interface_->currentData().toString().toStdString();
    v.periodStart = periodStart_->value();
    v.periodOfDays = periodOfDays_->isChecked();
    v.periodDays = periodDays_->value();
    v.periodFrom = periodFrom_->date().toString(Qt::ISODate).toStdString();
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
    v.budgetRollover = budgetRollover_->value();
    v.budgetTodayNotice = budgetTodayNotice_->isChecked();
    // simplified turns tabs and runs of blanks into single spaces, so a name followed by a tab is
    // still matched.
    v.budgetFreeHours = FreeHoursStored(budgetFreeHours_->text().simplified()).toStdString();
    v.mqtt = MqttValues();
    return v;
}

}  // namespace kestrova
