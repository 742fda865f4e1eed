#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

#include "gui/desktop_launcher.h"

namespace kestrova::testing {

// A desktop that records what it is asked to open and start; only the programs in
// `installed` are found, and every one found starts.
class FakeDesktopLauncher : public DesktopLauncher {
public:
    struct Started {
        QString program;
        QStringList arguments;
    };

    QStringList installed;
    bool opens = true;  // whether a handler takes every address
    std::vector<QUrl> opened;
    std::vector<Started> started;

    bool OpenUrl(const QUrl& url) override {
        opened.push_back(url);
        return opens;
    }
    bool IsInstalled(const QString& program) override { return installed.contains(program); }
    bool Start(const QString& program, const QStringList& arguments) override {
        started.push_back({program, arguments});
        return true;
    }
};

}  // namespace kestrova::testing
