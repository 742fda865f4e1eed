#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property a harness holds its input to. A broken one aborts: libFuzzer keeps the input as a
// crash, and the corpus replay fails on it.
#define FUZZ_CHECK(condition, what)                                                        \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: property broken: %s\n  %s\n", __FILE__, __LINE__, \
                         #condition, std::string(what).c_str());                           \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

namespace kestrova::fuzz {

// Reads the input from the front: a byte, a number of bytes, or what is left.
class Input {
public:
    Input(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    unsigned char Byte() {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }
    std::string Bytes(std::size_t count) {
        if (count > size_) count = size_;
        std::string bytes(reinterpret_cast<const char*>(data_), count);
        data_ += count;
        size_ -= count;
        return bytes;
    }
    // The bytes up to the next `stop` (dropped), or all that is left.
    std::string Until(char stop) {
        std::size_t count = 0;
        while (count < size_ && static_cast<char>(data_[count]) != stop) ++count;
        std::string bytes = Bytes(count);
        if (size_ > 0) Byte();
        return bytes;
    }
    std::string Rest() { return Bytes(size_); }
    bool Empty() const { return size_ == 0; }

private:
    const unsigned char* data_;
    std::size_t size_;
};

// Quoted for a message: printable ASCII as it is, any other byte as \xNN.
inline std::string Shown(const std::string& bytes) {
    std::string shown = "\"";
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return shown + "\"";
}

}  // namespace kestrova::fuzz
