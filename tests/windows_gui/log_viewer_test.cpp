// The log viewer on real files: both encodings, the open error, printing to a PDF file read
// back with pdftotext, the edit menu's rules, and viewers independent of one another.
#include "windows/gui/viewer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "base/text_codec.h"
#include "support/fakes.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova::testing {
namespace {

class LogViewerTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;

    void SetUp() override { GuiApp(); }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TViewer*>(window) != nullptr) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString File(const char* name, const std::string& bytes) {
        WriteAll(dir.path() / name, bytes);
        return QString::fromStdString((dir.path() / name).string());
    }
    // Opens a viewer and waits until the file is in it.
    TViewer* OpenLoaded(const QString& path) {
        TViewer* viewer = TViewer::Open(path, dialogs);
        if (viewer != nullptr) {
            EXPECT_TRUE(QTest::qWaitFor([viewer] { return !viewer->Loading(); }));
        }
        return viewer;
    }
};

const std::string kLines[] = {"", "Соединение начато: 10.03.2027 10:00:00",
                              "Соединение завершено: 10.03.2027 10:12:34",
                              "Время в сети: 00:12:34 Стоимость: 6,50 Входящий трафик: 1,50 МБ"};

TEST_F(LogViewerTest, ShowsWindows1251AndUtf8Logs) {
    std::string cp1251, utf8 = "\xEF\xBB\xBF";
    QString expected;
    for (const std::string& line : kLines) {
        cp1251 += Utf8ToCp1251(line) + "\r\n";
        utf8 += line + "\n";
        expected += QString::fromStdString(line) + QLatin1Char('\n');
    }
    expected.chop(1);
    const struct {
        const char* name;
        std::string bytes;
        QString text;
    } cases[] = {{"written by the program (Windows-1251, CR LF)", cp1251, expected},
                 {"UTF-8 with a byte-order mark", utf8, expected},
                 {"empty", "", QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TViewer* viewer = OpenLoaded(File("log.log", c.bytes));
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Просмотр отчёта соединений"));
        EXPECT_EQ(viewer->memo1()->toPlainText(), c.text);
        EXPECT_FALSE(viewer->memo1()->isReadOnly());
        viewer->close();
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(LogViewerTest, AFileThatCannotBeOpenedIsToldAndNoViewerShown) {
    EXPECT_EQ(TViewer::Open(QString::fromStdString((dir.path() / "missing.log").string()), dialogs),
              nullptr);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.Messages()[0].text,
              QStringLiteral("Произошла ошибка открытия файла! Возможно, файл используется. "
                             "Повторите попытку."));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TViewer*>(window), nullptr);
}

std::string PdfText(const std::string& pdf) {
    std::string text;
    const std::string command = "pdftotext -layout '" + pdf + "' - 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
        pclose(pipe);
    }
    return text;
}

