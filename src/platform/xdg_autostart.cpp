/*
 * Reads and writes the freedesktop autostart desktop entry for one program path. ExecValueFor and
 * ProgramOfExec work in opposite directions. The first doubles each "%", quotes the path when
 * needed and value-escapes it for the Exec key. The second undoes those steps in reverse order to
 * recover the first argument. Read parses the Exec and Hidden keys of the [Desktop Entry] group.
 * IsOn and Set both compare the recovered program with program_, so an entry that starts another
 * program counts as off and is never removed. Set writes EntryText atomically or removes the file,
 * and returns a sentence for the user only on failure.
 */
#include "platform/xdg_autostart.h"

#include "base/words.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "base/atomic_file.h"
#include "base/program_folders.h"
#include "base/regular_file.h"

namespace kestrova {

namespace {

// The characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// The value escapes of a desktop entry's string.
std::string EscapeValue(std::string_view text) {
    // Only backslash, newline, tab and carriage return are escaped; a space stays literal, so
    // "a\b" is written as "a\\b".
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string UnescapeValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape, so it is kept as is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (const char next = text[++i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            // An unknown escape keeps the escaped character: "\\\\" gives one backslash, and "\\;"
            // gives ";".
            default:
                out += next;
        }
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // An all-blank line has no first character, so it gives an empty view.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string HomeFolder() {
    // An empty HOME counts as unset; with no passwd entry either, "/" is used.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return "/";
}

}  // namespace

std::string ExecValueFor(std::string_view program) {
    std::string argument;
    // In the Exec key a "%" starts a field code, so each one is doubled before any quoting is
    // done.
    for (char c : program) argument += c == '%' ? std::string("%%") : std::string(1, c);
    // For example, "/opt/my app/k" holds a space and becomes "\"/opt/my app/k\""; inside the
    // quotes, a double quote, backtick, dollar sign or backslash gets a backslash first.
    if (argument.find_first_of(kReserved) != std::string::npos) {
        std::string quoted = "\"";
        for (char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
            quoted += c;
        }
        argument = quoted + "\"";
    }
    // The value escapes come last, so each backslash added by the quoting step is doubled again in
    // the file.
    return EscapeValue(argument);
}

std::optional<std::string> ProgramOfExec(std::string_view value) {
    // The value escapes are undone first, the reverse of the order ExecValueFor applies them in.
    const std::string line = UnescapeValue(Trim(value));
    std::string program;
    std::size_t i = 0;
    if (!line.empty() && line[0] == '"') {
        for (i = 1; i < line.size() && line[i] != '"'; ++i) {
            // Inside quotes, a backslash makes the next character literal; reaching the end with
            // no closing quote gives nullopt.
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            program += line[i];
        }
        if (i == line.size()) return std::nullopt;  // no closing quote
    } else {
        // Without quotes, the program ends at the first space or tab, and any arguments after it
        // are ignored.
        for (; i < line.size() && line[i] != ' ' && line[i] != '\t'; ++i) program += line[i];
    }
    std::string unpercented;
    for (std::size_t j = 0; j < program.size(); ++j) {
        unpercented += program[j];
        // Each "%%" becomes "%", so "a%%b" gives "a%b"; a single "%" is kept.
        if (program[j] == '%' && j + 1 < program.size() && program[j + 1] == '%') ++j;
    }
    return unpercented;
}

XdgAutostart::XdgAutostart(std::filesystem::path folder, std::filesystem::path program)
    : folder_(std::move(folder)), entry_(folder_ / kEntryName), program_(program.string()) {}

XdgAutostart XdgAutostart::ForThisProgram() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return XdgAutostart(UserFolder(), program);
}

std::filesystem::path XdgAutostart::UserFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, and the home folder is used in its place.
    if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "autostart";
    return std::filesystem::path(HomeFolder()) / ".config" / "autostart";
}

std::optional<XdgAutostart::Existing> XdgAutostart::Read() const {
    const RegularFileText read = ReadRegularFile(entry_);
    // A missing or unreadable file gives nullopt: IsOn is then false, and Set treats it as having
    // no entry.
    if (read.missing || read.problem) return std::nullopt;
    std::istringstream in(read.text);
    Existing existing;
    bool inMainGroup = false;
    bool hasExec = false;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text[0] == '#') continue;
        if (text[0] == '[') {
            // Any other group header ends the main group, so keys under a group such as [Desktop
            // Action x] are skipped.
            inMainGroup = text == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup) continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trim(text.substr(0, equals));
        const std::string_view value = Trim(text.substr(equals + 1));
        if (key == "Exec") {
            const std::optional<std::string> program = ProgramOfExec(value);
            // A later Exec line overrides an earlier one; broken quoting clears hasExec and leaves
            // the program empty.
            hasExec = program.has_value();
            existing.program = program.value_or("");
        } else if (key == "Hidden") {
            // Only the exact text "true" hides the entry.
            existing.hidden = value == "true";
        }
    }
    // With no usable Exec line, the program is empty, which matches only an empty program_.
    if (!hasExec) existing.program.clear();
    return existing;
}

bool XdgAutostart::IsOn() const {
    const std::optional<Existing> existing = Read();
    return existing && !existing->hidden && existing->program == program_;
}

namespace {

// The message with "%1" replaced by the folder's name.
std::string InFolder(std::string message, const std::filesystem::path& folder) {
    // Only the first "%1" is replaced.
    if (const std::size_t at = message.find("%1"); at != std::string::npos)
        message.replace(at, 2, folder.string());
    return message;
}

}  // namespace

std::string XdgAutostart::EntryText() const {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kestrova\n"
           "Comment=Учёт стоимости соединения с Интернетом\n"
           // Desktops pick the comment by their language: the file is the same in every one.
           "Comment[en]=Counts the cost of your internet connection\n"
           "Exec=" +
           ExecValueFor(program_) +
           "\n"
           // Once the program is removed (a purged package, a deleted copy), desktops skip
           // the entry instead of failing to start it at every login.
           "TryExec=" +
           EscapeValue(program_) +
           "\n"
           "Terminal=false\n"
           // A tray that comes up after the program is never used by it: give the desktop's
           // panel a moment first.
           "X-GNOME-Autostart-Delay=5\n";
}

std::optional<std::string> XdgAutostart::Set(bool on) {
    const std::optional<Existing> existing = Read();
    std::error_code error;
    if (on) {
        // An entry that is already on is not rewritten.
        if (existing && !existing->hidden && existing->program == program_) return std::nullopt;
        CreateFolders(folder_, true, error);  // under the XDG config folder: 0700
        // The folder is created first; a failure in either that step or the write gives the same
        // message.
        if (!error && ReplaceFileAtomically(entry_, EntryText())) return std::nullopt;
        return InFolder(Word("Autostart",
                             "Не удаётся включить загрузку при входе в систему: нет "
                             "доступа на запись в папку %1."),
                        folder_);
    }
    // Switching off leaves alone an entry that is missing or starts another program; an entry of
    // ours that is hidden is still removed.
    if (!existing || existing->program != program_) return std::nullopt;
    std::filesystem::remove(entry_, error);
    std::error_code ignored;
    // A failed removal still counts as success when the file no longer exists.
    if (!error || !std::filesystem::exists(entry_, ignored)) return std::nullopt;
    return InFolder(Word("Autostart",
                         "Не удаётся выключить загрузку при входе в систему: нет "
                         "доступа на запись в папку %1."),
                    folder_);
}

}  // namespace kestrova
