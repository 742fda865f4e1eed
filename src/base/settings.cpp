/*
 * Holds Config.ini's values in memory, one row per key of SettingsTable. Refresh compares the
 * file's current bytes with those last read; only on a change does it reload every row under the
 * change lock and then call each listener. Readers find a key's row by its address and fall back
 * to the key's default when it is absent. SettingChanges gathers key and text pairs; Write applies
 * them to the cached file bytes, writes the file once and then calls Refresh.
 */
#include "base/settings.h"

#include <algorithm>
#include <charconv>

#include "base/config_keys.h"
#include "base/ini_text.h"
#include "base/number_format.h"
#include "base/settings_file_cache.h"
#include "base/thread_check.h"
#include "base/words.h"

namespace kestrova {

namespace {

std::string KeyName(IniKey key) {
    return std::string(key.section) + "/" + std::string(key.name);
}

}  // namespace

SettingChanges& SettingChanges::Flag(const FlagKey& key, bool on) {
    return Stored(key, on ? "1" : "0");
}

SettingChanges& SettingChanges::Integer(const IntegerKey& key, std::int64_t value) {
    char digits[24];
    // 24 chars hold any int64 (20 digits and a sign); to_chars writes no terminator, so the length
    // comes from the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return Stored(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

SettingChanges& SettingChanges::Number(const IntegerKey& key, double value, char decimalSeparator) {
    return Stored(key, FormatShortest(value, decimalSeparator));
}

SettingChanges& SettingChanges::Number(const TextKey& key, double value, char decimalSeparator) {
    return Stored(key, FormatShortest(value, decimalSeparator));
}

SettingChanges& SettingChanges::Text(const TextKey& key, std::string_view value) {
    return Stored(key, value);
}

// Changes keep their call order and duplicates stay; Write applies them in turn, so the last one
// for a key wins.
SettingChanges& SettingChanges::Stored(const SettingKey& key, std::string_view text) {
    changes_.push_back({key.Ini(), std::string(text)});
    return *this;
}

// defaultLogFile_ reads folders_, which is set first because it is declared first. Refresh loads
// at once, since loaded_ is still false.
Settings::Settings(std::filesystem::path file, ProgramFolders folders)
    : file_(std::move(file)),
      folders_(std::move(folders)),
      defaultLogFile_(config::DefaultLogFile(folders_).string()),
      values_(SettingsTable().size()) {
    Refresh();
}

Settings::~Settings() = default;

// Two null pointers compare equal: a missing file stays "unchanged" after it was loaded once as
// missing. Before the first load, loaded_ forces a read.
bool Settings::ReadFrom(const IniSnapshot& snapshot) const {
    const std::shared_ptr<const std::string>& bytes = snapshot.Bytes();
    // The cache hands out the same bytes for as long as nothing changed the file; where it
    // cannot watch the file, the bytes are compared.
    const bool same = bytes == source_ || (bytes && source_ && *bytes == *source_);
    return loaded_ && same;
}

bool Settings::Stale() const {
    KESTROVA_WINDOW_THREAD_OR_METER_LOCK("Settings");
    return !ReadFrom(IniSnapshot(file_));
}

bool Settings::Refresh() {
    KESTROVA_WINDOW_THREAD_ONLY("Settings");
    const IniSnapshot snapshot(file_);
    if (ReadFrom(snapshot)) return false;
    {
        const MeterHold hold(changeLock_);
        Load(snapshot);
    }
    // A listener may end its own listening, or another's, while it is told.
    std::vector<int> ids;
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
    for (const int id : ids) {
        const auto listener = listeners_.find(id);
        if (listener != listeners_.end()) listener->second();
    }
    return true;
}

void Settings::Load(const IniSnapshot& snapshot) {
    source_ = snapshot.Bytes();
    loaded_ = true;
    const std::span<const SettingKey* const> table = SettingsTable();
    // A row missing from the file, or every row when there is no file, stores present = false and
    // an empty text.
    for (std::size_t row = 0; row < table.size(); ++row) {
        const IniKey key = table[row]->Ini();
        Value& value = values_[row];
        const std::optional<std::string_view> text =
            source_ ? FindIniValue(*source_, key.section, key.name) : std::nullopt;
        value.present = text.has_value();
        value.text = text ? std::string(*text) : std::string();
    }
}

const Settings::Value& Settings::ValueOf(const SettingKey& key) const {
    const std::span<const SettingKey* const> table = SettingsTable();
    // Matching is by address, so only the very key objects in the table are found. Any other
    // object reads the shared empty kNone, which means absent, so its fallback is used.
    const auto row = std::find(table.begin(), table.end(), &key);
    static const Value kNone;
    return row == table.end() ? kNone : values_[static_cast<std::size_t>(row - table.begin())];
}

std::string_view Settings::FallbackOf(const SettingKey& key, SettingReader reader) const {
    // The order decides which default wins: the second reader's own fallback, then the log file's
    // default built from the folders, then the key's own fallback.
    if (reader == SettingReader::Second && key.HasSecondFallback()) return key.secondFallback;
    if (&key == &setting::LogFile) return defaultLogFile_;
    return key.fallback;
}

bool Settings::Flag(const FlagKey& key, SettingReader reader) const {
    // Checked by the read it makes.
    const FlagReading reading =
        reader == SettingReader::Second ? key.secondReading : FlagReading::One;
    // For a stored "2", One and IntegerOne give false, while NotZero and NotZeroText give true. An
    // absent key reads its fallback text the same way.
    switch (reading) {
        case FlagReading::One:
            return TextOf(key, reader) == "1";
        case FlagReading::IntegerOne:
            return IntegerOf(key, reader) == 1;
        case FlagReading::NotZero:
            return IntegerOf(key, reader) != 0;
        case FlagReading::NotZeroText:
            return TextOf(key, reader) != "0";
    }
    return false;
}

std::int32_t Settings::Integer(const IntegerKey& key, SettingReader reader) const {
    return IntegerOf(key, reader);
}

std::int32_t Settings::IntegerOf(const SettingKey& key, SettingReader reader) const {
    KESTROVA_WINDOW_THREAD_OR_METER_LOCK("Settings");
    // For a stored "abc" with fallback "5", the result is 5. A fallback that does not parse gives
    // 0.
    const std::int32_t fallback = ParseIniInteger(FallbackOf(key, reader)).value_or(0);
    const Value& value = ValueOf(key);
    return value.present ? ParseIniInteger(value.text).value_or(fallback) : fallback;
}

std::int32_t Settings::IntegerDefault(const IntegerKey& key) {
    return ParseIniInteger(key.fallback).value_or(0);
}

std::string Settings::Text(const TextKey& key, SettingReader reader) const {
    return TextOf(key, reader);
}

std::string Settings::StoredText(const SettingKey& key) const {
    return TextOf(key, SettingReader::Usual);
}

std::string Settings::TextOf(const SettingKey& key, SettingReader reader) const {
    KESTROVA_WINDOW_THREAD_OR_METER_LOCK("Settings");
    const Value& value = ValueOf(key);
    if (!value.present) return std::string(FallbackOf(key, reader));
    // Only a stored text is cut to kMaxTextLength bytes; Problem reports the cut.
    return value.text.substr(0, IniFile::kMaxTextLength);
}

bool Settings::Present(const SettingKey& key) const {
    return ValueOf(key).present;
}

std::optional<std::string> Settings::Problem(const SettingKey& key) const {
    const Value& value = ValueOf(key);
    if (!value.present) return std::nullopt;
    switch (key.type) {
        case SettingType::Flag:
            // A flag must be exactly "0" or "1" here, even where a second reader accepts other
            // texts.
            if (value.text == "0" || value.text == "1") return std::nullopt;
            return Filled(Word("Settings", "Значение %1 в файле %2 не равно 0 или 1: \"%3\"."),
                          {std::string(key.name), file_.string(), value.text});
        case SettingType::Integer:
            if (ParseIniInteger(value.text)) return std::nullopt;
            return Filled(
                Word("Settings",
                     "Значение %1 в файле %2 не является целым числом: "
                     "\"%3\". Используется %4."),
                {std::string(key.name), file_.string(), value.text, std::string(key.fallback)});
        case SettingType::Text:
            if (value.text.size() <= IniFile::kMaxTextLength) return std::nullopt;
            return Filled(
                Word("Settings",
                     "Значение %1 в файле %2 длиннее %3 байт: используется "
                     "его начало."),
                {std::string(key.name), file_.string(), std::to_string(IniFile::kMaxTextLength)});
    }
    return std::nullopt;
}

std::vector<std::string> Settings::Problems() const {
    std::vector<std::string> problems;
    for (const SettingKey* key : SettingsTable())
        if (std::optional<std::string> problem = Problem(*key)) problems.push_back(*problem);
    return problems;
}

void Settings::Write(const SettingChanges& changes) {
    KESTROVA_WINDOW_THREAD_ONLY("Settings");
    if (changes.Changes().empty()) return;
    SettingsFileCache& cache = SettingsFileCache::Instance();
    const SettingsFileCache::Contents contents = cache.Read(file_);
    const std::string_view before = contents.bytes ? std::string_view(*contents.bytes) : "";
    std::string text(before);
    std::optional<IniKey> firstChanged;
    for (const SettingChanges::Change& change : changes.Changes()) {
        // A change whose text the key already holds leaves the text equal and is skipped.
        // firstChanged names the first real change for the error.
        std::string updated = SetIniValue(text, change.key.section, change.key.name, change.text);
        if (updated == text) continue;
        if (!firstChanged) firstChanged = change.key;
        text = std::move(updated);
    }
    if (!firstChanged) return;  // every key already holds its value
    // Only a file that is not there starts empty; one that cannot be read is not replaced.
    if ((!contents.bytes && !contents.absent) || !cache.Write(file_, std::move(text)))
        throw SettingsWriteError(file_, KeyName(*firstChanged));
    // Refresh reloads the written bytes and calls the listeners.
    Refresh();
}

Settings::Subscription Settings::Listen(std::function<void()> changed) {
    KESTROVA_WINDOW_THREAD_ONLY("Settings");
    // Ids start at 1 and only grow, so a Subscription's erase never hits a later listener.
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(changed));
    return Subscription(this, id);
}

Settings::Subscription& Settings::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listening held so far ends first. The moved-from object is left null, so its
        // destructor erases nothing. The move constructor relies on this, starting from null
        // members.
        if (settings_ != nullptr) settings_->listeners_.erase(id_);
        settings_ = std::exchange(other.settings_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

Settings::Subscription::~Subscription() {
    // The Settings must still exist when a Subscription holding it is destroyed or assigned.
    if (settings_ != nullptr) settings_->listeners_.erase(id_);
}

}  // namespace kestrova
