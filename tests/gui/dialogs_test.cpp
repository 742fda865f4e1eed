// The message boxes carry their kind's caption, icon and buttons; the scripted dialogs answer
// from their queues and record what was asked.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMessageBox>

#include "gui/dialogs.h"
#include "support/gui_app.h"
#include "support/modal_answerer.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

using testing::ModalAnswerer;

// Decodes a UTF-8 literal into a QString, so the Cyrillic captions and texts compare as the same
// characters the boxes show.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// For each kind, the answerer's handler reads the open box's icon, buttons and text, then rejects
// it. The test then checks that one box with the kind's caption was seen.
TEST(MessageBoxDialogs, EachKindHasItsCaptionIconAndButtons) {
    // Must come before the first QMessageBox is built, because the boxes are widgets and need the
    // application.
    testing::GuiApp();
    struct Case {
        MessageKind kind;
        const char* caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    // Question and OkCancel share the "Внимание!" caption and the Warning icon, so only their
    // buttons tell them apart.
    const Case cases[] = {
        {MessageKind::Error, "Ошибка!", QMessageBox::Critical, QMessageBox::Ok},
        {MessageKind::Question, "Внимание!", QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No},
        {MessageKind::Information, "Информация.", QMessageBox::Information, QMessageBox::Ok},
        {MessageKind::OkCancel, "Внимание!", QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel},
    };
    MessageBoxDialogs dialogs;
    for (const Case& c : cases) {
        // Starts from values no expected case has (no icon, no buttons), so a box that never
        // reached the handler fails the checks below.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString text;
        // Rejecting stands for closing the box without choosing. The two asking kinds must then
        // read as a refusal, which the Question and OkCancel cases below check.
        ModalAnswerer answerer({[&](QWidget& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            // The box's fields are copied out while it is still open, before reject() closes it.
            icon = box.icon();
            buttons = box.standardButtons();
            text = box.text();
            box.reject();
        }});
        // Error and Information return nothing, so only the asking kinds have a result to check.
        switch (c.kind) {
            case MessageKind::Error:
                dialogs.Error(nullptr, U("текст"));
                break;
            case MessageKind::Question:
                EXPECT_FALSE(dialogs.Question(nullptr, U("текст"))) << "closed: No";
                break;
            case MessageKind::Information:
                dialogs.Information(nullptr, U("текст"));
                break;
            case MessageKind::OkCancel:
                EXPECT_FALSE(dialogs.OkCancel(nullptr, U("текст"))) << "closed: Cancel";
                break;
        }
        // An ASSERT, because exactly one caption proves exactly one box was opened. Without it,
        // the checks after it would only compare the starting values.
        ASSERT_EQ(answerer.Captions(), QStringList{U(c.caption)});
        // The caption lookup without a box must agree with what the box showed.
        EXPECT_EQ(Dialogs::CaptionOf(c.kind), U(c.caption));
        EXPECT_EQ(icon, c.icon) << c.caption;
        EXPECT_EQ(buttons, c.buttons) << c.caption;
        EXPECT_EQ(text, U("текст"));
    }
}

// Messages carry text from files and settings: markup in it is shown as it stands, never as a
// live link or a huge font. The boxes are saved as pictures for a person to look at.
TEST(MessageBoxDialogs, TextFromFilesIsShownAsPlainText) {
    // Needed before the message box below is created.
    testing::GuiApp();
    const struct {
        const char* picture;
        QString text;
    } cases[] = {
        {"message-rate-row.png",
         U("Цена в строке 2 файла /home/user/тарифы.kvtl не является числом: "
           "\"<a href=\"http://example.invalid/\">нажмите</a>\".")},
        {"message-nocost.png",
         U("Значение NoCost в файле /home/user/.config/kestrova/Config.ini не является числом: "
           "\"<font size=7>огромный</font>\". Используется 0.")},
    };
    MessageBoxDialogs dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Starts at RichText so that a box that never reached the handler, or whose label was not
        // found, fails the PlainText checks.
        Qt::TextFormat format = Qt::RichText, labelFormat = Qt::RichText;
        QString shown;
        // Stays 0 if the label is not found. The empty `shown` still fails the text check in that
        // case.
        int labelHeight = 0;
        ModalAnswerer answerer({[&](QWidget& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            format = box.textFormat();
            // Finds the box's text label by the object name Qt gives it. The box's own text format
            // alone does not prove how the label draws.
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label != nullptr) {
                shown = label->text();
                labelFormat = label->textFormat();
                labelHeight = label->height();
            }
            // The folder comes from the build's KESTROVA_SCREENSHOTS definition. mkpath creates
            // any missing levels and also succeeds when the folder already exists.
            const QString folder = QString::fromUtf8(KESTROVA_SCREENSHOTS);
            QDir().mkpath(folder);
            EXPECT_TRUE(box.grab().save(folder + QLatin1Char('/') + c.picture));
            // Closing the box lets Error return to the test.
            box.accept();
        }});
        dialogs.Error(nullptr, c.text);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(labelFormat, Qt::PlainText);
        EXPECT_EQ(shown, c.text);
        // A <font size=7> drawn would make the label several lines of huge letters high.
        EXPECT_LT(labelHeight, 150);
    }
}

