/*
 * Paints the about window's pictures at run time with QPainter: a fixed banner, and one animation
 * frame per call, which the dialog asks for by index on a timer. Each call draws afresh on a
 * transparent pixmap.
 */
#include "windows/gui/about_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "gui/icons.h"

namespace kestrova {

QPixmap AboutBanner() {
    QPixmap banner(200, 40);
    banner.fill(Qt::transparent);
    QPainter p(&banner);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, 40);
    band.setColorAt(0.0, QColor(0x3b, 0x6f, 0xc4));
    band.setColorAt(1.0, QColor(0x1c, 0x3f, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(1, 3, 198, 34), 12, 12);
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawRoundedRect(QRectF(6, 6, 188, 13), 6, 6);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    font.setBold(true);
    font.setItalic(true);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Kestrova"));
    const QRectF bounds = name.boundingRect();
    // Centres the text's bounding box on the banner's middle (100, 20); the path was laid at
    // baseline 0, so its box sits above y 0 until this shift.
    name.translate(100 - bounds.center().x(), 20 - bounds.center().y());
    p.setBrush(QColor(0, 0, 0, 70));
    // A dark copy shifted by 1.5 pixels, drawn first, shadows the name drawn over it next.
    p.drawPath(name.translated(1.5, 1.5));
    p.setBrush(QColor(0xff, 0xe0, 0x5a));
    p.drawPath(name);
    return banner;
}

QPixmap AboutAnimationFrame(int frame) {
    // Wraps any int, negatives too, into 0..69: frame -1 gives ((-1 % 70) + 70) % 70 = 69.
    frame = ((frame % kAboutFrameCount) + kAboutFrameCount) % kAboutFrameCount;
    QPixmap picture(121, 137);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The top stays clear for the version labels over it. The globe turns twice per cycle.
    p.drawPixmap(QRect(18, 34, 84, 84), GlobeFrame((frame * 2) % kTrayFrameCount, 84));
    // The meter below it counts the cycle's seconds.
    const QRectF meter(14, 116, 93, 20);
    p.setPen(QPen(QColor(0x1c, 0x3f, 0x80), 1.5));
    p.setBrush(QColor(0x10, 0x1a, 0x2c));
    p.drawRoundedRect(meter, 5, 5);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x6c, 0xf0, 0x7c));
    // Ten frames to a count: frames 0..69 show 00:00:00 through 00:00:06.
    const int seconds = frame / 10;
    p.drawText(meter, Qt::AlignCenter,
               QStringLiteral("00:00:%1").arg(seconds, 2, 10, QLatin1Char('0')));
    // A small lamp that blinks while it counts.
    p.setPen(Qt::NoPen);
    // Lit for the first five frames of each ten, dim for the other five.
    p.setBrush(frame % 10 < 5 ? QColor(0xff, 0x5a, 0x4a) : QColor(0x60, 0x20, 0x20));
    p.drawEllipse(QPointF(102, 120), 2.5, 2.5);
    return picture;
}

}  // namespace kestrova
