/*
 * Builds the ordered list of commands that open modem or network settings. The listed desktop's
 * own tools come first, then the modem manager for modem settings, then NetworkManager's editor
 * and the remaining tools, each added once.
 */
#include "nettools/settings_tools.h"

#include <algorithm>

namespace kestrova {

namespace {

// Splits the list at each colon and compares each piece with name, folding case by setting bit
// 0x20, so "gnome" matches "GNOME". An empty list names nothing.
bool NamesDesktop(std::string_view desktops, std::string_view name) {
    while (!desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        const std::string_view one = desktops.substr(0, colon);
        if (std::equal(one.begin(), one.end(), name.begin(), name.end(),
                       [](char a, char b) { return (a | 0x20) == (b | 0x20); }))
            return true;
        if (colon == std::string_view::npos) break;
        desktops.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

std::vector<ToolCommand> SettingsToolCandidates(SettingsTool tool, std::string_view desktop) {
    const bool modem = tool == SettingsTool::Modem;
    const ToolCommand gnome = {"gnome-control-center", modem ? "wwan" : "network"};
    const ToolCommand kde = {"systemsettings", "kcm_networkmanagement"};
    const ToolCommand kde5 = {"kcmshell5", "kcm_networkmanagement"};
    // NetworkManager's own editor sets up dial-up, mobile broadband and every other connection
    // on any desktop.
    const ToolCommand editor = {"nm-connection-editor"};

    std::vector<ToolCommand> tools;
    if (NamesDesktop(desktop, "GNOME") || NamesDesktop(desktop, "Unity")) tools.push_back(gnome);
    if (NamesDesktop(desktop, "KDE")) tools.insert(tools.end(), {kde, kde5});
    if (modem) tools.push_back({"modem-manager-gui"});
    // A tool already listed is skipped by whole-command comparison. On KDE with the network tool
    // this gives systemsettings, kcmshell5, nm-connection-editor and gnome-control-center, in that
    // order.
    for (const ToolCommand& t : {editor, gnome, kde, kde5})
        if (std::find(tools.begin(), tools.end(), t) == tools.end()) tools.push_back(t);
    return tools;
}

}  // namespace kestrova
