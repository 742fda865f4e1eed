#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// Writes `bytes` as the file `path`, replacing one that is there: the text goes to a new file
// beside it, which takes the old one's place only once it is complete and on the disk, so the
// target is never half-written and an old file stays as it was when anything fails. A file
// that the user may not write is refused, as writing it directly would be; a symbolic link
// stays a link to the file replaced. The system's reason when it fails, nothing when written.
std::optional<std::string> WriteReportFile(const std::filesystem::path& path,
                                           std::string_view bytes);

}  // namespace kestrova
