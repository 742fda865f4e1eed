#include "notification/gui/tray_controller.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QWidget>
#include <cstdlib>

#include "base/program_flags.h"
#include "gui/bring_to_front.h"
#include "gui/icons.h"
#include "gui/window_opacity.h"

namespace kestrova {

namespace {

constexpr int kFrameMs = 100;
constexpr int kBalloonMs = 10'000;
const char* const kBalloonTitle = "Статистика";

QString LinesOf(const std::string& statText) {
    QString text = QString::fromStdString(statText);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

TrayController::TrayController(QWidget& window, QTimer& hint1, QTimer& onrunminim, QMenu& trayPopUp,
                               TrayHost& host, ProgramFlags& flags, Settings& settings,
                               std::function<std::string()> statText)
    : window_(window),
      hint1_(hint1),
      onrunminim_(onrunminim),
      trayPopUp_(trayPopUp),
      host_(host),
      flags_(flags),
      settings_(settings),
      statText_(std::move(statText)) {
    animation_.setInterval(kFrameMs);
    connect(&animation_, &QTimer::timeout, this, &TrayController::NextFrame);
    rest_ = DefIcon32();
    window_.installEventFilter(this);
    host_.OnChange([this] { HostChanged(); });
    settingsChanged_ = settings_.Listen([this] { SettingsChanged(); });
}

TrayController::~TrayController() {
    host_.OnChange({});
    window_.removeEventFilter(this);
}

void TrayController::Start() {
    settings_.Refresh();
    minimizeToTray_ = settings_.Integer(setting::Minimize) == 1;
    // Hidden only by a "0" as stored: an empty value shows the icon.
    iconWanted_ = settings_.Text(setting::TrayIcon) != "0";
    typeHint_ = settings_.Integer(setting::TypeHint);
    UpdateIcon();
}

// A new hint kind shows from the next tooltip or pointer move on.
void TrayController::SettingsChanged() {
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
    // Qt picks the D-Bus or the X11 tray when the first icon is made: made only now that a
    // host is there, it picks one that is.
    icon_ =
        std::make_unique<QSystemTrayIcon>(online_ && !frames_.isEmpty() ? frames_[frame_] : rest_);
    icon_->setContextMenu(&trayPopUp_);
    connect(
        icon_.get(), &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            // The D-Bus tray reports no double click: its activation is the click.
            if (reason == QSystemTrayIcon::DoubleClick ||
                (reason == QSystemTrayIcon::Trigger && iconHost_ == TrayHost::Kind::StatusNotifier))
                MoneyClick();
        });
    // Clicking the balloon only hides it, which Qt's balloon does by itself.
    UpdateToolTip();
    icon_->show();
    // On the X11 tray the icon is a window of ours: its pointer moves are the hover.
    iconWidget_ = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0) {
            iconWidget_ = widget;
            widget->setMouseTracking(true);
            widget->installEventFilter(this);
        }
    }
}

void TrayController::MeterTicked(bool online) {
    if (online != online_) {
        online_ = online;
        UpdateAnimation();
    }
    UpdateToolTip();
}

void TrayController::UpdateAnimation() {
    if (!icon_ || !online_) {
        if (animation_.isActive()) {
            animation_.stop();
            if (icon_) icon_->setIcon(rest_);
        }
        return;
    }
    if (animation_.isActive()) return;
    // The frames are drawn once, at the size the tray shows them; each frame after that is
    // one change of the icon and nothing else.
    const QRect area = icon_->geometry();
    const int size = area.height() > 0 ? area.height() : kTrayIconSize;
    if (size != frameSize_) {
        frameSize_ = size;
        frames_.clear();
        frames_.reserve(kTrayFrameCount);
        for (int i = 0; i < kTrayFrameCount; ++i) {
            QIcon frame(GlobeFrame(i, size));
            // The D-Bus tray sends a small picture beside the large one.
            if (size > 16) frame.addPixmap(GlobeFrame(i, 16));
            frames_.append(frame);
        }
    }
    animation_.start();
}

void TrayController::NextFrame() {
    if (!icon_) return;
    frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
    icon_->setIcon(frames_[frame_]);
}

void TrayController::UpdateToolTip() {
    if (!icon_) return;
    QString text;
    if (typeHint_ == 0) {
        text = LinesOf(statText_());
    } else if (iconHost_ == TrayHost::Kind::StatusNotifier) {
        // The D-Bus tray reports no hover to wait on: its host shows the balloon's title and
        // text as the tooltip.
        text = QString::fromUtf8(kBalloonTitle) + QLatin1Char('\n') + LinesOf(statText_());
    }
    // The X11 tray's balloon path keeps the tooltip off (empty).
    if (text == toolTip_) return;
    toolTip_ = text;
    icon_->setToolTip(text);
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
    const QString text = LinesOf(statText_());
    if (CanMakeTranslucent()) {
        icon_->showMessage(QString::fromUtf8(kBalloonTitle).left(63), text.left(255),
                           QSystemTrayIcon::Information, kBalloonMs);
    } else {
        toolTip_ = text;
        icon_->setToolTip(text);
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
    if (watched == iconWidget_ && event->type() == QEvent::MouseMove) {
        TrayIconMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    }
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

void TrayController::SetIconVisible(bool visible) {
    iconWanted_ = visible;
    UpdateIcon();
}

void TrayController::SetMinimizeToTray(bool on) {
    minimizeToTray_ = on;
}

void TrayController::ShowMainWindow() {
    MoneyClick();
}

}  // namespace kestrova
