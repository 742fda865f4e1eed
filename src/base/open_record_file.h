#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kestrova {

// A small file rewritten whole again and again (the month's figures, every second), kept open
// between writes: a write of the size the file has is one pwrite, with no look-up of the path.
//
// The open file stays the one the path named when it was opened. Whoever holds it must call
// Close() as soon as the path may name another file (the file deleted, or replaced by a rename);
// the next write then opens the path again.
class OpenRecordFile {
public:
    OpenRecordFile() = default;
    ~OpenRecordFile();
    OpenRecordFile(const OpenRecordFile&) = delete;
    OpenRecordFile& operator=(const OpenRecordFile&) = delete;

    // Replaces the file's content with `bytes`, as ReplaceFileAtomically does (atomic_file.h);
    // false when the system refuses.
    bool Write(const std::filesystem::path& path, std::string_view bytes);
    // The size of the file at `path` as this object knows it, when it holds it open.
    std::optional<std::uintmax_t> KnownSize(const std::filesystem::path& path) const;
    void Close();

private:
    void Open(const std::filesystem::path& path);

    int fd_ = -1;
    std::filesystem::path path_;
    std::uintmax_t size_ = 0;
};

}  // namespace kestrova
