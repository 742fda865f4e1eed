// The network tools of the real program, put together as main() does with the real Linux layer,
// in a network namespace that nettools_e2e.sh makes: a stand-in pppd dials a fake PPP link, a
// plain TUN tunnel stands for a VPN, and the ping page pings the loopback, a name that does not
// resolve and an address that never answers. Every address is inside the namespace.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/config_keys.h"
#include "base/program_flags.h"
#include "gui/locale_bridge.h"
#include "gui/look.h"
#include "meter/meter.h"
#include "nettools/ping_series.h"
#include "platform/linux_platform.h"
#include "rates/rate_table.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "support/child_process.h"
#include "support/fake_autostart.h"
#include "support/fake_desktop_launcher.h"
#include "support/fake_tray_host.h"
#include "support/fakes.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

// What the script gives: the namespace's name, the stand-in pppd, the pictures' folder.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A stand-in pppd, ended and reaped at the end.
class Dialler {
public:
    Dialler(const std::string& ifname, const std::string& local, const std::string& peer,
            const std::string& pidFile, bool vpn = false) {
        const std::string program = Env("KESTROVA_DIALLER");
        pid_ = ::fork();
        if (pid_ == 0) {
            if (vpn)
                ::execl(program.c_str(), "pppd", "--vpn", "/dev/ttyFAKE0", ifname.c_str(),
                        local.c_str(), peer.c_str(), pidFile.c_str(), "2500", nullptr);
            else
                ::execl(program.c_str(), "pppd", "/dev/ttyFAKE0", ifname.c_str(), local.c_str(),
                        peer.c_str(), pidFile.c_str(), "2500", nullptr);
            ::_exit(127);
        }
        const auto sysfs = std::filesystem::path("/sys/class/net") / ifname;
        for (int i = 0; i < 200 && !std::filesystem::exists(sysfs); ++i) ::usleep(10000);
    }
    ~Dialler() {
        if (!Ended()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Dialler(const Dialler&) = delete;
    Dialler& operator=(const Dialler&) = delete;

    bool Ended() {
        if (!ended_) {
            int status = 0;
            ended_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
        }
        return ended_;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// The program's window, controllers and Linux ports, as main() assembles them.
class NetToolsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (::getuid() != 0 || Env("KESTROVA_TEST_NETNS").empty())
            GTEST_SKIP() << "run by nettools_e2e.sh, as root, in a network namespace of its own";
        settings = std::make_unique<Settings>(config::FileIn(Folders()), Folders());
        Assemble(DialUpListOn(platform, *settings));
    }
    ProgramFolders Folders() const { return ProgramFolders::Beside(dir.path()); }
    void Assemble(std::unique_ptr<LinuxDialUpList> list) {
        std::ofstream(dir.path() / "Config.ini") << "[General]\r\nStatus=1\r\n";
        std::filesystem::create_directories(dir.path() / "stats");
        const ProgramFolders folders = Folders();
        if (!settings) settings = std::make_unique<Settings>(config::FileIn(folders), folders);
        meter = std::make_unique<Meter>(MeterPortsOn(platform, folders, *settings, rates, flags,
                                                     LocaleFormatOf(QLocale::system())));
        form = std::make_unique<TMainForm>(dialogs, flags);
        dialUps = std::move(list);
        program = std::make_unique<Program>(
            *form, flags, *settings, *meter, rates, dialogs, launcher, folders, QLocale::system(),
            ProgramPorts{autostart, platform.interfaces, trayHost, dialUps.get(), &platform.echo});
        form->FormCreate();
        form->show();
    }
    void TearDown() override {
        program.reset();
        form.reset();
    }

    QTreeWidget& List() { return *form->ConnectionsListView(); }
    // The row captioned `caption`, or -1.
    int RowOf(const QString& caption) {
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            if (List().topLevelItem(i)->text(0) == caption) return i;
        return -1;
    }
    QStringList Row(int i) {
        const QTreeWidgetItem* item = List().topLevelItem(i);
        return {item->text(0), item->text(1), item->text(2)};
    }
    void ClickRow(int i) {
        const QRect rect = List().visualItemRect(List().topLevelItem(i));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, rect.center());
    }
    void Picture(const char* name) {
        const QString folder = QString::fromStdString(Env("KESTROVA_SCREENSHOTS"));
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        QApplication::processEvents();
        EXPECT_TRUE(form->grab().save(folder + "/" + name));
    }
    // Runs a ping series from the page, as the user does, and returns the memo's lines.
    QStringList PingSeriesOf(const QString& host, int waitMs) {
        form->Tabliti()->setCurrentIndex(TMainForm::PingPage);
        form->Host()->setText(host);
        QTest::mouseClick(form->Button1(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Button1()->isEnabled(); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return form->Button1()->isEnabled() &&
                       form->Memo1()->toPlainText().split('\n').size() >= 6;
            },
            waitMs));
        QTest::qWait(300);  // the summary's lines follow the button
        return form->Memo1()->toPlainText().split('\n');
    }

