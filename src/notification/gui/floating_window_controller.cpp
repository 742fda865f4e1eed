#include "notification/gui/floating_window_controller.h"

#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "base/config_keys.h"
#include "base/program_flags.h"
#include "gui/dialogs.h"
#include "gui/floating_window_colours.h"
#include "gui/stored_color.h"
#include "gui/window_opacity.h"
#include "notification/gui/hints.h"
#include "notification/window_placement.h"
#include "notification/window_placer.h"

namespace kestrova {

namespace {

constexpr int kAfterResizeMs = 300;

// Bold 1, italic 2, underline 4, strike-out 8.
int StyleBits(const QFont& font) {
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
           (font.strikeOut() ? 8 : 0);
}

// A face of "" and a size of 0 leave the platform's default. The character set has no
// meaning for the Unicode fonts here.
QFont FontOf(const std::string& name, int size, int style) {
    QFont font;
    if (!name.empty()) font.setFamily(QString::fromStdString(name));
    if (size > 0) font.setPointSize(size);
    font.setBold((style & 1) != 0);
    font.setItalic((style & 2) != 0);
    font.setUnderline((style & 4) != 0);
    font.setStrikeOut((style & 8) != 0);
    return font;
}

// The text's font: the window opens with the second reader's defaults, its reloads take the
// usual ones.
QFont FontOf(const Settings& settings, SettingReader reader) {
    return FontOf(settings.Text(setting::StatWinFontName, reader),
                  settings.Integer(setting::StatWinFontSize, reader),
                  settings.Integer(setting::StatWinFontStyle) & 0xFF);
}

ScreenSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ScreenSize{screen->size().width(), screen->size().height()} : ScreenSize{};
}

int PixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

}  // namespace

FloatingWindowController::FloatingWindowController(FloatingWindowCommands& commands,
                                                   QTimer& refresh, ProgramFlags& flags,
                                                   std::function<void()> openOptions,
                                                   Dialogs& dialogs, Settings& settings,
                                                   std::function<std::string()> statText,
                                                   WindowSystem system, WindowPlacer* placer)
    : refresh_(refresh),
      flags_(flags),
      openOptions_(std::move(openOptions)),
      dialogs_(dialogs),
      settings_(settings),
      statText_(std::move(statText)),
      system_(system),
      placer_(placer),
      settingsChanged_(settings_.Listen([this] { ReloadLook(); })) {
    connect(&commands.toggle, &Command::run, this, &FloatingWindowController::ToolButton1Click);
    connect(&commands.toggleFromTray, &Command::run, this, &FloatingWindowController::N33Click);
    connect(&commands.refresh, &Command::run, this, &FloatingWindowController::RefreshTimer);
}

FloatingWindowController::~FloatingWindowController() {
    if (window_ && shownSinceSave_) SavePlacement();
}

void FloatingWindowController::Create() {
    if (window_) return;
    window_ = std::make_unique<THints>();
    THints& w = *window_;
    w.onShow = [this] { FormShow(); };
    w.onClose = [this] { FormCloseQuery(); };
    w.onGrown = [this](const QPoint& before) { Grown(before); };
    const auto bind = [this, &w](const char* name, void (FloatingWindowController::*slot)()) {
        connect(w.GenPopup()->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered,
                this, slot);
    };
    bind("ChangeColor", &FloatingWindowController::ChangeColorClick);
    bind("N1", &FloatingWindowController::N1Click);
    bind("N2", &FloatingWindowController::N2Click);
    bind("CloseWin", &FloatingWindowController::CloseWinClick);
}

void FloatingWindowController::ShowAtStart() {
    settings_.Refresh();
    if (settings_.Integer(setting::StatWin) != 1) return;
    flags_.floatingWindowMade = true;
    Create();
    Show();
}

void FloatingWindowController::ToolButton1Click() {
    if (flags_.floatingWindowShown) {
        refresh_.stop();
        if (window_) window_->close();
        flags_.floatingWindowShown = false;
        return;
    }
    flags_.floatingWindowMade = true;
    Create();  // once: from then on the same window is only shown and hidden
    Show();
}

void FloatingWindowController::Show() {
    Prepare();
    window_->show();
    if (placer_ && placer_->Needed() && restoredAt_)
        placer_->Place(THints::kCaption, restoredAt_->x(), restoredAt_->y());
    refresh_.start();
    flags_.floatingWindowShown = true;
}

void FloatingWindowController::Prepare() {
    THints& w = *window_;
    settings_.Refresh();
    const FloatingWindowColours look = FloatingWindowColoursOf(settings_);
    w.SetBackground(look.background);
    // Sized for the whole text in the look of the first reload too, before the look it opens
    // with: the reload then needs no new size.
    lastText_ = statText_();
    w.SetText(QString::fromStdString(lastText_));
    w.SetTextLook(FontOf(settings_, SettingReader::Usual), look.text);
    const QSize reloaded = w.size();
    w.SetTextLook(FontOf(settings_, SettingReader::Second), look.text);
    w.GrowTo(reloaded);
    lookOpened_ = true;
    ApplyOpacity(w, settings_.Integer(setting::transporant));
    RestorePlacement();
}

