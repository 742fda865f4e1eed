/*
 * Tests SingleInstance mostly by launching instance_probe processes through ProbeProcess and
 * checking the lines they print and their exit codes, with two tests that drive the class or its
 * socket from this process. The fixture gives each test a fresh temporary directory, a runtime
 * folder path inside it that is not yet created, an identifier shared by every probe of the run,
 * and a stop file whose appearance ends a first copy. The cases cover a second copy handing off,
 * twenty copies racing, a killed first copy, fallback folders, a lock held with no listener, which
 * bytes count as a request, and folders that make claiming fail.
 */
#include "shell/single_instance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

#include "probe_codes.h"
#include "probe_process.h"

namespace kestrova {
namespace {

using test::ProbeProcess;
namespace probe = test::probe;

// The probe prints this once it is the first copy; tests wait for it before starting any rival so
// the roles are settled.
const QString kFirst = QString::fromLatin1(probe::kFirstLine);
const QString kActivation = QString::fromLatin1(probe::kActivationLine);
// Upper bound for each single wait; the race test allows three times as long overall.
constexpr int kWaitMs = 10000;

// The expected error texts below are UTF-8 literals, so they must be decoded as UTF-8 to compare
// equal to the probe's output.
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        // A fatal assertion here stops the test before any probe is started in a missing
        // directory.
        ASSERT_TRUE(temp_.isValid());
        // Not made here: the first copy makes it.
        folder_ = temp_.filePath(QStringLiteral("runtime"));
    }

