#include "notification/gui/tray_controller.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "base/program_flags.h"
#include "base/thread_check.h"
#include "gui/bring_to_front.h"
#include "gui/icons.h"
#include "gui/window_opacity.h"

namespace kestrova {

namespace {

constexpr int kFrameMs = 100;
constexpr int kBalloonMs = 10'000;
// The balloon's title, in the interface's language.
std::string BalloonTitle() {
    return QCoreApplication::translate("Tray", "Статистика").toStdString();
}

std::string LinesOf(std::string statText) {
    std::replace(statText.begin(), statText.end(), '\r', '\n');
    return statText;
}

// The first `count` characters of UTF-8 `text`.
std::string Left(const std::string& text, int count) {
    return QString::fromStdString(text).left(count).toStdString();
}

// "Ctrl+P" as com.canonical.dbusmenu's shortcut: {"Control", "P"}.
std::vector<std::string> ShortcutParts(const QString& portable) {
    const QKeySequence sequence = QKeySequence::fromString(portable, QKeySequence::PortableText);
    if (sequence.isEmpty()) return {};
    const QKeyCombination key = sequence[0];
    std::vector<std::string> parts;
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (modifiers & Qt::ControlModifier) parts.emplace_back("Control");
    if (modifiers & Qt::AltModifier) parts.emplace_back("Alt");
    if (modifiers & Qt::ShiftModifier) parts.emplace_back("Shift");
    if (modifiers & Qt::MetaModifier) parts.emplace_back("Super");
    parts.push_back(QKeySequence(key.key()).toString(QKeySequence::PortableText).toStdString());
    return parts;
}

bool MinimizeToTrayIn(const Settings& settings) {
    return settings.Flag(setting::Minimize, SettingReader::Second);
}

// Hidden only by a "0" as stored: an empty value shows the icon.
bool IconWantedIn(const Settings& settings) {
    return settings.Flag(setting::TrayIcon, SettingReader::Second);
}

}  // namespace

TrayController::TrayController(TrayCommands& commands, QWidget& window, QTimer& hint1,
                               QTimer& onrunminim, QMenu& trayPopUp, TrayHost& host,
                               ProgramFlags& flags, Settings& settings,
                               std::function<std::string()> statText, WindowSystem system)
    : window_(window),
      hint1_(hint1),
      onrunminim_(onrunminim),
      trayPopUp_(trayPopUp),
      host_(host),
      flags_(flags),
      settings_(settings),
      statText_(std::move(statText)),
      system_(system) {
    animation_.setInterval(kFrameMs);
    connect(&animation_, &QTimer::timeout, this, &TrayController::NextFrame);
    window_.installEventFilter(this);
    host_.OnChange([this] { HostChanged(); });
    settingsChanged_ = settings_.Listen([this] { SettingsChanged(); });
    connect(&commands.showWindow, &Command::run, this, &TrayController::MoneyClick);
    connect(&commands.hintDue, &Command::run, this, &TrayController::Hint1Timer);
    connect(&commands.hideAtStart, &Command::run, this, &TrayController::onrunminimTimer);
}

TrayController::~TrayController() {
    host_.OnChange({});
    window_.removeEventFilter(this);
}

void TrayController::Start() {
    settings_.Refresh();
    minimizeToTray_ = MinimizeToTrayIn(settings_);
    iconWanted_ = IconWantedIn(settings_);
    typeHint_ = settings_.Integer(setting::TypeHint);
    UpdateIcon();
}

void TrayController::SettingsChanged() {
    minimizeToTray_ = MinimizeToTrayIn(settings_);
    const bool iconWanted = IconWantedIn(settings_);
    if (iconWanted != iconWanted_) {
        iconWanted_ = iconWanted;
        UpdateIcon();
    }
    // Hidden, with neither the icon nor minimising left to reach it by: it comes back.
    if (!iconWanted_ && !minimizeToTray_ && window_.isHidden() &&
        window_.testAttribute(Qt::WA_WState_ExplicitShowHide) && !flags_.exitRequested)
        MoneyClick();
    // A new hint kind shows from the next tooltip or pointer move on.
    typeHint_ = settings_.Integer(setting::TypeHint);
    UpdateToolTip();
}

void TrayController::HostChanged() {
    UpdateIcon();
}

void TrayController::UpdateIcon() {
    const TrayHost::Kind kind = host_.Current();
    const bool show = iconWanted_ && kind != TrayHost::Kind::None;
    // A host that came anew (or another kind of host) knows nothing of the icon shown before.
    if (icon_ && (!show || kind != iconHost_ || host_.Arrivals() != iconArrival_)) {
        // Its frames go with it; the next icon may turn them itself.
        animation_.stop();
        selfAnimated_ = false;
        icon_.reset();
        hint1_.stop();
    }
    if (show && !icon_) CreateIcon();
    UpdateAnimation();
    if (icon_) {
        if (wantsTray_ && window_.isMinimized()) window_.hide();
    } else if (window_.isHidden() && window_.testAttribute(Qt::WA_WState_ExplicitShowHide) &&
               !flags_.exitRequested) {
        // Never left hidden with nothing to bring it back: back in the taskbar it goes.
        wantsTray_ = true;
        window_.showMinimized();
    }
}

void TrayController::CreateIcon() {
    iconHost_ = host_.Current();
    iconArrival_ = host_.Arrivals();
    toolTip_.clear();
    TrayIconEvents events;
    events.activated = [this] { MoneyClick(); };
    events.pointerMoved = [this](int x, int y) { TrayIconMouseMove(QPoint(x, y)); };
    events.menuAt = [this](int x, int y) {
        if (system_.menusAtScreenPoints)
            trayPopUp_.popup(QPoint(x, y));
        else
            MoneyClick();
    };
    events.menu = [this] { return MenuEntries(); };
    icon_ = host_.MakeIcon(std::move(events));
    if (!icon_) return;
    icon_->ShowFrame(TrayIcon::kRest);
    // Clicking the balloon only hides it, which the balloon does by itself.
    UpdateToolTip();
}

std::vector<TrayMenuEntry> TrayController::MenuEntries() const {
    std::vector<TrayMenuEntry> entries;
    for (QAction* action : trayPopUp_.actions()) {
        if (!action->isVisible()) continue;
        TrayMenuEntry entry;
        if (!action->isSeparator()) {
            // A menu shows its item's key after a tab in its text.
            const QString text = action->text();
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            entry.text = text.left(tab).toStdString();
            if (tab >= 0) entry.shortcut = ShortcutParts(text.mid(tab + 1));
            entry.enabled = action->isEnabled();
            entry.chosen = [action = QPointer<QAction>(action)] {
                if (action) action->trigger();
            };
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void TrayController::MeterTicked(bool online) {
    KESTROVA_WINDOW_THREAD_ONLY("TrayController");
    if (online != online_) {
        online_ = online;
        UpdateAnimation();
    }
    UpdateToolTip();
}

bool TrayController::FollowsTicks(bool online) const {
    KESTROVA_WINDOW_THREAD_ONLY("TrayController");
    // The X11 tray's balloon kind keeps the tooltip empty (UpdateToolTip).
    return online != online_ ||
           (icon_ && (typeHint_ == 0 || iconHost_ == TrayHost::Kind::StatusNotifier));
}

void TrayController::UpdateAnimation() {
    if (!icon_ || !online_) {
        // No timer while offline or while no host shows the icon.
        if (Animating() && icon_) {
            if (selfAnimated_)
                icon_->Animate(false);
            else
                icon_->ShowFrame(TrayIcon::kRest);
        }
        animation_.stop();
        selfAnimated_ = false;
        return;
    }
    if (Animating()) return;
    // An icon that turns its frames itself needs nothing of this thread until it stops.
    selfAnimated_ = icon_->Animate(true);
    if (selfAnimated_) return;
    animation_.start();
    icon_->ShowFrame(frame_);
}

void TrayController::NextFrame() {
    if (!icon_) return;
    frame_ = (frame_ + 1) % kTrayFrameCount;
    icon_->ShowFrame(frame_);
}

void TrayController::UpdateToolTip() {
    if (!icon_) return;
    std::string text;
    if (typeHint_ == 0) {
        text = LinesOf(statText_());
    } else if (iconHost_ == TrayHost::Kind::StatusNotifier) {
        // The D-Bus tray reports no hover to wait on: its host shows the balloon's title and
        // text as the tooltip.
        text = BalloonTitle() + '\n' + LinesOf(statText_());
    }
    // The X11 tray's balloon path keeps the tooltip off (empty). Sent only when it changed:
    // the D-Bus tray tells its host of each change.
    if (text == toolTip_) return;
    toolTip_ = text;
    icon_->SetToolTip(text);
}

void TrayController::TrayIconMouseMove(const QPoint& at) {
    if (!icon_ || typeHint_ == 0) return;  // the tooltip is kept current by the ticks
    hintAt_ = at;
    if (!hint1_.isActive()) hint1_.start();
}

void TrayController::Hint1Timer() {
    hint1_.stop();
    if (!icon_) return;
    const QPoint now = QCursor::pos();
    if (std::abs(now.x() - hintAt_.x()) >= 4 || std::abs(now.y() - hintAt_.y()) >= 4) return;
    const std::string text = LinesOf(statText_());
    if (CanMakeTranslucent()) {
        icon_->ShowBalloon(Left(BalloonTitle(), 63), Left(text, 255), kBalloonMs);
    } else {
        toolTip_ = text;
        icon_->SetToolTip(text);
    }
}

void TrayController::onrunminimTimer() {
    onrunminim_.stop();
    settings_.Refresh();
    if (settings_.Flag(setting::RunMinimize)) window_.close();
}

void TrayController::HideToTray() {
    wantsTray_ = true;
    if (icon_) window_.hide();
}

bool TrayController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    switch (event->type()) {
        case QEvent::Close:
            // Closing does not end the program. With an icon the window goes to the tray;
            // without one the window's own close handling leaves it in the taskbar.
            if (!flags_.exitRequested) {
                wantsTray_ = true;
                if (icon_) {
                    event->ignore();
                    window_.hide();
                    return true;
                }
            }
            break;
        case QEvent::WindowStateChange:
            if (window_.isMinimized()) {
                // Hidden once the minimising is done, not from inside it.
                if (minimizeToTray_)
                    QTimer::singleShot(0, this, [this] {
                        if (window_.isMinimized()) HideToTray();
                    });
            } else {
                wantsTray_ = false;  // the user brought it back
            }
            break;
        default:
            break;
    }
    return false;
}

void TrayController::MoneyClick() {
    wantsTray_ = false;
    BringToFront(&window_);
}

}  // namespace kestrova
