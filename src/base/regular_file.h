#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/words.h"

namespace kestrova {

// Files the program reads or appends to are opened without blocking and used only when they
// are regular files: a FIFO, a socket or a device put in their place (by mistake or by
// another program) would otherwise hold the caller in open() or read() for ever.

struct RegularFileText {
    std::string text;
    bool missing = false;  // no such file: not a problem, the file is made when needed
    // Why the file could not be read, as a phrase to follow a colon ("это не обычный
    // файл"); nothing when it was read or is missing.
    std::optional<std::string> problem;
};

// The whole file's bytes.
RegularFileText ReadRegularFile(const std::filesystem::path& path);

// Opens `path` for appending (made with `mode` when missing), or -1 with `problem` set.
int OpenRegularFileToAppend(const std::filesystem::path& path, unsigned mode, std::string& problem);

// The phrase for a path that names something other than a regular file, in the source
// language; the readers below give it through NotRegularFileText(), in the interface's.
inline constexpr const char* kNotRegularFile = QT_TRANSLATE_NOOP("Files", "это не обычный файл");

// kNotRegularFile in the interface's language.
std::string NotRegularFileText();

}  // namespace kestrova