    // A name of this test run alone, so that nothing else running here can answer.
    static QString Identifier() {
        // With process id 4321 this gives KestrovaInstanceTest4321, the same for every probe of
        // the run, so they all compete for one instance.
        return QStringLiteral("KestrovaInstanceTest%1").arg(QCoreApplication::applicationPid());
    }
    // The probe polls every 10 ms for this file's existence and exits with kFirstStopped when it
    // shows up.
    QString StopFile() const { return temp_.filePath(QStringLiteral("stop")); }
    QStringList Args(const QString& folder) const {
        QStringList args{QStringLiteral("--id"), Identifier(), QStringLiteral("--stop"),
                         StopFile()};
        // An empty folder leaves out --folder, so SingleInstance chooses its own location; the
        // test without XDG_RUNTIME_DIR depends on this.
        if (!folder.isEmpty()) args << QStringLiteral("--folder") << folder;
        return args;
    }
    QStringList Args() const { return Args(folder_); }
    void Stop() const {
        // Creating the empty file is enough, since only its existence is checked; a failed
        // assertion returns from Stop alone, not from the test.
        QFile stop(StopFile());
        ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    }
    // What the probes leave in the runtime folder.
    QStringList Leftovers() const {
        // QDir::System makes sockets show up in the list; a folder that does not exist yields an
        // empty list.
        return QDir(folder_).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir temp_;
    QString folder_;
};

TEST_F(SingleInstanceTest, SecondCopyAsksTheFirstForwardAndEnds) {
    ProbeProcess first(Args());
    ASSERT_TRUE(first.WaitForLines(kFirst, 1, kWaitMs)) << first.Lines().join('\n').toStdString();

    ProbeProcess second(Args());
    ASSERT_TRUE(second.WaitForExit(kWaitMs));
    EXPECT_EQ(second.ExitCode(), probe::kSecond);
    // A second copy prints nothing, not even an error line.
    EXPECT_TRUE(second.Lines().isEmpty()) << second.Lines().join('\n').toStdString();
    ASSERT_TRUE(first.WaitForLines(kActivation, 1, kWaitMs));

    Stop();
    ASSERT_TRUE(first.WaitForExit(kWaitMs));
    EXPECT_EQ(first.ExitCode(), probe::kFirstStopped);
    // Counted again after exit to show the single request was not reported twice.
    EXPECT_EQ(first.CountLines(kActivation), 1);
    // A first copy that ends normally leaves neither its lock nor its socket behind.
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();
}

TEST_F(SingleInstanceTest, OfTwentyCopiesStartedAtOnceOneRuns) {
    constexpr int kCopies = 20;
    std::vector<std::unique_ptr<ProbeProcess>> copies;
    // All copies are launched without waiting in between, so they race for the lock.
    for (int i = 0; i < kCopies; ++i) copies.push_back(std::make_unique<ProbeProcess>(Args()));

    const auto running = [&] {
        int count = 0;
        for (const auto& copy : copies) count += copy->IsRunning() ? 1 : 0;
        return count;
    };
    const QDeadlineTimer deadline(3 * kWaitMs);
    while (running() > 1 && !deadline.hasExpired())
        for (const auto& copy : copies) copy->WaitForExit(10);
    ASSERT_EQ(running(), 1);

    // The survivor is the first copy; every other one must have ended as a second.
    ProbeProcess* first = nullptr;
    for (const auto& copy : copies) {
        if (copy->IsRunning())
            first = copy.get();
        else
            EXPECT_EQ(copy->ExitCode(), probe::kSecond) << copy->Lines().join('\n').toStdString();
    }
    ASSERT_TRUE(first->WaitForLines(kFirst, 1, kWaitMs));
    // Each later copy reached it, including those that came before it listened.
    EXPECT_TRUE(first->WaitForLines(kActivation, kCopies - 1, kWaitMs))
        << first->CountLines(kActivation);

    Stop();
    ASSERT_TRUE(first->WaitForExit(kWaitMs));
    EXPECT_EQ(first->ExitCode(), probe::kFirstStopped);
    EXPECT_EQ(first->CountLines(kActivation), kCopies - 1);
}

TEST_F(SingleInstanceTest, KilledFirstCopyDoesNotStopTheNext) {
    // Never claimed; it only supplies the lock and socket paths for the identifier and folder.
    const SingleInstance names(Identifier(), folder_);
    {
        ProbeProcess killed(Args());
        ASSERT_TRUE(killed.WaitForLines(kFirst, 1, kWaitMs));
        // A kill gives the probe no chance to clean up, which is why both files are expected to
        // remain.
        killed.Kill();
    }
    ASSERT_TRUE(QFileInfo::exists(names.LockPath()));
    ASSERT_TRUE(QFileInfo::exists(names.ServerPath()));

    // Despite the leftover lock and socket, this copy must still become first.
    ProbeProcess next(Args());
    ASSERT_TRUE(next.WaitForLines(kFirst, 1, kWaitMs)) << next.Lines().join('\n').toStdString();
    // Its socket replaced the dead one: a later copy reaches it.
    ProbeProcess later(Args());
    ASSERT_TRUE(later.WaitForExit(kWaitMs));
    EXPECT_EQ(later.ExitCode(), probe::kSecond);
    EXPECT_TRUE(next.WaitForLines(kActivation, 1, kWaitMs));
}

TEST_F(SingleInstanceTest, WithoutXdgRuntimeDirUsesPrivateFolderInTmp) {
    // For user id 1000 this is /tmp/kestrova-1000.
    const QString fallback = QStringLiteral("/tmp/kestrova-%1").arg(::getuid());
    // A folder somebody left open is closed to others again.
    if (QFileInfo(fallback).isDir() && !QFileInfo(fallback).isSymLink())
        QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther);
    // Only the probes get this environment; this process keeps its own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const SingleInstance names(Identifier(), fallback);

    ProbeProcess first(Args(QString()), environment);
    ASSERT_TRUE(first.WaitForLines(kFirst, 1, kWaitMs)) << first.Lines().join('\n').toStdString();
    const QFileInfo folder(fallback);
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.ownerId(), ::getuid());
    // The user bits are masked out and only owner bits may remain, so any group or other bit fails
    // the check; for example, the 0705 set above would fail unless the probe tightened it again.
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QFileInfo::exists(names.LockPath()));

    ProbeProcess second(Args(QString()), environment);
    ASSERT_TRUE(second.WaitForExit(kWaitMs));
    EXPECT_EQ(second.ExitCode(), probe::kSecond);
    EXPECT_TRUE(first.WaitForLines(kActivation, 1, kWaitMs));

    Stop();
    ASSERT_TRUE(first.WaitForExit(kWaitMs));
    // A normal exit removes both files from the fallback folder too.
    EXPECT_FALSE(QFileInfo::exists(names.LockPath()));
    EXPECT_FALSE(QFileInfo::exists(names.ServerPath()));
}