// Yes and Ok read as agreement, while No and Cancel read as refusal.
TEST(MessageBoxDialogs, YesAndOkAreTheAnswersThatAgree) {
    testing::GuiApp();
    MessageBoxDialogs dialogs;
    // The four presses are used one per box in call order: YesRole for the first Question, NoRole
    // for the second, then AcceptRole (Ok) and RejectRole (Cancel) for the two OkCancel calls.
    ModalAnswerer answerer({ModalAnswerer::Press(QDialogButtonBox::YesRole),
                            ModalAnswerer::Press(QDialogButtonBox::NoRole),
                            ModalAnswerer::Press(QDialogButtonBox::AcceptRole),
                            ModalAnswerer::Press(QDialogButtonBox::RejectRole)});
    EXPECT_TRUE(dialogs.Question(nullptr, U("a")));
    EXPECT_FALSE(dialogs.Question(nullptr, U("b")));
    EXPECT_TRUE(dialogs.OkCancel(nullptr, U("c")));
    EXPECT_FALSE(dialogs.OkCancel(nullptr, U("d")));
}

TEST(ScriptedDialogs, AnswersInOrderThenWithTheAnswerThatChangesNothing) {
    ScriptedDialogs dialogs;
    // Each queued answer goes to the next asking call in turn: Yes to the Question, Ok to the
    // OkCancel.
    dialogs.QueueAnswer(Answer::Yes);
    dialogs.QueueAnswer(Answer::Ok);
    EXPECT_TRUE(dialogs.Question(nullptr, U("Выйти?")));
    EXPECT_TRUE(dialogs.OkCancel(nullptr, U("Удалить выбранный элемент из списка?")));
    // The queue is empty now.
    EXPECT_FALSE(dialogs.Question(nullptr, U("b")));
    // With nothing queued, both asking kinds answer false.
    EXPECT_FALSE(dialogs.OkCancel(nullptr, U("c")));
    dialogs.Error(nullptr, U("Выберите элемент для удаления!"));
    dialogs.Information(nullptr, U("d"));

    // Every call is recorded, answered or not: four asking calls and then the Error, which is
    // therefore at index 4, and the Information at index 5.
    ASSERT_EQ(dialogs.Messages().size(), 6u);
    const ScriptedDialogs::Message& error = dialogs.Messages()[4];
    EXPECT_EQ(error.kind, MessageKind::Error);
    EXPECT_EQ(error.caption, U("Ошибка!"));
    EXPECT_EQ(error.text, U("Выберите элемент для удаления!"));
    EXPECT_EQ(dialogs.Messages()[5].caption, U("Информация."));
    // ClearRecords empties the record of messages.
    dialogs.ClearRecords();
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST(ScriptedDialogs, FileDialogsReturnQueuedNamesAndRecordTheirRequests) {
    ScriptedDialogs dialogs;
    // One name is queued. OpenFile takes it, and SaveFile then finds the queue empty and gets the
    // empty string, which stands for a cancelled dialog.
    dialogs.QueueFile(QStringLiteral("/tmp/rates.kvtl"));
    EXPECT_EQ(dialogs.OpenFile(nullptr, U("Открыть"), QStringLiteral("*.kvtl")),
              QStringLiteral("/tmp/rates.kvtl"));
    EXPECT_EQ(dialogs.SaveFile(nullptr, U("Сохранить"), QStringLiteral("*.kvtl")), QString())
        << "an empty queue cancels";
    // Both requests are recorded, including the cancelled save. The `save` flag tells an open
    // request from a save request.
    ASSERT_EQ(dialogs.FileRequests().size(), 2u);
    EXPECT_FALSE(dialogs.FileRequests()[0].save);
    EXPECT_TRUE(dialogs.FileRequests()[1].save);
    EXPECT_EQ(dialogs.FileRequests()[1].title, U("Сохранить"));
    EXPECT_EQ(dialogs.FileRequests()[1].filter, QStringLiteral("*.kvtl"));
}

}  // namespace
}  // namespace kestrova