// Every line of the text area, edits included, in order, over as many pages as it takes.
TEST_F(LogViewerTest, PrintsTheLinesInOrderEditsIncluded) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is missing: run scripts/setup.sh";
    std::string log;
    for (int i = 1; i <= 120; ++i)
        log += Utf8ToCp1251("Строка " + std::to_string(i) + ": соединение") + "\r\n";
    TViewer* viewer = OpenLoaded(File("long.log", log));
    ASSERT_NE(viewer, nullptr);
    viewer->memo1()->appendPlainText(QStringLiteral("Дописано пользователем"));
    const std::string pdf = (dir.path() / "print.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(viewer->PrintTo(printer));
    const std::string text = PdfText(pdf);
    std::size_t at = 0;
    for (int i = 1; i <= 120; ++i) {
        const std::string line = "Строка " + std::to_string(i) + ": соединение";
        const std::size_t found = text.find(line + "\n", at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + line.size();
    }
    EXPECT_NE(text.find("Дописано пользователем", at), std::string::npos);
    EXPECT_NE(text.find('\f'), std::string::npos);  // more than one page
    // Nothing edited is written back to the file.
    EXPECT_EQ(ReadAll(dir.path() / "long.log"), log);
}

TEST_F(LogViewerTest, APrinterThatCannotBeOpenedFails) {
    TViewer* viewer = OpenLoaded(File("x.log", "a\r\n"));
    ASSERT_NE(viewer, nullptr);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(
        QString::fromStdString((dir.path() / "no/such/folder/x.pdf").string()));
    EXPECT_FALSE(viewer->PrintTo(printer));
}

TEST_F(LogViewerTest, EditCommandsAreEnabledOnlyWhenTheyCanAct) {
    TViewer* viewer = OpenLoaded(File("x.log", "first\r\nsecond\r\n"));
    ASSERT_NE(viewer, nullptr);
    const auto enabled = [viewer](const char* name) { return viewer->Action(name)->isEnabled(); };
    EXPECT_FALSE(enabled("EditUndo"));  // reading the file is not an edit to undo
    EXPECT_FALSE(enabled("EditCut"));
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("EditDelete"));
    viewer->Action("EditSelectAll")->trigger();
    EXPECT_TRUE(enabled("EditCut"));
    EXPECT_TRUE(enabled("EditCopy"));
    viewer->Action("EditDelete")->trigger();
    EXPECT_EQ(viewer->memo1()->toPlainText(), QString());
    EXPECT_TRUE(enabled("EditUndo"));
    viewer->Action("EditUndo")->trigger();
    EXPECT_EQ(viewer->memo1()->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(viewer->Action("EditUndo")->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(viewer->Action("EditDelete")->statusTip(), QStringLiteral("Erases the selection"));
}

TEST_F(LogViewerTest, TwoViewersAreIndependentAndExitClosesOneOnly) {
    TViewer* first = OpenLoaded(File("a.log", "one\r\n"));
    TViewer* second = OpenLoaded(File("a.log", "one\r\n"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    first->memo1()->appendPlainText(QStringLiteral("only in the first"));
    EXPECT_EQ(second->memo1()->toPlainText(), QStringLiteral("one"));
    QPointer<TViewer> closed(first);
    first->N7Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->memo1()->toPlainText(), QStringLiteral("one"));
}

// A viewer closed while its file is still being read takes nothing down with it.
TEST_F(LogViewerTest, ClosedWhileReading) {
    const QString path = File("big.log", std::string(4 << 20, 'x') + "\r\n");
    TViewer* viewer = TViewer::Open(path, dialogs);
    ASSERT_NE(viewer, nullptr);
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QTest::qWaitFor([] { return TViewer::ReadersRunning() == 0; }, 20000));
    QCoreApplication::sendPostedEvents();  // the document read, for nobody now
}

// The longest the window thread may be held while a log opens. The faults this guards against
// (the whole text laid out, or the whole file read, in one go) held it for seconds; the bound
// stays far above what one piece takes on a machine loaded by parallel builds (up to ~130 ms
// seen), so that it catches those faults and never the machine's scheduling. How quick a piece
// is belongs to a benchmark.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kMostHeldMs = 2000;
#else
constexpr qint64 kMostHeldMs = 700;
#endif

// A timer of the window thread, as the metering tick is one: the longest gap between its
// shots is the longest the window thread was held, and it must keep firing meanwhile.
class WindowThreadProbe {
public:
    WindowThreadProbe() {
        since_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, since_.restart());
            ++shots_;
        });
        timer_.start(10);
    }
    qint64 LongestMs() const { return std::max(longest_, since_.elapsed()); }
    int Shots() const { return shots_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
    int shots_ = 0;
};

// Opens `path`, waits until it is shown, scrolls it to the end and back, and returns the
// longest the window thread was held meanwhile.
qint64 OpenWatched(const QString& path, ScriptedDialogs& dialogs, TViewer*& viewer) {
    WindowThreadProbe probe;
    QElapsedTimer open;
    open.start();
    viewer = TViewer::Open(path, dialogs);
    if (viewer == nullptr) return -1;
    EXPECT_TRUE(QTest::qWaitFor([viewer] { return !viewer->Loading(); }, 60000));
    for (auto* bar = viewer->memo1()->verticalScrollBar(); int value : {bar->maximum(), 0}) {
        bar->setValue(value);
        QTest::qWait(50);
    }
    // The tick went on: the 10 ms probe fired for at least a third of the time.
    EXPECT_GE(probe.Shots(), static_cast<int>(open.elapsed() / 30));
    return probe.LongestMs();
}