// Another local user can make the runtime folder first; the copies of this user then meet in a
// folder of their own instead, closed to others, and say so.
TEST_F(SingleInstanceTest, ARuntimeFolderOfAnotherUserFallsBackToAPrivateFolder) {
    // The chown below needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to chown a folder";
    constexpr uid_t kNobody = 65534;
    const QString theirs = temp_.filePath(QStringLiteral("theirs"));
    ASSERT_TRUE(QDir().mkdir(theirs));
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kNobody, kNobody), 0);
    const QString own = temp_.filePath(QStringLiteral("cache/kestrova"));
    // Extra arguments are appended to the copy returned by Args.
    const QStringList args = Args(theirs) << QStringLiteral("--private") << own;

    ProbeProcess first(args);
    ASSERT_TRUE(first.WaitForLines(kFirst, 1, kWaitMs)) << first.Lines().join('\n').toStdString();
    const QFileInfo folder(own);
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QFileInfo::exists(SingleInstance(Identifier(), own).LockPath()));
    // Nothing may be created in the other user's folder.
    EXPECT_TRUE(QDir(theirs).isEmpty());

    ProbeProcess second(args);
    ASSERT_TRUE(second.WaitForExit(kWaitMs));
    EXPECT_EQ(second.ExitCode(), probe::kSecond);
    EXPECT_TRUE(first.WaitForLines(kActivation, 1, kWaitMs));
    Stop();
    ASSERT_TRUE(first.WaitForExit(kWaitMs));
}

// A lock held by a live process that has not listened yet, as just after it started.
class NotListeningYetTest : public SingleInstanceTest {
protected:
    // The test takes the lock itself and opens no server, so probes find the lock held and nobody
    // to connect to.
    void SetUp() override {
        SingleInstanceTest::SetUp();
        ASSERT_TRUE(QDir().mkdir(folder_));
        names_ = std::make_unique<SingleInstance>(Identifier(), folder_);
        lock_ = std::make_unique<QLockFile>(names_->LockPath());
        // A timeout of 0 makes tryLock fail at once instead of waiting.
        ASSERT_TRUE(lock_->tryLock(0));
    }

    std::unique_ptr<SingleInstance> names_;
    std::unique_ptr<QLockFile> lock_;
};

TEST_F(NotListeningYetTest, SecondCopyKeepsTryingUntilTheFirstListens) {
    ProbeProcess second(Args());
    // Still running after this shows the probe neither gave up nor took over while nobody
    // listened.
    QThread::msleep(300);  // a few of its attempts fail
    ASSERT_TRUE(second.IsRunning());

    QLocalServer server;
    // The test now plays the first copy, listening at the path the probe tries.
    ASSERT_TRUE(server.listen(names_->ServerPath()));
    ASSERT_TRUE(server.waitForNewConnection(kWaitMs));
    QLocalSocket* request = server.nextPendingConnection();
    while (!request->canReadLine()) ASSERT_TRUE(request->waitForReadyRead(kWaitMs));
    // A request is the identifier in UTF-8 followed by a newline.
    EXPECT_EQ(request->readLine(), Identifier().toUtf8() + '\n');

    ASSERT_TRUE(second.WaitForExit(kWaitMs));
    EXPECT_EQ(second.ExitCode(), probe::kSecond);
}

TEST_F(NotListeningYetTest, SecondCopyEndsQuietlyWhenTheFirstNeverListens) {
    // The window limits how long the probe keeps trying; it must then end as a second copy with no
    // error output.
    ProbeProcess second(Args() << QStringLiteral("--connect-window") << QStringLiteral("300"));
    ASSERT_TRUE(second.WaitForExit(kWaitMs));
    EXPECT_EQ(second.ExitCode(), probe::kSecond);
    EXPECT_TRUE(second.Lines().isEmpty()) << second.Lines().join('\n').toStdString();
}

