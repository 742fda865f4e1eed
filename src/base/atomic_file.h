#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/words.h"

namespace kestrova {

// Up to one disk block, a file of unchanged size is overwritten in place with a single write:
// a kill cannot split one write, and it spares the rename, which on ext4 starts the new file's
// write-back at once and costs far more than the once-a-second statistics can afford.
constexpr std::uintmax_t kInPlaceWriteLimit = 4096;

// Writes `bytes` as the file `path`, replacing one that is there: the bytes go to a new file
// beside it (made for this write alone, closed to child processes), which is flushed to the
// disk and then renamed over the target, and the folder is flushed after the rename. A kill or
// a power cut at any moment leaves either the old or the new content, never a mix.
// Refused, with nothing touched, when the folder is missing or not writable, the file exists
// and may not be written (a read-only file is refused, as a direct write would be), or it is
// no regular file. An existing file keeps its permissions; a new one is closed to others when
// its folder is (NewFileMode). When `path` is a symbolic link, the file it points to is
// replaced and the link stays, except another user's link in a folder anyone may write to
// (/tmp), which is refused as the kernel's protected_symlinks refuses it.
// Nothing when written, the reason (the system's message, or one of kForeignLinkReason) when not.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes);

// Why a link of another user in a shared folder is not followed.
// In the source language; WriteFileAtomically gives it in the interface's.
inline constexpr const char* kForeignLinkReason =
    QT_TRANSLATE_NOOP("Files", "это символическая ссылка другого пользователя в общей папке");

// As WriteFileAtomically, but a small file whose size does not change is overwritten in place
// by one single write instead, which is as safe against a kill and far cheaper: the path of
// the figures rewritten every second. False when the write is refused.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The mode a new file in `folder` is made with (less the umask): 0600 when the folder is closed
// to others (an installed program's own folders are), 0666 otherwise.
unsigned NewFileMode(const std::filesystem::path& folder);

// The file name that a temporary file of WriteFileAtomically stands in for: the temporary is
// named after it, followed by "." and up to 16 lowercase hexadecimal digits and ".tmp" (of a
// name too long for that, only its start). Empty when `name` is not such a temporary.
std::string TemporaryTargetName(std::string_view name);

// Removes the temporaries in `folder` that a write killed before its rename left behind, of the
// files whose names `ours` accepts; other files are never touched. The number removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder,
                              const std::function<bool(std::string_view)>& ours);

}  // namespace kestrova
