#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// Writes `bytes` as the file `path`, replacing one that is there, as WriteFileAtomically does
// (base/atomic_file.h): the target is never half-written, an old file stays as it was when
// anything fails, a file the user may not write is refused, and another user's link in a
// shared folder is not followed. The reason when it fails, nothing when written.
std::optional<std::string> WriteReportFile(const std::filesystem::path& path,
                                           std::string_view bytes);

}  // namespace kestrova
