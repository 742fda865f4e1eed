#pragma once

#include <filesystem>
#include <string>

namespace kestrova {

// Why the system refused to write `file`, looked at after the refusal, as a phrase to
// follow a colon: "на диске нет свободного места". The generic reason when none is seen.
std::string WriteFailureReason(const std::filesystem::path& file);

// Whether that reason is a full disk.
bool DiskIsFull(const std::filesystem::path& file);

}  // namespace kestrova
