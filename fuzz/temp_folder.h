#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kestrova::fuzz {

// A folder of the process's own for the files a harness reads, removed at exit.
inline const std::filesystem::path& TempFolder() {
    static const std::filesystem::path folder = [] {
        // In TMPDIR, which `make fuzz` empties after each fuzzer: libFuzzer ends a run without
        // the exit handlers that remove the folder.
        const char* tmp = std::getenv("TMPDIR");
        std::string name =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kestrova-fuzz-XXXXXX";
        const char* made = ::mkdtemp(name.data());
        if (made == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(TempFolder(), ignored);
        });
        return std::filesystem::path(made);
    }();
    return folder;
}

// Writes the file as another program would: in place, not through our own writers.
inline void WriteAsAnotherProgram(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kestrova::fuzz
