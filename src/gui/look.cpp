#include "gui/look.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <optional>

// The resources live in a static library: they have to be pulled in by name.
static void InitLookResources() {
    Q_INIT_RESOURCE(kestrova);
}

namespace kestrova {

namespace {

// A standard icon the style makes only when it is first drawn or measured. Reading the style's
// pictures probes every image format plugin (SVG, GIF, ICO, JPEG, and the SVG library with
// them); the menu bar and the tool bar each ask for their overflow button's icon when they are
// built, and it shows only when they do not fit.
class StyleIconLater : public QIconEngine {
public:
    StyleIconLater(const QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : style_(style), which_(which), direction_(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new StyleIconLater(*this); }

private:
    const QIcon& Icon() {
        if (!icon_) {
            QStyleOption option;
            option.direction = direction_;
            icon_ = style_->standardIcon(which_, &option);
        }
        return *icon_;
    }

    const QStyle* style_;  // the application's, which lives as long as its widgets
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    std::optional<QIcon> icon_;
};

class Look : public QProxyStyle {
public:
    explicit Look(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        const Qt::LayoutDirection direction = option   ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        return QIcon(new StyleIconLater(baseStyle(), which, direction));
    }
};

}  // namespace

void ApplyLook(QApplication& app) {
    InitLookResources();
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new Look(fusion));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    app.setFont(font);
    QFile sheet(QStringLiteral(":/kestrova/kestrova.qss"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace kestrova