    testing::TempDir dir;
    RateTable rates;
    ProgramFlags flags;
    LinuxPlatform platform;
    ScriptedDialogs dialogs;
    testing::FakeDesktopLauncher launcher;
    testing::FakeAutostart autostart;
    testing::FakeTrayHost trayHost;  // no notification area
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Meter> meter;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<LinuxDialUpList> dialUps;
    std::unique_ptr<Program> program;
};

TEST_F(NetToolsE2E, TheDialUpLinkIsListedAndHungUpWhileTheMeterCounts) {
    const std::string tag = std::to_string(::getpid());
    const std::string linkName = "kestrova-" + tag;
    const std::string pidFile = "/run/ppp-" + linkName + ".pid";
    Dialler modem("kvppp" + tag, "10.77.0.1", "10.77.0.2", pidFile);
    Dialler vpn("kvvpn" + tag, "10.78.0.1", "10.78.0.2", "-", true);
    form->Tabliti()->setCurrentIndex(TMainForm::ConnectionsPage);

    ASSERT_TRUE(QTest::qWaitFor([&] { return List().topLevelItemCount() > 0; }, 4000));
    QTest::qWait(1100);  // the VPN has had its chance to appear too
    ASSERT_EQ(List().topLevelItemCount(), 1) << "the VPN tunnel is not a dial-up connection";
    EXPECT_EQ(Row(0), (QStringList{QString::fromStdString(linkName), "/dev/ttyFAKE0",
                                   QString::fromUtf8("Подключено")}));
    EXPECT_FALSE(form->disconect()->isEnabled());

    ClickRow(0);
    ASSERT_TRUE(form->disconect()->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return meter->SessionSeconds() >= 2; }, 4000));
    Picture("nettools-connections.png");

    // The stand-in pppd takes 2.5 s to end its link after SIGTERM, as pppd does.
    int ticksBefore = meter->SessionSeconds();
    int windowTicks = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&windowTicks] { ++windowTicks; });
    watch.start(100);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(form->disconect(), Qt::LeftButton);
    EXPECT_LT(clock.elapsed(), 200) << "the click waits for the hang-up";
    EXPECT_FALSE(form->disconect()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return List().topLevelItemCount() == 0; }, 6000));
    const qint64 hangUp = clock.elapsed();
    const int ticksDuring = meter->SessionSeconds() - ticksBefore;
    std::cout << "hang-up took " << hangUp << " ms; the meter counted " << ticksDuring
              << " s and the window's 100 ms timer fired " << windowTicks << " times meanwhile\n";
    EXPECT_LT(hangUp, 5500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return modem.Ended(); }, 1000));  // its link went first
    EXPECT_FALSE(std::filesystem::exists(pidFile));
    EXPECT_TRUE(List().selectedItems().isEmpty());
    EXPECT_FALSE(form->disconect()->isEnabled());
    // The link stayed up some 2.5 s: each of those seconds was metered, none lost.
    EXPECT_GE(ticksDuring, static_cast<int>(hangUp / 1000) - 1);
    EXPECT_GE(ticksDuring, 1);
    EXPECT_GE(windowTicks, static_cast<int>(hangUp / 100) / 2);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(NetToolsE2E, AStalePidFileNeverSignalsTheProcessItNames) {
    const std::string tag = std::to_string(::getpid());
    const std::string ifname = "kvppp" + tag;
    const std::string pidFile = "/run/ppp-kestrova-stale-" + tag + ".pid";
    Dialler modem(ifname, "10.79.0.1", "10.79.0.2", "-");
    testing::ChildProcess bystander("bystander");
    std::ofstream(pidFile) << bystander.Pid() << "\n" << ifname << "\n";
    form->Tabliti()->setCurrentIndex(TMainForm::ConnectionsPage);

    ASSERT_TRUE(QTest::qWaitFor([&] { return List().topLevelItemCount() == 1; }, 4000));
    ClickRow(0);
    QTest::mouseClick(form->disconect(), Qt::LeftButton);
    QTest::qWait(1500);
    std::filesystem::remove(pidFile);
    EXPECT_FALSE(bystander.EndedBy(0));
    EXPECT_FALSE(modem.Ended());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "RAS Error code: 3.\n\"No such process\"");
    EXPECT_EQ(List().topLevelItemCount(), 1);
}

