/*
 * Reads and writes ini text through the shared SettingsFileCache. IniSnapshot holds one shared
 * copy of a file's bytes and answers every read from it. IniFile takes a fresh snapshot for each
 * read call. Reads cut values to kMaxTextLength and give the fallback when the bytes, section or
 * key are missing or a number does not parse. WriteString reads the cached bytes and rewrites the
 * one key with SetIniValue. It writes back through the cache only when the text changed, and
 * throws IniWriteError when it cannot.
 */
#include "base/ini_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>

#include "base/ini_text.h"
#include "base/number_format.h"
#include "base/settings_file_cache.h"

namespace kestrova {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadValue(const std::string* bytes, std::string_view section,
                                     std::string_view key) {
    // No bytes from the cache read as a missing key, so callers get their fallback.
    if (bytes == nullptr) return std::nullopt;
    const std::optional<std::string_view> value = FindIniValue(*bytes, section, key);
    if (!value) return std::nullopt;
    return std::string(value->substr(0, IniFile::kMaxTextLength));
}

template <typename Int>
bool ParseWhole(std::string_view text, Int& value, int base) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    // The whole text must be the number: "12ab" stops at 'a' and fails, an empty text is refused,
    // and an out-of-range number fails with result_out_of_range.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Decimal with an optional sign, or hexadecimal after "0x"/"0X" (when longer than two
// characters) or "$". Hexadecimal gives the bits of the integer: "$FFFFFFFF" is -1 in 32 bits.
template <typename Int>
std::optional<Int> ParseIniIntegerOf(std::string_view text) {
    std::string_view hex;
    // The size check keeps "0x" alone out of the hexadecimal branch. It falls to decimal, where
    // from_chars stops after the "0" and the parse fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        hex = text.substr(2);
    else if (text.starts_with('$'))
        hex = text.substr(1);
    else {
        // from_chars accepts a leading minus but no plus, so the plus is stripped here. A digit
        // must follow, which refuses "+" alone and "+-5".
        if (text.starts_with('+')) {
            text.remove_prefix(1);
            if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
        }
        Int value = 0;
        if (!ParseWhole(text, value, 10)) return std::nullopt;
        return value;
    }
    // "$FFFFFFFF" fits 32 unsigned bits and is cast to -1 for int32. "$100000000" overflows and
    // fails, and a minus after "$" is refused by the unsigned parse.
    std::make_unsigned_t<Int> bits = 0;  // an unsigned target takes no sign
    if (!ParseWhole(hex, bits, 16)) return std::nullopt;
    return static_cast<Int>(bits);
}

template <typename Int>
Int ReadIntegerValue(const std::string* bytes, std::string_view section, std::string_view key,
                     Int fallback) {
    const std::optional<std::string> value = ReadValue(bytes, section, key);
    if (!value) return fallback;
    return ParseIniIntegerOf<Int>(*value).value_or(fallback);
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
    return ParseIniIntegerOf<std::int32_t>(text);
}

IniWriteError::IniWriteError(const fs::path& path)
    : std::runtime_error("Unable to write to " + path.string()) {}

IniSnapshot::IniSnapshot(const fs::path& path)
    : bytes_(SettingsFileCache::Instance().Read(path).bytes) {}

IniSnapshot IniSnapshot::OfBytes(std::string bytes) {
    return IniSnapshot(std::make_shared<const std::string>(std::move(bytes)));
}

std::string IniSnapshot::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    return ReadValue(bytes_.get(), section, key).value_or(std::string(fallback));
}

std::int32_t IniSnapshot::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t fallback) const {
    return ReadIntegerValue(bytes_.get(), section, key, fallback);
}

std::int64_t IniSnapshot::ReadInteger64(std::string_view section, std::string_view key,
                                        std::int64_t fallback) const {
    return ReadIntegerValue(bytes_.get(), section, key, fallback);
}

bool IniSnapshot::ReadFlag(std::string_view section, std::string_view key,
                           std::string_view fallback, std::string_view expected) const {
    // True only when the text equals `expected` exactly, letter case included. A missing key
    // compares the fallback instead.
    return ReadString(section, key, fallback) == expected;
}

bool IniSnapshot::SectionExists(std::string_view section) const {
    return bytes_ && HasIniSection(*bytes_, section);
}

IniFile::IniFile(fs::path path) : path_(std::move(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    // Each call takes its own snapshot, so a series of reads that must agree should go through one
    // Snapshot().
    return Snapshot().ReadString(section, key, fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    return Snapshot().ReadInteger(section, key, fallback);
}

std::int64_t IniFile::ReadInteger64(std::string_view section, std::string_view key,
                                    std::int64_t fallback) const {
    return Snapshot().ReadInteger64(section, key, fallback);
}

bool IniFile::ReadFlag(std::string_view section, std::string_view key, std::string_view fallback,
                       std::string_view expected) const {
    return Snapshot().ReadFlag(section, key, fallback, expected);
}

bool IniFile::SectionExists(std::string_view section) const {
    return Snapshot().SectionExists(section);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    SettingsFileCache& cache = SettingsFileCache::Instance();
    const SettingsFileCache::Contents contents = cache.Read(path_);
    // Only a file that is not there starts empty; one that cannot be read is not replaced.
    if (!contents.bytes && !contents.absent) throw IniWriteError(path_);
    const std::string_view text = contents.bytes ? std::string_view(*contents.bytes) : "";
    std::string updated = SetIniValue(text, section, key, value);
    if (updated == text) return;  // the key already holds this value
    if (!cache.Write(path_, std::move(updated))) throw IniWriteError(path_);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int64_t value) {
    // 24 characters hold any int64 in decimal (at most 19 digits and a minus sign), so to_chars
    // cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    WriteString(section, key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void IniFile::WriteNumber(std::string_view section, std::string_view key, double value,
                          char decimalSeparator) {
    // The number's text comes from FormatShortest with the given separator, then takes the same
    // path as any string.
    WriteString(section, key, FormatShortest(value, decimalSeparator));
}

}  // namespace kestrova
