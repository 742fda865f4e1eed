#pragma once

#include <QTabWidget>
#include <string>
#include <vector>

#include "shell/main_form.h"
#include "support/main_form_command_names.h"

namespace kestrova::testing {

// Connected to every command of a main window, it notes the name of the controller's operation
// behind each command the window runs, and answers its close requests.
class RecordingCommands {
public:
    std::vector<std::string> calls;
    std::vector<int> pages;  // the page of each pageChosen
    CloseAction closeAction = CloseAction::Close;

    explicit RecordingCommands(TMainForm& form) {
        for (const auto& [command, name] : NamedCommands(form.Commands())) {
            if (command == &form.Commands().rates.pageChosen) continue;
            QObject::connect(command, &Command::run,
                             [this, name = name] { calls.push_back(name); });
        }
        QObject::connect(&form.Commands().rates.pageChosen, &Command::run, [this, &form] {
            calls.push_back("CostTabChange");
            pages.push_back(form.Tabliti()->currentIndex());
        });
        form.SetCloseQuery([this] {
            calls.push_back("FormClose");
            return closeAction;
        });
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }
};

}  // namespace kestrova::testing
