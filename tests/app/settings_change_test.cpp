// Config.ini changed by hand while the program runs, as an editor can leave it: the same size and
// the old modification time. The next metering tick tells the meter, the tray and the floating
// window, none of which looks at the file on a timer of its own.
#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "base/settings_file_cache.h"
#include "notification/gui/hints.h"

namespace kestrova::testing {
namespace {

void Overwrite(const std::filesystem::path& file, const std::string& bytes) {
    const auto modified = std::filesystem::last_write_time(file);
    ASSERT_EQ(std::filesystem::file_size(file), bytes.size()) << "not an edit of the same size";
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << bytes;
    std::filesystem::last_write_time(file, modified);
}

std::string ConfigText(const char* typeHint, const char* edn, const char* color) {
    return std::string("[General]\r\nStatus=1\r\nTrayIcon=1\r\nTypeHint=") + typeHint +
           "\r\n\r\n[Count]\r\nEdn=" + edn + "\r\n\r\n[StatWin]\r\nStatWin=1\r\nColor=" + color +
           "\r\n";
}

TEST_F(AppTest, AHandEditOfTheSameSizeIsSeenEverywhereWithinOneTick) {
    const std::filesystem::path file = dir.path() / "Config.ini";
    WriteAll(file, ConfigText("0", "0", "100"));
    trayHost.Become(TrayHost::Kind::StatusNotifier);
    Start();
    online = true;
    interfaces.Link(4);
    Seconds(2, 1000);

    THints* floating = program->FloatingWindow().Window();
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->isVisible());
    TrayIcon* icon = program->Tray().Icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(meter->View().perMegabyte);
    EXPECT_FALSE(icon->ToolTip().starts_with("Статистика"));
    EXPECT_EQ(floating->Background(), QColor(100, 0, 0));
    // Nothing of theirs polls the file, and a tick reads no file while nothing changed it.
    EXPECT_TRUE(floating->findChildren<QTimer*>().isEmpty());
    const std::uint64_t reads = SettingsFileCache::Instance().DiskReads();
    Seconds(3, 1000);
    EXPECT_EQ(SettingsFileCache::Instance().DiskReads(), reads);

    Overwrite(file, ConfigText("1", "1", "200"));
    Seconds(1, 1000);
    EXPECT_TRUE(meter->View().perMegabyte);
    EXPECT_TRUE(icon->ToolTip().starts_with("Статистика\n")) << icon->ToolTip();
    EXPECT_EQ(floating->Background(), QColor(200, 0, 0));
}

// The main window's money format, the log size control and the tray's icon follow a hand edit
// too, as they follow the options dialog's Apply.
TEST_F(AppTest, AHandEditReachesTheMoneyFormatTheLogSizeControlAndTheTrayIcon) {
    const std::filesystem::path file = dir.path() / "Config.ini";
    const auto text = [](char format, char logSize, char icon) {
        return std::string("[General]\r\nCostFormat=") + format + "\r\nLogSizeEnabled=" + logSize +
               "\r\nTrayIcon=" + icon + "\r\n";
    };
    WriteAll(file, text('0', '0', '0'));
    trayHost.Become(TrayHost::Kind::StatusNotifier);
    Start();
    EXPECT_EQ(form->Edenitsa(), QStringLiteral("р."));
    EXPECT_FALSE(controller->LogSizeControl());
    EXPECT_EQ(program->Tray().Icon(), nullptr);

    WriteAll(file, text('2', '1', '1'));
    Seconds(1);
    EXPECT_EQ(form->Edenitsa(), QStringLiteral("€."));
    EXPECT_TRUE(controller->LogSizeControl());
    EXPECT_NE(program->Tray().Icon(), nullptr);
}

// The period's rule and its free hours edited by hand: the next tick's figures are of the new
// period, the free hours' bytes apart.
TEST_F(AppTest, AHandEditOfThePeriodAndItsFreeHoursReReckonsThePeriod) {
    const std::filesystem::path file = dir.path() / "Config.ini";
    WriteAll(file, "[General]\r\nStatus=1\r\n");
    interfaces.Link(4);
    clock.Set(2026, 3, 12, 12, 0, 0);
    Start();
    online = true;
    Seconds(3, 1000);
    const auto current = [this] {
        const std::lock_guard hold(controller->Lock());
        return periods->Figures(0);
    };
    const PeriodFigures before = current();
    EXPECT_EQ(before.first, (CalendarDay{2026, 3, 1}));
    EXPECT_GT(before.CountedBytes(), 0u);
    EXPECT_EQ(before.freeBytes, 0u);

    WriteAll(file,
             "[General]\r\nStatus=1\r\nPeriodStart=10\r\n\r\n[Budget]\r\n"
             "FreeHours=Все дни 0:00-24:00\r\n");
    Seconds(1, 1000);
    const PeriodFigures after = current();
    EXPECT_EQ(after.first, (CalendarDay{2026, 3, 10}));
    EXPECT_GT(after.freeBytes, 0u);
    EXPECT_EQ(after.CountedBytes(), 0u);
}

}  // namespace
}  // namespace kestrova::testing