TEST_F(NetToolsE2E, ALinkWithoutAKnownDiallerIsSetDown) {
    const std::string ifname = "kvppp" + std::to_string(::getpid());
    Dialler modem(ifname, "10.80.0.1", "10.80.0.2", "-");
    form->Tabliti()->setCurrentIndex(TMainForm::ConnectionsPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return List().topLevelItemCount() == 1; }, 4000));
    EXPECT_EQ(Row(0)[0], QString::fromStdString(ifname));
    EXPECT_EQ(Row(0)[1], "tun");  // no line known: the link's driver
    ClickRow(0);
    QTest::mouseClick(form->disconect(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Row(0)[2] == QString::fromUtf8("Отключено"); }, 3000));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FALSE(modem.Ended());  // the dialler is not known; only its link went down
}

// As the person at the desk, an ordinary user: nettools_e2e.sh has started three stand-in
// pppds in the namespace: one the user dialled (it runs with root's rights, as the setuid pppd
// does, for the user), one root dialled, and one NetworkManager dialled, whose nmcli is a
// script that passes "connection down" on to a stand-in NetworkManager running as root.
class NetToolsAsUser : public NetToolsE2E {
protected:
    void SetUp() override {
        if (::getuid() == 0 || Env("KESTROVA_TAG").empty())
            GTEST_SKIP() << "run by nettools_e2e.sh as an ordinary user, with three links";
        DialUpPlaces places;
        places.nmcli = Env("KESTROVA_NMCLI");
        places.nmRunDir = Env("KESTROVA_NM_RUN");
        Assemble(std::make_unique<LinuxDialUpList>(platform.interfaces, nullptr, places));
    }
};

TEST_F(NetToolsAsUser, HangUpEndsWhatTheUserMayEndAndSaysWhoElseMay) {
    const std::string tag = Env("KESTROVA_TAG");
    const QString mine = QString::fromStdString("kestrova-user-" + tag);
    const QString roots = QString::fromStdString("kestrova-root-" + tag);
    const QString managed = QString::fromUtf8("Модем");
    form->Tabliti()->setCurrentIndex(TMainForm::ConnectionsPage);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return RowOf(mine) >= 0 && RowOf(roots) >= 0 && RowOf(managed) >= 0; }, 8000))
        << List().topLevelItemCount() << " rows";

    // Root's link: refused, with who started it and what ends it; the row stays as it is.
    ClickRow(RowOf(roots));
    QTest::mouseClick(form->disconect(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Messages().empty(); }, 2000));
    std::string pid;
    std::ifstream("/run/ppp-kestrova-root-" + tag + ".pid") >> pid;
    EXPECT_EQ(dialogs.Messages()[0].text.toStdString(),
              "Соединение «kestrova-root-" + tag + "» запустил pppd (процесс " + pid +
                  ", пользователь root), и остановить его у вас нет права.\n"
                  "Разорвать соединение может администратор командой:\n"
                  "sudo poff kestrova-root");
    QTest::qWait(1500);
    ASSERT_GE(RowOf(roots), 0);
    EXPECT_EQ(Row(RowOf(roots))[2], QString::fromUtf8("Подключено"));
    EXPECT_TRUE(form->disconect()->isEnabled());

    // The user's own link goes, and its row with it.
    ClickRow(RowOf(mine));
    QTest::mouseClick(form->disconect(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowOf(mine) < 0; }, 6000));
    EXPECT_FALSE(std::filesystem::exists("/run/ppp-kestrova-user-" + tag + ".pid"));

    // NetworkManager's link is ended through NetworkManager: the first time it says no, and
    // the user is told; the second time it ends the link.
    ClickRow(RowOf(managed));
    QTest::mouseClick(form->disconect(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.Messages().size() == 2; }, 6000));
    EXPECT_EQ(dialogs.Messages()[1].text.toStdString(),
              "NetworkManager не разорвал соединение «Модем»: у вас нет на это права, или "
              "NetworkManager не отвечает.\nРазорвать соединение может администратор "
              "командой:\nsudo nmcli connection down uuid uuid-" +
                  tag);
    ASSERT_GE(RowOf(managed), 0);
    EXPECT_EQ(Row(RowOf(managed))[2], QString::fromUtf8("Подключено"));
    ClickRow(RowOf(managed));
    QTest::mouseClick(form->disconect(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowOf(managed) < 0; }, 6000))
        << dialogs.Messages().back().text.toStdString();
    std::ifstream calls(Env("KESTROVA_NMCLI_CALLS"));
    const std::string called{std::istreambuf_iterator<char>(calls), {}};
    EXPECT_NE(called.find("connection down uuid uuid-" + tag), std::string::npos) << called;

    EXPECT_EQ(dialogs.Messages().size(), 2u);
    ASSERT_GE(RowOf(roots), 0);
    EXPECT_EQ(Row(RowOf(roots))[2], QString::fromUtf8("Подключено"));
    Picture("nettools-as-user.png");
}