// What reaches the first copy over its socket, and what of it counts as a request.
TEST_F(SingleInstanceTest, OnlyTheRequestLineBringsTheFirstForward) {
    // Claimed in this process, so its server only reads when events are processed here.
    SingleInstance first(Identifier(), folder_);
    ASSERT_EQ(first.Claim(), SingleInstance::Role::First);
    EXPECT_EQ(first.LastFailure(), SingleInstance::Failure::None);
    EXPECT_TRUE(first.ErrorText().isEmpty());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    // The only byte sequence expected to bring the first copy forward.
    const QByteArray request = Identifier().toUtf8() + '\n';
    const struct {
        const char* name;
        QList<QByteArray> pieces;  // written one after another
        int activations;
    } cases[] = {
        {"request", {request}, 1},
        {"request in two pieces", {request.left(5), request.mid(5)}, 1},
        {"another line", {"VantrelKestrova\n"}, 0},
        {"no line end", {QByteArray(1000, 'x')}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        activations.clear();
        QLocalSocket client;
        client.connectToServer(first.ServerPath());
        ASSERT_TRUE(client.waitForConnected(kWaitMs));
        QSignalSpy ended(&client, &QLocalSocket::disconnected);
        for (const QByteArray& piece : c.pieces) {
            client.write(piece);
            client.flush();
            // Lets the server read each piece before the next is written, so the two-piece case
            // really arrives split.
            QCoreApplication::processEvents();
        }
        // The first copy hangs up once it has read a line or seen too much without one.
        ASSERT_TRUE(ended.wait(kWaitMs));
        // Handles events still pending after the hang-up before the activations are counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(activations.count(), c.activations);
    }
}

// A folder function returns an empty string when it cannot build its setup, which the test catches
// before starting a probe.
struct FailureCase {
    const char* name;
    QString (*folder)(const QString& temp);  // makes the runtime folder under `temp`
    int exitCode;
    const char* text;
    bool needsRoot = false;
};
// Gives gtest the case name to print instead of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// A regular file stands where the runtime folder should be.
QString FileInPlaceOfFolder(const QString& temp) {
    QFile file(temp + QStringLiteral("/file"));
    if (!file.open(QIODevice::WriteOnly)) return {};
    return file.fileName();
}

QString FolderUnderFile(const QString& temp) {
    // A path below a regular file, which can never be created as a folder.
    return FileInPlaceOfFolder(temp) + QStringLiteral("/runtime");
}

// Too long a path for a local socket; the lock file beside it is fine.
QString FolderTooDeepForSocket(const QString& temp) {
    // 120 characters in one component already exceed the sun_path field of a Unix socket address
    // on common platforms.
    const QString folder = temp + QLatin1Char('/') + QString(120, QLatin1Char('d'));
    return QDir().mkdir(folder) ? folder : QString();
}

// Only root can give a folder away.
QString FolderOfAnotherUser(const QString& temp) {
    constexpr uid_t kNobody = 65534;
    const QString folder = temp + QStringLiteral("/theirs");
    // chown returns nonzero on failure, which turns into the empty result.
    if (!QDir().mkdir(folder) || ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody))
        return {};
    return folder;
}

class FailureTest : public SingleInstanceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ReportsTheErrorAndItsText) {
    // Cases flagged needsRoot are skipped for other users rather than failing.
    if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to chown a folder";
    const QString folder = GetParam().folder(temp_.path());
    ASSERT_FALSE(folder.isEmpty());
    ProbeProcess copy(Args(folder));
    ASSERT_TRUE(copy.WaitForExit(kWaitMs));
    EXPECT_EQ(copy.ExitCode(), GetParam().exitCode);
    // Exactly one line is expected: the error prefix followed by the error text.
    EXPECT_EQ(copy.Lines(),
              QStringList{QLatin1String(probe::kErrorPrefix) + Utf8(GetParam().text)});
}

// The three lock failures share one text and exit code, while the socket failure maps to
// kListenError; the generator names each test after its case, such as
// Folders/FailureTest.ReportsTheErrorAndItsText/FileInPlaceOfFolder.
INSTANTIATE_TEST_SUITE_P(
    Folders, FailureTest,
    ::testing::Values(FailureCase{"FileInPlaceOfFolder", FileInPlaceOfFolder, probe::kLockError,
                                  "Ошибка запуска приложения!."},
                      FailureCase{"FolderUnderFile", FolderUnderFile, probe::kLockError,
                                  "Ошибка запуска приложения!."},
                      FailureCase{"FolderOfAnotherUser", FolderOfAnotherUser, probe::kLockError,
                                  "Ошибка запуска приложения!.", true},
                      FailureCase{"FolderTooDeepForSocket", FolderTooDeepForSocket,
                                  probe::kListenError,
                                  "Ошибка поиска стандартного обработчика сообщений приложения."}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

}  // namespace
}  // namespace kestrova
