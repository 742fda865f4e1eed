// Config.ini through the settings cache: after another program writes any bytes, every read
// sees exactly them; a value written reads back as stored (up to its first line break, without
// blanks around it), and every other key keeps its value; the settings model reads each of its
// keys as stored and tells each bad value once.
#include <cstdint>
#include <string>

#include "base/ini_file.h"
#include "base/ini_text.h"
#include "base/settings.h"
#include "fuzz_check.h"
#include "temp_folder.h"

namespace {

// A section or key name of letters and digits, one to eight of them.
std::string Name(kestrova::fuzz::Input& in) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    std::string name(1 + in.Byte() % 8, 'a');
    for (char& c : name) c = kLetters[in.Byte() % (sizeof kLetters - 1)];
    return name;
}

std::string Expected(const std::string& text, const std::string& section, const std::string& key,
                     const std::string& fallback) {
    const auto value = kestrova::FindIniValue(text, section, key);
    return value ? std::string(value->substr(0, kestrova::IniFile::kMaxTextLength)) : fallback;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrova::fuzz::Shown;
    kestrova::fuzz::Input in(data, size);
    const std::string section = Name(in);
    const std::string key = Name(in);
    const std::string otherKey = Name(in);
    const std::string value = in.Until('\0');
    const std::string file = in.Rest();
    const auto path = kestrova::fuzz::TempFolder() / "Config.ini";
    const std::string fallback = "\x01none";

    kestrova::fuzz::WriteAsAnotherProgram(path, file);
    const kestrova::IniFile ini(path);
    const auto bytes = ini.Snapshot().Bytes();
    FUZZ_CHECK(bytes && *bytes == file, "the cache missed another program's write " + Shown(file));
    FUZZ_CHECK(ini.ReadString(section, key, fallback) == Expected(file, section, key, fallback),
               Shown(file));
    ini.ReadInteger(section, key, 0);
    ini.ReadInteger64(section, key, 0);

    kestrova::IniFile writer(path);
    writer.WriteString(section, key, value);
    std::string stored = value.substr(0, value.find_first_of("\r\n"));
    stored.erase(0, stored.find_first_not_of(" \t") == std::string::npos
                        ? stored.size()
                        : stored.find_first_not_of(" \t"));
    stored.erase(stored.find_last_not_of(" \t") + 1);
    const std::string what = Shown(file) + " [" + section + "] " + key + "=" + Shown(value);
    FUZZ_CHECK(ini.ReadString(section, key, fallback) ==
                   stored.substr(0, kestrova::IniFile::kMaxTextLength),
               what);
    FUZZ_CHECK(*ini.Snapshot().Bytes() == kestrova::fuzz::ReadAll(path), what);
    // Names match without regard to letter case.
    const bool sameKey = kestrova::FindIniValue("[s]\n" + key + "=1", "s", otherKey).has_value();
    if (!sameKey)
        FUZZ_CHECK(ini.ReadString(section, otherKey, fallback) ==
                       Expected(file, section, otherKey, fallback),
                   what + " changed " + otherKey);
    // The settings model reads the same file: each key as stored, one message per bad value,
    // naming its key.
    const kestrova::Settings settings(path, kestrova::ProgramFolders::Beside(path.parent_path()));
    const std::string now = *ini.Snapshot().Bytes();
    std::size_t bad = 0;
    for (const kestrova::SettingKey* row : kestrova::SettingsTable()) {
        const auto found = kestrova::FindIniValue(now, row->section, row->name);
        FUZZ_CHECK(settings.Present(*row) == found.has_value(),
                   what + " " + std::string(row->name));
        if (found)
            FUZZ_CHECK(settings.StoredText(*row) ==
                           std::string(found->substr(0, kestrova::IniFile::kMaxTextLength)),
                       what + " " + std::string(row->name));
        if (const auto problem = settings.Problem(*row)) {
            ++bad;
            FUZZ_CHECK(problem->find(" " + std::string(row->name) + " ") != std::string::npos,
                       *problem);
        }
    }
    FUZZ_CHECK(settings.Problems().size() == bad, what);
    return 0;
}
