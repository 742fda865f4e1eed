#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings/autostart.h"

namespace kestrova {

// Autostart as the desktops of freedesktop.org keep it: a desktop entry "kestrova.desktop" in
// the user's autostart folder whose Exec starts this program. Switched off, our entry is
// removed; an entry of that name that starts another program is left as it is.
class XdgAutostart : public Autostart {
public:
    static constexpr std::string_view kEntryName = "kestrova.desktop";

    // The entry for `program` (a full path) in `folder`.
    XdgAutostart(std::filesystem::path folder, std::filesystem::path program);
    // The entry of this running program in the user's autostart folder.
    static XdgAutostart ForThisProgram();
    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that is unset or not absolute.
    static std::filesystem::path UserFolder();

    bool IsOn() const override;
    std::optional<std::string> Set(bool on) override;

    const std::filesystem::path& Entry() const { return entry_; }
    // The entry's text, starting the program.
    std::string EntryText() const;

private:
    // The program the existing entry starts, and whether the entry is hidden; nullopt when
    // there is no readable entry.
    struct Existing {
        std::string program;
        bool hidden = false;
    };
    std::optional<Existing> Read() const;

    std::filesystem::path folder_;
    std::filesystem::path entry_;
    std::string program_;
};

// A desktop entry's Exec value (as it stands in the file) for `program` without arguments:
// quoted where the path holds a reserved character, "%" doubled, escaped for the file.
std::string ExecValueFor(std::string_view program);
// The program (first argument) of an Exec value as it stands in the file; nullopt when the
// quoting is broken.
std::optional<std::string> ProgramOfExec(std::string_view value);

}  // namespace kestrova
