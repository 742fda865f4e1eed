#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini_file.h"
#include "base/meter_lock.h"
#include "base/program_folders.h"
#include "base/settings_table.h"

namespace kestrova {

// A refused write of settings: what() is "Unable to write to <path>"; `key` ("Section/Key") is
// the first key the write would have changed.
class SettingsWriteError : public IniWriteError {
public:
    SettingsWriteError(const std::filesystem::path& path, std::string key)
        : IniWriteError(path), key_(std::move(key)) {}
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

// New values for several keys, written together in the order given.
class SettingChanges {
public:
    // "1" or "0".
    SettingChanges& Flag(const FlagKey& key, bool on);
    SettingChanges& Integer(const IntegerKey& key, std::int64_t value);
    // The shortest decimal text of `value`, with `decimalSeparator` as its point.
    SettingChanges& Number(const IntegerKey& key, double value, char decimalSeparator);
    SettingChanges& Number(const TextKey& key, double value, char decimalSeparator);
    SettingChanges& Text(const TextKey& key, std::string_view value);

    struct Change {
        IniKey key;
        std::string text;
    };
    const std::vector<Change>& Changes() const { return changes_; }

private:
    SettingChanges& Stored(const SettingKey& key, std::string_view text);

    std::vector<Change> changes_;
};

// Config.ini's values, read once each time the file changed, by the one parser of each key's
// type (settings_table.h). Every reader takes its values from here and learns of a change from
// Listen(): the metering tick calls Refresh(), which looks at the file (the settings cache
// notices any change through its inotify watch, so an unchanged file costs no read) and, when
// the file changed, reads it and tells every listener. A hand edit is thus seen at the next tick.
// Threads: the reads and Stale on the window thread, or on the tick thread under the meter lock;
// Refresh, Write and Listen on the window thread only, where the listeners are. The window
// thread alone changes the values, holding the meter lock while it does.
class Settings {
public:
    Settings(std::filesystem::path file, ProgramFolders folders);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // The lock held while the values change (none: no other thread reads them).
    void GuardChangesWith(MeterLock* lock) { changeLock_ = lock; }

    // Takes the file as it stands now. When it changed since the last look: reads every key
    // again, tells every listener and returns true.
    bool Refresh();
    // Whether the file changed since the values were read, without reading it into them or
    // telling anyone: the next Refresh() does.
    bool Stale() const;

    // The key's text is exactly "1" (its default's text when absent); the second reader of a
    // flag that names one reads it its own way (FlagReading).
    bool Flag(const FlagKey& key, SettingReader reader = SettingReader::Usual) const;
    // The key read as an integer; the default when absent or malformed.
    std::int32_t Integer(const IntegerKey& key, SettingReader reader = SettingReader::Usual) const;
    // The key's default as an integer.
    static std::int32_t IntegerDefault(const IntegerKey& key);
    // The key's text, or its default when absent.
    std::string Text(const TextKey& key, SettingReader reader = SettingReader::Usual) const;
    // Any row's text as stored, or its default when absent: for checks over the whole table,
    // never for a reader of one key.
    std::string StoredText(const SettingKey& key) const;
    // Whether the file holds the key.
    bool Present(const SettingKey& key) const;
    // The message on the key's bad value, or nullopt when it is good (or absent).
    std::optional<std::string> Problem(const SettingKey& key) const;
    // One message per bad value, in the table's order.
    std::vector<std::string> Problems() const;

    // Writes every change in one atomic write of the file, then tells the listeners. Keys
    // already holding their value are left alone; nothing changed writes nothing. Throws
    // SettingsWriteError when the system refuses: then no key is changed.
    void Write(const SettingChanges& changes);

    // Ends the listening when destroyed.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Settings* settings, int id) : settings_(settings), id_(id) {}
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        Settings* settings_ = nullptr;
        int id_ = 0;
    };
    // `changed` runs after each change of the file, once its new values are in place.
    [[nodiscard]] Subscription Listen(std::function<void()> changed);

private:
    struct Value {
        bool present = false;
        std::string text;
    };
    const Value& ValueOf(const SettingKey& key) const;
    std::int32_t IntegerOf(const SettingKey& key, SettingReader reader) const;
    std::string TextOf(const SettingKey& key, SettingReader reader) const;
    std::string_view FallbackOf(const SettingKey& key, SettingReader reader) const;
    void Load(const IniSnapshot& snapshot);
    // The values were read from the bytes `snapshot` holds.
    bool ReadFrom(const IniSnapshot& snapshot) const;

    std::filesystem::path file_;
    ProgramFolders folders_;
    std::string defaultLogFile_;
    std::shared_ptr<const std::string> source_;  // the bytes the values were read from
    bool loaded_ = false;
    std::vector<Value> values_;  // by the row's place in SettingsTable()
    MeterLock* changeLock_ = nullptr;
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
};

}  // namespace kestrova
