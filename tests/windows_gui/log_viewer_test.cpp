// The log viewer on real files: both encodings, the open error, printing to a PDF file read
// back with pdftotext, the edit menu's rules, and viewers independent of one another.
#include "windows/log_viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <cstdio>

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

}  // namespace
}  // namespace kestrova::testing
