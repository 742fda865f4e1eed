#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QTimer;

namespace kestrova {

// The floating statistics window: a borderless window above all others, without a taskbar
// entry and without an owner, so that it stays while the main window is hidden in the tray.
// It sizes itself to its one label, with room for each line's figures to gain a digit; a
// carriage return in the text starts a new line. Once shown it only grows, and only when its
// text or font needs more: desktops that place a window on each resize (sway) would otherwise
// move it. It is dragged by any point of it and has its own menu, GenPopup. It only shows what it
// is given; FloatingWindowController reads the settings and stores the placement.
class THints : public QWidget {
    Q_OBJECT

public:
    // Its title and X11 role: what users' window rules (sway's for_window) match on.
    static constexpr const char* kCaption = "kvhintv0.4";
    static constexpr const char* kRole = "kestrova-floating";
    // Where the window stands until a stored placement puts it elsewhere.
    static constexpr int kDesignLeft = 204;
    static constexpr int kDesignTop = 143;

    THints();

    // The label's text, from StatText with its carriage returns; the label and the window are
    // touched only when the text or the size changed.
    void SetText(const QString& statText);
    void SetBackground(const QColor& color);
    void SetTextLook(const QFont& font, const QColor& color);
    // At least `size` from now on: the size another look will need, reserved before showing.
    void GrowTo(const QSize& size);
    QColor Background() const { return background_; }
    QColor TextColor() const { return textColor_; }

    QLabel* Label1() const { return label1_; }
    QMenu* GenPopup() const { return genPopup_; }

    // Called on each showing (FormShow) and on each close request (FormCloseQuery), which
    // hides the window.
    std::function<void()> onShow;
    std::function<void()> onClose;
    // Called after the window, shown, grew; `before` is where it stood then.
    std::function<void(const QPoint& before)> onGrown;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The size the text needs in the label's font, or more while the window is seen.
    void Resize();
    void SetSize(const QSize& size);

    QLabel* label1_ = nullptr;
    QMenu* genPopup_ = nullptr;
    QString text_;
    QColor background_;
    QColor textColor_;
    QFont font_;
    bool textLookSet_ = false;
    // Dragging by hand, where the window system has no move of its own.
    QPoint dragOffset_;
    bool draggingByHand_ = false;
};

}  // namespace kestrova
