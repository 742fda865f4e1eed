#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>

class QPlainTextEdit;

namespace kestrova {

class DesktopLauncher;

// The about window: version, description, the developers' mail and the web site links, and
// the acknowledgements. A click almost anywhere closes it; the acknowledgements and the
// dividers keep it open, and the two link rows hand their link to the desktop first.
class TShowAbout : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 508;
    static constexpr int kHeight = 331;
    static constexpr int kOpacity = 230;

    explicit TShowAbout(DesktopLauncher& launcher, QWidget* parent = nullptr);

    int Frame() const { return frame_; }

public slots:
    void FormClick();
    void Label3Click();  // the mail link
    void Label6Click();  // the web site link

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* AddLabel(const char* name, const QString& text, int x, int y, bool bold);
    void NextFrame();

    DesktopLauncher& launcher_;
    QLabel* animate_ = nullptr;
    QTimer animation_;
    int frame_ = 0;
};

// A label that reports a click instead of passing it to the window.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace kestrova
