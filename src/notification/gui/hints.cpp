#include "notification/gui/hints.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace kestrova {

THints::THints() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("THints"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowRole(QString::fromLatin1(kRole));
    setAttribute(Qt::WA_ShowWithoutActivating);
    move(kDesignLeft, kDesignTop);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setWordWrap(false);
    // A window sized for a larger look keeps its text at the top.
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setMargin(2);  // the text never touches the window's edge
    label1_->move(0, 0);
    setAutoFillBackground(true);

    genPopup_ = new QMenu(this);
    genPopup_->setObjectName(QStringLiteral("GenPopup"));
    auto add = [this](const char* name, const char* text) {
        QAction* action = genPopup_->addAction(QCoreApplication::translate("FloatingWindow", text));
        action->setObjectName(QString::fromLatin1(name));
    };
    add("ChangeColor", QT_TRANSLATE_NOOP("FloatingWindow", "Сменить цвет фона"));
    add("N1", QT_TRANSLATE_NOOP("FloatingWindow", "Изменить шрифт"));
    add("N2", QT_TRANSLATE_NOOP("FloatingWindow", "Настроить"));
    genPopup_->addSeparator();
    add("CloseWin", QT_TRANSLATE_NOOP("FloatingWindow", "Скрыть"));

    Resize();
}

void THints::SetText(const QString& statText) {
    QString text = statText;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text == text_) return;
    text_ = text;
    label1_->setText(text_);
    Resize();
}

void THints::SetBackground(const QColor& color) {
    if (color == background_) return;
    background_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void THints::SetTextLook(const QFont& font, const QColor& color) {
    if (textLookSet_ && font == font_ && color == textColor_) return;
    textLookSet_ = true;
    const bool fontChanged = font != font_;
    font_ = font;
    textColor_ = color;
    // The program's style sheet colours every label; the window's own colour stands above it.
    label1_->setStyleSheet(QStringLiteral("QLabel#Label1 { color: %1; }").arg(color.name()));
    if (fontChanged) label1_->setFont(font);
    // A label's first style sheet can change its measure as much as a font does.
    Resize();
}

void THints::Resize() {
    const QSize text = label1_->sizeHint();
    // Seen, it keeps its size while the text fits.
    if (isVisible() && text.width() <= width() && text.height() <= height()) return;
    // Two more digits' room: a figure that gains one (9.99 to 10.00) needs no new size.
    const int slack = 2 * label1_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QSize size = text + QSize(slack, 0);
    if (isVisible()) size = size.expandedTo(this->size());
    SetSize(size.expandedTo(QSize(8, 8)));
}

void THints::GrowTo(const QSize& size) {
    SetSize(size.expandedTo(this->size()));
}

void THints::SetSize(const QSize& size) {
    if (size == this->size() && size == label1_->size()) return;
    const QPoint before = pos();
    const bool grows = isVisible();
    label1_->resize(size);
    setFixedSize(size);
    if (grows && onGrown) onGrown(before);
}

void THints::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (onShow) onShow();
}

void THints::closeEvent(QCloseEvent* event) {
    // Closing hides the window; it lives until the program ends.
    if (onClose) onClose();
    QWidget::closeEvent(event);
}

void THints::contextMenuEvent(QContextMenuEvent* event) {
    genPopup_->popup(event->globalPos());
}

void THints::mousePressEvent(QMouseEvent* event) {
    draggingByHand_ = false;
    if (event->button() != Qt::LeftButton) return;
    // The window system's own move, as a drag of a caption would; by hand where it has none.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    draggingByHand_ = true;
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void THints::mouseMoveEvent(QMouseEvent* event) {
    if (draggingByHand_ && event->buttons() == Qt::LeftButton)
        move(event->globalPosition().toPoint() - dragOffset_);
}

}  // namespace kestrova
