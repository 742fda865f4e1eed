// The connection log as the tick writes it.

#include "base/text_codec.h"
#include "base/words.h"
#include "meter_fixture.h"

namespace kestrova::testing {
namespace {

// Turns the connection log on and points it at conn.log in the program folder, so each test reads
// back exactly what the meter wrote.
class LogMeter : public MeterTest {
protected:
    void SetUp() override {
        MeterTest::SetUp();
        Set("General", "Log", "1");
        Set("General", "LogFile", (root / "conn.log").string());
    }
    // The log is stored in CP1251, so it is converted to UTF-8 before being compared with the
    // Russian texts in these tests.
    std::string Log() { return Cp1251ToUtf8(ReadAll(root / "conn.log")); }
    // Thirty 102-byte lines (3,060 bytes), written as the log; returns them.
    std::string WriteThreeKilobyteLog() {
        std::string log;
        for (int i = 0; i < 30; ++i) log += "\r\n" + std::string(98, 'x') + "\r\n";
        WriteAll(root / "conn.log", log);
        return log;
    }
};

TEST_F(LogMeter, EntryOfAConnection) {
    Start();
    // The first counted second starts one second later, which is why the entry begins at 10:00:00.
    clock.Set(2027, 3, 10, 9, 59, 59);
    Connect();
    // Worked figures: 330 s at 2048 bytes in and 1024 out per second give 675,840 bytes (660.00
    // KB) in and 330.00 KB out, and five full minutes at the default rate cost 5.00.
    Seconds(330, 2048, 1024);  // 10:00:00 to 10:05:29
    Disconnect();
    // The entry is written on the first offline tick, so its end time is this second.
    Seconds(1);  // 10:05:30
    EXPECT_EQ(Log(),
              "\r\nСоединение начато: 10.03.2027 10:00:00\r\n"
              "Соединение завершено: 10.03.2027 10:05:30\r\n"
              "Время в сети: 00:05:30 Стоимость: 5.00 Входящий трафик: 660.00 КБ "
              "Исходяший трафик 330.00 КБ\r\n");
}

// The log is a file: in another language the window shows its words, the log keeps its own.
TEST_F(LogMeter, TheLogKeepsItsWordsWhateverTheLanguage) {
    SetWordTranslator([](const char*, const char* source, const char*, int) {
        return std::string(source) == "КБ" ? std::string("KB") : std::string(source);
    });
    Start();
    Connect();
    Seconds(30, 2048, 1024);
    // 30 s of 2048 bytes in is 61,440 bytes (60 KB), and only the window's text uses the
    // translated unit.
    EXPECT_EQ(meter->View().trafficIn, "60.00 KB");
    Disconnect();
    Seconds(1);
    SetWordTranslator(nullptr);
    EXPECT_NE(Log().find("Входящий трафик: 60.00 КБ Исходяший трафик 30.00 КБ\r\n"),
              std::string::npos)
        << Log();
}

TEST_F(LogMeter, ZeroCostAndStartedMinuteNotInTheLine) {
    Set("General", "EveryMin", "1");
    Start();
    Connect();
    Seconds(30);
    Disconnect();
    Seconds(1);
    // Thirty seconds reach no full minute, so the cost field is blank; the space before "Входящий"
    // is still written.
    EXPECT_NE(Log().find("Время в сети: 00:00:30 Стоимость:  Входящий трафик: 0.00 Байт"),
              std::string::npos);
    EXPECT_DOUBLE_EQ(meter->SessionCost(), 1.0);  // charged after the line was written
}

TEST_F(LogMeter, PausedConnectionIsLoggedAndStartWhileOnlineWritesTheStart) {
    Connect();
    // Starting paused while already online still writes the start line, and a paused session
    // counts no seconds.
    Start(/*running=*/false);
    Seconds(1);
    EXPECT_NE(Log().find("Соединение начато: "), std::string::npos);
    Seconds(10);
    Disconnect();
    Seconds(1);
    EXPECT_NE(Log().find("Время в сети: 00:00:00 Стоимость: "), std::string::npos);
}

TEST_F(LogMeter, UnwritableLogIsReportedOnce) {
    Set("General", "LogFile", (root / "missing" / "conn.log").string());
    Start();
    for (int i = 0; i < 3; ++i) {
        Connect();
        Seconds(5);
        Disconnect();
        Seconds(1);
    }
    const auto messages = meter->TakeMessages();
    // Three failed writes produce one message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Не удаётся записать журнал соединений " +
                               (root / "missing" / "conn.log").string() + ": папки " +
                               (root / "missing").string() + " нет.");
}

TEST_F(LogMeter, SizeControlCutsAtAnEntry) {
    std::string log;
    for (int i = 0; i < 40; ++i) {
        log += "\r\nСоединение начато: 10.03.2027 10:00:0" + std::to_string(i % 10) + "\r\n";
        log += "Соединение завершено: 10.03.2027 10:05:30\r\n";
        log +=
            "Время в сети: 00:05:30 Стоимость: 5.00 Входящий трафик: 660.00 КБ "
            "Исходяший трафик 330.00 КБ\r\n";
    }
    WriteAll(root / "conn.log", Utf8ToCp1251(log));
    // A limit of "1" trims the 40-entry log, which is larger than that.
    Set("General", "LogSize", "1");
    Start();
    meter->LogSizeCheck();
    const std::string cut = Log();
    EXPECT_LT(cut.size(), log.size());
    // The cut drops the oldest entries and the leading CRLF, so the file starts exactly at an
    // entry's first words.
    EXPECT_EQ(cut.rfind("Соединение начато: ", 0), 0u) << cut.substr(0, 80);
    // The end of the log, holding the newest entry, is kept unchanged.
    EXPECT_EQ(cut.substr(cut.size() - 40), log.substr(log.size() - 40));
}

// The window's tick carries the control when the settings turn it on.
TEST_F(LogMeter, TheTickControlsTheLogSizeOnlyWhenAsked) {
    const std::string log = WriteThreeKilobyteLog();
    Set("General", "LogSize", "1");
    Start();
    Seconds(1);
    // Without ControlLogSizeEachTick, the tick leaves the 3,060-byte log untouched.
    EXPECT_EQ(ReadAll(root / "conn.log").size(), log.size());
    meter->ControlLogSizeEachTick(true);
    Seconds(1);
    EXPECT_LT(ReadAll(root / "conn.log").size(), log.size());
}

TEST_F(LogMeter, LimitBelowOneKilobyteCountsAsOne) {
    WriteThreeKilobyteLog();
    Set("General", "LogSize", "0");
    Start();
    meter->LogSizeCheck();
    // A limit of 0 is raised to one kilobyte, so the log keeps about that much and is not emptied.
    EXPECT_GT(ReadAll(root / "conn.log").size(), 900u);
}

}  // namespace
}  // namespace kestrova::testing
