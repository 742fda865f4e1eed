// The one table of Config.ini's keys and the model that reads it: every key the options dialog
// writes has its row, a bad value of each type is told once by its key, the keys whose readers
// differ in their defaults say so, and a change is told to the listeners once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "base/settings.h"
#include "base/temp_folder.h"
#include "settings/options_settings.h"

namespace kestrova {
namespace {

std::string NameOf(const SettingKey& key) {
    return std::string(key.section) + "/" + std::string(key.name);
}

// The keys of an initialization file's text, as "Section/Key", in the order they stand.
std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys;
    std::string section;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.starts_with('['))
            section = line.substr(1, line.find(']') - 1);
        else if (const auto equals = line.find('='); equals != std::string::npos)
            keys.push_back(section + "/" + line.substr(0, equals));
    }
    return keys;
}

class NoEffects : public OptionsEffects {
    void SetAutostart(bool) override {}
    void SetRunMinimizedDelay(int) override {}
};

class SettingsTableTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "Config.ini"; }
    void Store(const std::string& text) {
        std::ofstream(File(), std::ios::binary) << text;
        settings.Refresh();
    }

    testing::TempFolder folder;
    Settings settings{File(), ProgramFolders::Beside(folder.Path())};
};

TEST_F(SettingsTableTest, EveryKeyTheOptionsDialogWritesHasOneRow) {
    std::set<std::string> rows;
    for (const SettingKey* key : SettingsTable())
        EXPECT_TRUE(rows.insert(NameOf(*key)).second) << NameOf(*key) << " has two rows";

    // Every box ticked, so that Apply writes every key it can.
    OptionsValues values;
    values.runMinimized = values.limitLogSize = values.freeShortConnections = true;
    values.periodStart = 15;  // the calendar month is written only once another was chosen
    values.periodOfDays = true;
    values.periodFrom = "2026-01-31";
    values.budgetMoney = "1,5";
    values.budgetMegabytes = 10;
    values.budgetThresholds = "50;100";
    values.budgetHangUp = true;
    NoEffects effects;
    ASSERT_FALSE(ApplyOptions(settings, values, '.', effects));
    const std::vector<std::string> written = KeysOf(testing::ReadBytes(File()));
    EXPECT_EQ(written.size(), 31u);
    for (const std::string& key : written) EXPECT_TRUE(rows.count(key)) << key << " has no row";
}

