#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// The desktop's own tools that stand for the system's modem and network settings.
enum class SettingsTool { Modem, Network };

// A tool's program and its arguments.
using ToolCommand = std::vector<std::string>;

// The tools that open `tool`'s settings, the running desktop's own first: `desktop` is the
// desktop's name list as XDG_CURRENT_DESKTOP gives it ("GNOME", "KDE", "ubuntu:GNOME", ...).
std::vector<ToolCommand> SettingsToolCandidates(SettingsTool tool, std::string_view desktop);

}  // namespace kestrova