TEST_F(NetToolsE2E, PingAnswersFromTheLoopback) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        const QStringList lines = PingSeriesOf(host, 10000);
        ASSERT_EQ(lines.size(), 8) << lines.join('|').toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8("Обмен пакетами с %1:").arg(host));
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(lines[i].startsWith("ping - ")) << i;
        EXPECT_EQ(lines[5], QString::fromUtf8(kPingSentLine));
        EXPECT_TRUE(lines[7].startsWith(QString::fromUtf8("Минимальное = ")));
    }
    Picture("nettools-ping.png");
}

TEST_F(NetToolsE2E, AHostThatDoesNotResolveAndOneThatNeverAnswers) {
    // The namespace's resolver is on its own loopback, where nothing listens.
    QStringList lines = PingSeriesOf("kestrova-no-such-host.invalid", 15000);
    ASSERT_EQ(lines.size(), 6) << lines.join('|').toStdString();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(lines[i], QString::fromUtf8(kPingFailedLine));
    EXPECT_EQ(lines[5], QString::fromUtf8(kPingErrorsLine));

    // Routed to a device that drops everything: the first probe times out after 5 s.
    form->Host()->setText("10.99.0.2");
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(form->Button1(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->Memo1()->toPlainText().contains(QString::fromUtf8(kPingTimeoutLine)); },
        9000))
        << form->Memo1()->toPlainText().toStdString();
    EXPECT_GE(clock.elapsed(), 6000);  // the timer's first second and the five of the wait
    // The program ends during the next probe's wait without waiting it out.
    QTest::qWait(1500);
    clock.restart();
    program.reset();
    EXPECT_LT(clock.elapsed(), 1000);
}

// A name server that takes every query and never answers: the look-up would last the C
// library's whole retry time (about 10 s); the program still ends at once.
TEST_F(NetToolsE2E, ALookUpThatNeverEndsDoesNotHoldUpTheEnd) {
    const int server = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    form->Tabliti()->setCurrentIndex(TMainForm::PingPage);
    form->Host()->setText("kestrova-silent-server.example");
    QTest::mouseClick(form->Button1(), Qt::LeftButton);
    // The query has reached the silent server: the look-up is under way.
    pollfd query{server, POLLIN, 0};
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::poll(&query, 1, 0) == 1; }, 5000));
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    program.reset();
    form.reset();
    EXPECT_LT(clock.elapsed(), 2000);
    ::close(server);
}

// As an ordinary user with ping_group_range closed: only the system's ping is left.
TEST(NetToolsUnprivileged, PingGoesThroughTheSystemsPing) {
    if (::getuid() == 0 || Env("KESTROVA_TEST_NETNS").empty())
        GTEST_SKIP() << "run by nettools_e2e.sh as an ordinary user in its network namespace";
    LinuxEchoClient client;
    for (const char* host : {"127.0.0.1", "localhost"}) {
        for (int i = 0; i < 4; ++i) {
            const EchoReply reply = client.Echo(host, std::chrono::milliseconds(5000), {});
            EXPECT_FALSE(reply.failed) << host;
            EXPECT_LT(reply.ms, 5000) << host;
            EXPECT_EQ(client.LastWay(), LinuxEchoClient::Way::Program);
        }
    }
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the unprivileged ping test runs without the window (and without an X server).
    std::unique_ptr<QApplication> app;
    if (::getuid() == 0 || !qEnvironmentVariableIsEmpty("DISPLAY")) {
        app = std::make_unique<QApplication>(argc, argv);
        kestrova::ApplyLook(*app);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