TEST_F(SettingsTableTest, ABadValueOfEachTypeIsToldOnceByItsKeyAndTheRestIsKept) {
    const std::string longPath(IniFile::kMaxTextLength + 10, 'a');
    Store("[General]\r\nTabSave=01\r\nTrafType=много\r\nLogFile=" + longPath +
          "\r\nCostFormat=3\r\nEveryMin=1\r\nTable=/home/u/t.kvtl\r\n"
          "[Count]\r\nNoCost=2,5\r\n");
    const std::vector<std::string> problems = settings.Problems();
    ASSERT_EQ(problems.size(), 4u);
    const char* named[] = {"TabSave", "TrafType", "NoCost", "LogFile"};
    for (const char* key : named) {
        const auto told = std::count_if(problems.begin(), problems.end(), [key](const auto& p) {
            return p.find(std::string(" ") + key + " ") != std::string::npos;
        });
        EXPECT_EQ(told, 1) << key;
    }
    // In the table's order, each with the file and the value as stored.
    EXPECT_NE(problems[0].find("TrafType"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("\"много\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(File().string()), std::string::npos) << problems[0];
    // Each bad value reads as its default; the good ones as stored.
    EXPECT_FALSE(settings.Flag(setting::TabSave));
    EXPECT_EQ(settings.Integer(setting::TrafType), 0);
    EXPECT_EQ(settings.Integer(setting::NoCost), 0);
    EXPECT_EQ(settings.Text(setting::LogFile).size(), IniFile::kMaxTextLength);
    EXPECT_EQ(settings.Integer(setting::CostFormat), 3);
    EXPECT_TRUE(settings.Flag(setting::EveryMin));
    EXPECT_EQ(settings.Text(setting::Table), "/home/u/t.kvtl");
    // Mended by hand: nothing left to tell.
    Store("[General]\r\nTabSave=1\r\n");
    EXPECT_TRUE(settings.Problems().empty());
}

TEST_F(SettingsTableTest, KeysWhoseReadersDifferInTheirDefaultsNameBoth) {
    std::set<std::string> twoDefaults;
    for (const SettingKey* key : SettingsTable()) {
        if (!key->HasSecondReader()) continue;
        EXPECT_FALSE(key->why.empty()) << NameOf(*key);
        if (key->type == SettingType::Flag) continue;  // a flag's second reader reads otherwise
        twoDefaults.insert(NameOf(*key));
        EXPECT_NE(key->fallback, key->secondFallback) << NameOf(*key);
    }
    EXPECT_EQ(twoDefaults,
              (std::set<std::string>{"General/LogSize", "StatWinFont/Name", "StatWinFont/Size"}));
    EXPECT_EQ(settings.Integer(setting::LogSize), 100);                       // the options dialog
    EXPECT_EQ(settings.Integer(setting::LogSize, SettingReader::Second), 1);  // the log control
    EXPECT_EQ(settings.Text(setting::StatWinFontName, SettingReader::Second), "Ms Sans Serif");
    EXPECT_EQ(settings.Integer(setting::StatWinFontSize, SettingReader::Second), 8);
    EXPECT_EQ(settings.Text(setting::LogFile), (folder.Path() / "logfile.log").string());
    // A stored value is read alike by both.
    Store("[General]\r\nLogSize=7\r\n");
    EXPECT_EQ(settings.Integer(setting::LogSize, SettingReader::Second), 7);
}

TEST_F(SettingsTableTest, AChangeIsToldOnceAndAWriteIsOneWholeFile) {
    int told = 0;
    const Settings::Subscription listening = settings.Listen([&told] { ++told; });
    EXPECT_FALSE(settings.Refresh());
    EXPECT_EQ(told, 0);
    Store("[General]\r\nTrafType=1\r\n");
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(settings.Refresh());  // nothing changed since
    EXPECT_EQ(told, 1);

    settings.Write(SettingChanges()
                       .Integer(setting::TrafType, 2)
                       .Text(setting::Interface, "ppp1")
                       .Integer(setting::NoCost, 30));
    EXPECT_EQ(told, 2);
    EXPECT_EQ(testing::ReadBytes(File()),
              "[General]\r\nTrafType=2\r\nInterface=ppp1\r\n\r\n[Count]\r\nNoCost=30\r\n");
    settings.Write(SettingChanges().Integer(setting::TrafType, 2));  // already so: no write
    EXPECT_EQ(told, 2);

    // A refused write changes no key and names the first it would have changed.
    std::filesystem::remove(File());
    std::filesystem::create_directories(File());
    try {
        settings.Write(SettingChanges().Flag(setting::Edn, true).Integer(setting::Log, 1));
        ADD_FAILURE() << "the write was not refused";
    } catch (const SettingsWriteError& error) {
        EXPECT_EQ(error.Key(), "Count/Edn");
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + File().string());
    }
}

// A flag's second reader reads each stored text as it always has; the options dialog takes
// only "1".
TEST_F(SettingsTableTest, FlagsReadTheirSecondReadersWay) {
    struct Case {
        const char* stored;  // nullptr: absent
        bool minimize, trayIcon, edn;
    };
    const Case cases[] = {
        {nullptr, false, false, false}, {"0", false, false, false}, {"1", true, true, true},
        {"2", false, true, true},       {"", false, true, false},   {"abc", false, true, false},
        {"0x1", true, true, true},      {"-1", false, true, true},
    };
    for (const Case& c : cases) {
        const std::string value = c.stored ? c.stored : "";
        Store(c.stored ? "[General]\r\nMinimize=" + value + "\r\nTrayIcon=" + value +
                             "\r\n[Count]\r\nEdn=" + value + "\r\n"
                       : std::string("[General]\r\n"));
        const SettingReader second = SettingReader::Second;
        EXPECT_EQ(settings.Flag(setting::Minimize, second), c.minimize) << value;
        EXPECT_EQ(settings.Flag(setting::TrayIcon, second), c.trayIcon) << value;
        EXPECT_EQ(settings.Flag(setting::Edn, second), c.edn) << value;
        EXPECT_EQ(settings.Flag(setting::Edn), value == "1") << value;
    }
}

}  // namespace
}  // namespace kestrova
