/*
 * Opens and drives the options dialog for the main window. PrefButClick and N2Click raise a dialog
 * already open rather than make a second; a new one is filled from the settings, the autostart
 * entry, the floating window's colours and the present links. Apply checks the values, writes them
 * through ApplyOptions and reports what failed; the colour, font and log-file pickers fill
 * controls only, while the opacity slider writes its setting at once and previews it. The dialog
 * deletes itself when closed, so each handler tests dialog_, also after a nested dialog returns.
 */
#include "settings/gui/options_controller.h"

#include "gui/interface_translation.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include "base/program_flags.h"
#include "base/settings.h"
#include "gui/bring_to_front.h"
#include "gui/dialogs.h"
#include "gui/fade_in.h"
#include "gui/floating_window_colours.h"
#include "gui/locale_bridge.h"
#include "gui/stored_color.h"
#include "gui/window_opacity.h"
#include "meter/interface_table.h"
#include "meter/metered_link.h"
#include "settings/autostart.h"
#include "settings/gui/options.h"

namespace kestrova {

namespace {

// The floating window's caption, by which the opacity preview finds it.
const QString kFloatingWindowCaption = QStringLiteral("kvhintv0.4");

// Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out, so style 5 gives a bold underlined
// font.
QFont QFontOf(const FontChoice& choice) {
    QFont font;  // the platform's default face and size where the choice leaves them open
    if (!choice.name.empty()) font.setFamily(TextOf(choice.name));
    if (choice.size > 0) font.setPointSize(choice.size);
    font.setBold((choice.style & 1) != 0);
    font.setItalic((choice.style & 2) != 0);
    font.setUnderline((choice.style & 4) != 0);
    font.setStrikeOut((choice.style & 8) != 0);
    return font;
}

// Inverse of QFontOf for name, size and style; a pixel-sized font, whose pointSize is -1, is
// stored as size 0, which QFontOf reads as the default size.
FontChoice ChoiceOf(const QFont& font, const FontChoice& before) {
    FontChoice choice = before;  // the colour and the character set stay
    choice.name = font.family().toStdString();
    choice.size = std::max(0, font.pointSize());
    choice.style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                   (font.strikeOut() ? 8 : 0);
    return choice;
}

}  // namespace

OptionsController::OptionsController(OptionsCommands& commands, QWidget& window,
                                     ProgramFlags& flags, QTimer& onrunminim, OptionsPorts ports)
    : window_(window), flags_(flags), onrunminim_(onrunminim), ports_(std::move(ports)) {
    // The open command's run signal is the only connection made here; the dialog's own signals are
    // connected per dialog in Open.
    connect(&commands.open, &Command::run, this, &OptionsController::PrefButClick);
}

OptionsController::~OptionsController() {
    delete dialog_.data();
}

// A second open command raises the shown dialog instead of building another.
void OptionsController::PrefButClick() {
    if (dialog_) {
        BringToFront(dialog_);
        return;
    }
    Open(TOptions::DefaultPage);
}

void OptionsController::N2Click() {
    if (dialog_) {
        // The tree keeps its selection.
        dialog_->Notebook()->setCurrentIndex(TOptions::PopUpWinPage);
        BringToFront(dialog_);
        return;
    }
    Open(TOptions::PopUpWinPage);
}

// Each present link with what the automatic rule makes of it.
QList<TOptions::LinkChoice> OptionsController::LinkChoices() {
    QList<TOptions::LinkChoice> links;
    for (const InterfaceRow& row : ports_.interfaces.Snapshot()) {
        // Judged with an empty stored name, so each verdict is the automatic rule's own; loopback
        // links are never offered.
        const LinkVerdict verdict = JudgeLink(row, std::string(), ports_.meteredFlags);
        if (verdict == LinkVerdict::Loopback) continue;
        links.append({TextOf(row.name), TextOf(VerdictText(verdict))});
    }
    return links;
}

void OptionsController::Open(int page) {
    // No owner: the dialog has its own taskbar entry and stays while the main window hides.
    auto* dialog = new TOptions;
    // The destroyed hook clears optionsOpen however the dialog ends.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    // A new dialog may report one opacity write failure again.
    opacityWriteReported_ = false;
    QObject::connect(dialog, &QObject::destroyed, [this] { flags_.optionsOpen = false; });
    QObject::connect(dialog->BitBtn1(), &QPushButton::clicked, [this] { BitBtn1Click(); });
    QObject::connect(dialog->OkBtn(), &QPushButton::clicked, [this] { OkBtnClick(); });
    QObject::connect(dialog->BitBtn3(), &QPushButton::clicked, [this] { BitBtn3Click(); });
    QObject::connect(dialog->SecretPanel1(), &ColorSwatch::clicked, [this] { Panel1Click(); });
    QObject::connect(dialog->SecretPanel2(), &ColorSwatch::clicked,
                     [this] { SecretPanel2Click(); });
    QObject::connect(dialog->Button1(), &QPushButton::clicked, [this] { Button1Click(); });
    QObject::connect(dialog->Button2(), &QPushButton::clicked, [this] { Button2Click(); });
    QObject::connect(dialog->Button3(), &QPushButton::clicked, [this] { Button3Click(); });
    QObject::connect(dialog->TrackBar1(), &QSlider::valueChanged,
                     [this](int position) { TrackBar1Change(position); });

    dialog->TreeView()->expandAll();
    // Offered before ShowValues, which selects the stored cost format by data; LoadOptions is told
    // whether that entry exists.
    const std::optional<MoneyFormat> languageMoney = LanguageMoneyFormat();
    if (languageMoney) dialog->OfferLanguageMoney(TextOf(languageMoney->unit));
    OptionsLoad load =
        LoadOptions(ports_.settings, ports_.autostart.IsOn(), languageMoney.has_value());
    // The swatches show the colours the floating window has, which Apply then writes.
    const FloatingWindowColours colours = FloatingWindowColoursOf(ports_.settings);
    load.values.windowColor = BgrOf(colours.background);
    // The same text colour goes into the font choice, which ChoiceOf keeps through font changes.
    load.values.textColor = load.values.font.color = BgrOf(colours.text);
    dialog->ShowValues(load);
    dialog->ShowLinks(LinkChoices(), TextOf(load.values.interfaceName));
    dialog->OpenOnPage(page);
    const QRect over = window_.frameGeometry();
    // Centred over the main window's frame, with the size PlaceControls fixed.
    dialog->move(over.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    flags_.optionsOpen = true;
    FadeIn(dialog, TOptions::kOpacity);
    // Loading problems are shown once the dialog is up; any left after the dialog closes are
    // skipped.
    for (const std::string& problem : load.problems)
        if (dialog_) ports_.dialogs.Error(dialog_, TextOf(problem));
}

// True only when every check passed and ApplyOptions wrote every key; OkBtnClick closes the dialog
// on that.
bool OptionsController::BitBtn1Click() {
    if (!dialog_) return false;
    // A period or budget problem opens WarningPage when CheckPeriod also reports it, otherwise
    // BudgetPage; the MQTT values are checked only once CheckOptions passes.
    if (const std::optional<std::string> problem = CheckOptions(dialog_->Values())) {
        ports_.dialogs.Error(dialog_, TextOf(*problem));
        if (dialog_)
            dialog_->OpenOnPage(CheckPeriod(dialog_->Values()) ? TOptions::WarningPage
                                                               : TOptions::BudgetPage);
        return false;
    }
    if (const std::optional<std::string> problem = CheckMqttOptions(dialog_->Values().mqtt)) {
        ports_.dialogs.Error(dialog_, TextOf(*problem));
        if (dialog_) dialog_->OpenOnPage(TOptions::PublishPage);
        return false;
    }
    // Cleared first, so only a refusal SetAutostart records during this apply is shown, even when
    // a later key fails.
    autostartProblem_.reset();
    const std::optional<ApplyFailure> failure =
        ApplyOptions(ports_.settings, dialog_->Values(), ports_.decimalSeparator, *this);
    if (autostartProblem_) ports_.dialogs.Error(dialog_, TextOf(*autostartProblem_));
    if (failure) {
        // The keys before this one already held their values: none after it was written.
        ports_.dialogs.Error(dialog_, TextOf(failure->message) +
                                          QCoreApplication::translate(
                                              "Options", "\nНе сохранены настройки, начиная с %1.")
                                              .arg(TextOf(failure->key)));
        return false;
    }
    return true;
}

void OptionsController::OkBtnClick() {
    // A refused write keeps the dialog open with what the user set.
    if (BitBtn1Click() && dialog_) dialog_->close();
}

void OptionsController::BitBtn3Click() {
    // Closing without Apply writes nothing, except the opacity the slider already wrote.
    if (dialog_) dialog_->close();
}

void OptionsController::Panel1Click() {
    if (!dialog_) return;
    // The dialog starts from the colour the window has, not from the swatch's.
    ports_.settings.Refresh();
    const QColor chosen =
        QColorDialog::getColor(FloatingWindowColoursOf(ports_.settings).background, dialog_,
                               QCoreApplication::translate("Options", "Выбор цвета"));
    // A cancelled colour dialog gives an invalid colour and leaves the swatch as it was.
    if (chosen.isValid() && dialog_) dialog_->SecretPanel1()->SetColor(BgrOf(chosen));
}

void OptionsController::SecretPanel2Click() {
    if (!dialog_) return;
    ports_.settings.Refresh();
    const QColor chosen =
        QColorDialog::getColor(FloatingWindowColoursOf(ports_.settings).text, dialog_,
                               QCoreApplication::translate("Options", "Выбор цвета"));
    if (chosen.isValid() && dialog_) dialog_->SecretPanel2()->SetColor(BgrOf(chosen));
}

void OptionsController::Button1Click() {
    if (!dialog_) return;
    bool confirmed = false;
    const QFont chosen =
        QFontDialog::getFont(&confirmed, QFontOf(dialog_->Font()), dialog_,
                             QCoreApplication::translate("Options", "Выбор параметров шрифта"));
    // Only the dialog's font changes; Apply saves it.
    if (confirmed && dialog_) dialog_->SetFont(ChoiceOf(chosen, dialog_->Font()));
}

void OptionsController::TrackBar1Change(int position) {
    if (!dialog_) return;
    // The percentage follows every position, with or without translucency.
    dialog_->pers()->setText(TextOf(OpacityPercent(position)));
    // Where windows cannot be translucent the position is saved by Apply alone.
    if (!CanMakeTranslucent()) return;
    // Looked up on each move, so the preview reaches a floating window shown after the dialog
    // opened.
    QWidget* floating = FindTopLevelByCaption(kFloatingWindowCaption);
    try {
        // Written at once, so it stays even when the dialog is then closed with "Отмена".
        ports_.settings.Write(SettingChanges().Integer(setting::transporant, position));
    } catch (const IniWriteError& error) {
        // Told once: the slider moves many times a second.
        if (!std::exchange(opacityWriteReported_, true))
            ports_.dialogs.Error(dialog_, TextOf(error.what()));
    }
    // The preview goes ahead even when the write failed.
    if (floating != nullptr) ApplyOpacity(*floating, position);
}

void OptionsController::Button2Click() {
    if (!dialog_) return;
    const QString chosen = ports_.dialogs.SaveFile(
        dialog_, QCoreApplication::translate("Options", "Сохранить файл как..."),
        QCoreApplication::translate("Options", "Отчёты соединений (*.log)"));
    if (chosen.isEmpty() || !dialog_) return;
    // The chosen path only fills the field; Apply stores it.
    dialog_->LogFileSave()->setText(TextOf(WithLogExtension(chosen.toStdString())));
}

void OptionsController::Button3Click() {
    // The file the field names now, not the stored one.
    if (dialog_ && ports_.viewLog) ports_.viewLog(dialog_, dialog_->LogFileSave()->text());
}

void OptionsController::SetAutostart(bool on) {
    // Kept for BitBtn1Click to show after ApplyOptions returns.
    autostartProblem_ = ports_.autostart.Set(on);
}

void OptionsController::SetRunMinimizedDelay(int milliseconds) {
    // The timer has fired by now: the delay counts from the next start.
    onrunminim_.setInterval(milliseconds);
}

}  // namespace kestrova
