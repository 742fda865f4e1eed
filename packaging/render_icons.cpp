// Renders the program's icon for the desktop's icon theme from the program's own drawing:
//   kestrova_render_icons <folder> <icon name>
// writes <folder>/<size>x<size>/apps/<name>.png for each theme size and
// <folder>/scalable/apps/<name>.svg, and the tray icon's pictures at the sizes trays show:
// <name>-tray.png at rest and <name>-tray-00.png ... -34.png turning, which the running
// program names one after the other.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "gui/icons.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <icon name>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            kestrova::DrawProgramIcon(painter, size);
        }
        if (!QDir().mkpath(folder) || !image.save(folder + '/' + name + ".png")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }

    for (int size : {16, 22, 24, 32, 48}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps/").arg(root).arg(size);
        if (!kestrova::DefIcon32().pixmap(size).save(folder + name + "-tray.png")) return 1;
        for (int frame = 0; frame < kestrova::kTrayFrameCount; ++frame) {
            const QString file =
                folder + name + QStringLiteral("-tray-%1.png").arg(frame, 2, 10, QLatin1Char('0'));
            if (!kestrova::GlobeFrame(frame, size).save(file)) return 1;
        }
    }

    const QString folder = root + "/scalable/apps";
    if (!QDir().mkpath(folder)) return 1;
    QSvgGenerator svg;
    svg.setFileName(folder + '/' + name + ".svg");
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRectF(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Kestrova"));
    QPainter painter;
    if (!painter.begin(&svg)) return 1;
    kestrova::DrawProgramIcon(painter, 256);
    return painter.end() ? 0 : 1;
}