// One line of a megabyte without a line break: shown whole, in pieces the text area lays out
// one by one, and the window thread is never held for it.
TEST_F(LogViewerTest, AOneLineMegabyteNeverHoldsTheWindowThread) {
    std::string line;
    for (int i = 0; line.size() < (1u << 20); ++i) line += "word" + std::to_string(i) + ' ';
    TViewer* viewer = nullptr;
    const qint64 held = OpenWatched(File("one-line.log", line), dialogs, viewer);
    ASSERT_NE(viewer, nullptr);
    EXPECT_LT(held, kMostHeldMs);
    QString shown = viewer->memo1()->toPlainText();
    EXPECT_GT(shown.count(QLatin1Char('\n')), 100);  // in pieces
    shown.remove(QLatin1Char('\n'));
    EXPECT_EQ(shown, QString::fromStdString(line));
    EXPECT_TRUE(dialogs.Messages().empty());
}

// The log as the program writes it, `bytes` long: numbered lines in Windows-1251, CR LF.
std::string NumberedLog(std::size_t bytes, int& lines) {
    std::string log;
    log.reserve(bytes + 100);
    for (lines = 0; log.size() < bytes; ++lines)
        log += Utf8ToCp1251("Соединение начато: строка ") + std::to_string(lines) + "\r\n";
    return log;
}

// Of a file of 300 MB (its head a hole, its last 40 MB log lines) only the end is read: a line
// says so, the first line shown is a whole one, the last is the file's last.
TEST_F(LogViewerTest, AHugeLogShowsItsEndAndNeverHoldsTheWindowThread) {
    constexpr off_t kSize = 300 << 20;
    int lines = 0;
    const std::string tail = NumberedLog(40 << 20, lines);
    const std::string path = (dir.path() / "huge.log").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.seekp(kSize - static_cast<off_t>(tail.size()));
        out << tail;
    }
    ASSERT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(kSize));
    TViewer* viewer = nullptr;
    const qint64 held = OpenWatched(QString::fromStdString(path), dialogs, viewer);
    ASSERT_NE(viewer, nullptr);
    EXPECT_LT(held, kMostHeldMs);
    const QString shown = viewer->memo1()->toPlainText();
    const QStringList shownLines = shown.split(QLatin1Char('\n'));
    ASSERT_GT(shownLines.size(), 2);
    EXPECT_EQ(shownLines[0], QStringLiteral("Файл больше 24 МБ (300 МБ): показан его конец."));
    EXPECT_TRUE(shownLines[1].startsWith(QStringLiteral("Соединение начато: строка ")))
        << shownLines[1].toStdString();
    EXPECT_EQ(shownLines.last(), QStringLiteral("Соединение начато: строка %1").arg(lines - 1));
    EXPECT_LE(shown.size(), 24 << 20);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// An ordinary large log, 20 MB, is still shown whole.
TEST_F(LogViewerTest, ATwentyMegabyteLogIsShownWhole) {
    int lines = 0;
    const std::string log = NumberedLog(20 << 20, lines);
    TViewer* viewer = OpenLoaded(File("20mb.log", log));
    ASSERT_NE(viewer, nullptr);
    const QString shown = viewer->memo1()->toPlainText();
    EXPECT_EQ(shown.count(QLatin1Char('\n')), lines - 1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Соединение начато: строка 0\n")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("строка %1").arg(lines - 1)));
}

// A FIFO (or any other file that is no regular file) named as the log is refused at once,
// never waited on for a writer.
TEST_F(LogViewerTest, AFifoIsRefusedAtOnce) {
    const std::string fifo = (dir.path() / "fifo.log").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(TViewer::Open(QString::fromStdString(path), dialogs), nullptr);
        EXPECT_LT(took.elapsed(), 5000);
    }
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              QStringLiteral("Произошла ошибка открытия файла! Возможно, файл используется. "
                             "Повторите попытку."));
}

}  // namespace
}  // namespace kestrova::testing
