/*
 * Passes the launcher's three requests straight to Qt: the desktop's URL handler, a lookup on the
 * search path, and a detached process start.
 */
#include "gui/desktop_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace kestrova {

bool SystemDesktopLauncher::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool SystemDesktopLauncher::IsInstalled(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool SystemDesktopLauncher::Start(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace kestrova