void FloatingWindowController::N33Click() {
    ToolButton1Click();  // the tray menu runs the tool bar command
}

void FloatingWindowController::RefreshTimer() {
    // Out of sight nothing is laid out: the text is set when the window shows again.
    if (!window_ || !window_->isVisible()) return;
    // The look the window opened with gives way to the reloaded one, as once a second before.
    if (lookOpened_) ReloadLook();
    std::string text = statText_();
    if (text == lastText_) return;
    lastText_ = std::move(text);
    window_->SetText(QString::fromStdString(lastText_));
}

void FloatingWindowController::FormShow() {
    // Its look, text, size and place were set before it was shown (Prepare).
    flags_.floatingWindowShown = true;
    shownSinceSave_ = true;
}

// A desktop that places the window anew on each resize (sway) puts it back where it stood.
void FloatingWindowController::Grown(const QPoint& before) {
    if (!placer_ || !placer_->Needed() || !system_.reportsPositions) return;
    // Once the desktop has had the resize: asked sooner, it would place the window first and
    // centre it after.
    QTimer::singleShot(kAfterResizeMs, this, [this, before] {
        placer_->Place(THints::kCaption, before.x(), before.y());
    });
}

// The colours and font as the settings now hold them, while the window is seen; showing it
// reads everything anew.
void FloatingWindowController::ReloadLook() {
    if (!window_ || !flags_.floatingWindowShown) return;
    lookOpened_ = false;
    const FloatingWindowColours look = FloatingWindowColoursOf(settings_);
    window_->SetBackground(look.background);
    window_->SetTextLook(FontOf(settings_, SettingReader::Usual), look.text);
}

void FloatingWindowController::FormCloseQuery() {
    flags_.floatingWindowShown = false;
    if (!window_) return;
    refresh_.stop();  // no text to set while nobody sees it; the show command starts it again
    SavePlacement();
}

void FloatingWindowController::CloseWinClick() {
    flags_.floatingWindowShown = false;
    if (window_) window_->close();
}

void FloatingWindowController::N2Click() {
    if (openOptions_) openOptions_();
}

void FloatingWindowController::ChangeColorClick() {
    THints& w = *window_;
    const QColor chosen = QColorDialog::getColor(w.Background(), &w);
    if (!chosen.isValid()) return;
    try {
        // Both colours: one stored alone would give the other the stored default, black.
        settings_.Write(SettingChanges()
                            .Integer(setting::StatWinFontColor, BgrOf(w.TextColor()))
                            .Integer(setting::StatWinColor, BgrOf(chosen)));
    } catch (const IniWriteError& e) {
        dialogs_.Error(&w, QString::fromLocal8Bit(e.what()));
        return;
    }
    w.SetBackground(chosen);
}

void FloatingWindowController::N1Click() {
    THints& w = *window_;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, w.font(), &w);
    if (!ok) return;
    try {
        // The font dialog here has no colour: the text keeps the colour it has, and the
        // background is stored beside it, as both colours are stored or neither.
        settings_.Write(SettingChanges()
                            .Text(setting::StatWinFontName, chosen.family().toStdString())
                            .Integer(setting::StatWinFontSize, chosen.pointSize())
                            .Integer(setting::StatWinFontColor, BgrOf(w.TextColor()))
                            .Integer(setting::StatWinColor, BgrOf(w.Background()))
                            .Integer(setting::StatWinFontStyle, StyleBits(chosen)));
    } catch (const IniWriteError& e) {
        dialogs_.Error(&w, QString::fromLocal8Bit(e.what()));
        return;
    }
    w.SetTextLook(chosen, w.TextColor());
}

void FloatingWindowController::RestorePlacement() {
    THints& w = *window_;
    restoredAt_.reset();
    const std::optional<WindowPlacement> stored =
        kestrova::RestorePlacement(IniSnapshot(settings_.File()), config::kPlacementSection,
                                   PrimaryScreenSize(), PixelsPerInch());
    if (!stored) return;
    const QRect rect(stored->normal.left, stored->normal.top, w.width(), w.height());
    // A position left from another screen arrangement, off every screen of this session,
    // would hide the window for good: it goes back to where it was designed to stand.
    bool onScreen = false;
    for (const QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->geometry().intersects(rect);
    restoredAt_ = onScreen ? rect.topLeft() : QPoint(THints::kDesignLeft, THints::kDesignTop);
    w.move(*restoredAt_);
}

void FloatingWindowController::SavePlacement() {
    shownSinceSave_ = false;
    // Where every window reads 0,0, the place the user gave it stays as it was stored.
    if (!system_.reportsPositions) return;
    const THints& w = *window_;
    WindowPlacement p;
    p.pixelsPerInch = PixelsPerInch();
    const QRect r = w.geometry();
    p.normal = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    try {
        IniFile file(settings_.File());
        kestrova::SavePlacement(file, config::kPlacementSection, p, PrimaryScreenSize());
    } catch (const IniWriteError&) {
        // The placement is a convenience: a refused write leaves the last one stored.
    }
}

}  // namespace kestrova
