/*
 * Implements every subsystem's handler interface in one object that appends each operation's name
 * to `calls`, so a test hands it to the main window through All() and then checks which operations
 * ran, in what order and how often. Operations with an argument also keep it in `pages` or `keys`.
 * FormClose and HostKeyPress answer from `closeAction` and `consumeKey`, which the test sets
 * before driving the window.
 */
#pragma once

#include <string>
#include <vector>

#include "shell/main_form_handlers.h"

namespace kestrova::testing {

// Handlers of every subsystem that note the name of every operation the window runs.
class RecordingHandlers : public MeterHandlers,
                          public RateHandlers,
                          public ExportHandlers,
                          public OptionsHandlers,
                          public FloatingWindowHandlers,
                          public TrayHandlers,
                          public DialUpHandlers,
                          public PingHandlers,
                          public ShellCommandHandlers,
                          public AboutHandlers,
                          public HistoryHandlers {
public:
    // Names in call order with repeats kept; Count reads this.
    std::vector<std::string> calls;
    std::vector<int> pages;   // CostTabChange arguments
    std::u16string keys;      // HostKeyPress arguments
    char16_t consumeKey = 0;  // HostKeyPress answers true for this key
    // Returned by FormClose; Close by default, so a close request goes through unless the test
    // changes it.
    CloseAction closeAction = CloseAction::Close;

    // These handlers in every slot of the window.
    MainFormHandlers All() {
        // One object fills all eleven slots, so calls from every subsystem land in the same
        // `calls` list in the order they happened.
        MainFormHandlers all;
        all.meter = this;
        all.rates = this;
        all.exportStats = this;
        all.options = this;
        all.floatingWindow = this;
        all.tray = this;
        all.dialUp = this;
        all.ping = this;
        all.shellCommands = this;
        all.about = this;
        all.history = this;
        return all;
    }

    // Counts exact matches and gives 0 for a name never called; e.g. calls
    // {"TimerTimer","FormShown","TimerTimer"} gives 2 for "TimerTimer".
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }

// Each expansion defines an argument-free override that records its own name as text through the #
// operator, so the recorded name is exactly the method name. The macro is undefined after the list
// so it stays out of files that include this header.
#define KESTROVA_RECORD(name)   \
    void name() override {      \
        calls.push_back(#name); \
    }
    KESTROVA_RECORD(FormCreate)
    KESTROVA_RECORD(FormDestroy)
    KESTROVA_RECORD(FormShown)
    KESTROVA_RECORD(TimerTimer)
    KESTROVA_RECORD(MinusTraficTimer)
    KESTROVA_RECORD(TimerMinimizeTimer)
    KESTROVA_RECORD(AutoUpdateTimer)
    KESTROVA_RECORD(Hint1Timer)
    KESTROVA_RECORD(RefreshTimer)
    KESTROVA_RECORD(pingtimerTimer)
    KESTROVA_RECORD(sizekntrTimer)
    KESTROVA_RECORD(onrunminimTimer)
    KESTROVA_RECORD(PrefButClick)
    KESTROVA_RECORD(N2Click)
    KESTROVA_RECORD(ToolButton1Click)
    KESTROVA_RECORD(ExportRunClick)
    KESTROVA_RECORD(HistoryClick)
    KESTROVA_RECORD(HelpButClick)
    KESTROVA_RECORD(ExitButtonClick)
    KESTROVA_RECORD(ResetStatsClick)
    KESTROVA_RECORD(PauseButClick)
    KESTROVA_RECORD(RunButClick)
    KESTROVA_RECORD(openTabClick)
    KESTROVA_RECORD(SaveTabClick)
    KESTROVA_RECORD(add_tClick)
    KESTROVA_RECORD(edit_tClick)
    KESTROVA_RECORD(Del_tClick)
    KESTROVA_RECORD(clear_tClick)
    KESTROVA_RECORD(TimeList2DblClick)
    KESTROVA_RECORD(N21Click)
    KESTROVA_RECORD(N23Click)
    KESTROVA_RECORD(N24Click)
    KESTROVA_RECORD(N25Click)
    KESTROVA_RECORD(MoneyClick)
    KESTROVA_RECORD(N33Click)
    KESTROVA_RECORD(ConnectionsListViewClick)
    KESTROVA_RECORD(SpeedButton22Click)
    KESTROVA_RECORD(Button1Click)
    KESTROVA_RECORD(Button2Click)
#undef KESTROVA_RECORD

    CloseAction FormClose() override {
        // Recorded before answering, so a refused close still shows in calls.
        calls.push_back("FormClose");
        return closeAction;
    }
    void CostTabChange(int page) override {
        calls.push_back("CostTabChange");
        pages.push_back(page);
    }
    // Every key is recorded in `keys`, whether or not it is consumed.
    bool HostKeyPress(char16_t key) override {
        calls.push_back("HostKeyPress");
        keys.push_back(key);
        return key == consumeKey;
    }
};

}  // namespace kestrova::testing
