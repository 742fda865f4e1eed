#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace kestrova {

// What the desktop does for the program: opening a document or an address with the user's
// own program for it, and starting a tool. Nothing waits for what it started.
class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;

    // Hands `url` (a file, a web page, a mailto: address) to the desktop's handler for it.
    // False when no handler took it.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Whether `program` is found on the search path.
    virtual bool IsInstalled(const QString& program) = 0;
    // Starts `program` with `arguments` as a process of its own, without a shell. False when it
    // could not be started.
    virtual bool Start(const QString& program, const QStringList& arguments) = 0;
};

// The real desktop: QDesktopServices and detached processes.
class SystemDesktopLauncher : public DesktopLauncher {
public:
    bool OpenUrl(const QUrl& url) override;
    bool IsInstalled(const QString& program) override;
    bool Start(const QString& program, const QStringList& arguments) override;
};

}  // namespace kestrova
