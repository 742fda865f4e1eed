// The history, the balance, the budget's alert, the export and the rate windows in English
// through the translation the program ships: no visible text in Cyrillic (the widget is named),
// and a picture of each in build/screenshots/english-*.png to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTranslator>
#include <QTreeWidget>

#include "base/program_flags.h"
#include "base/words.h"
#include "budget/gui/alert_window.h"
#include "budget/gui/balance.h"
#include "export/gui/exp_stats.h"
#include "history_gui/history_pictures.h"
#include "rates/gui/driver.h"
#include "rates/rate_table.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

// The same bridge from the Word hook to Qt's installed translators as in the other English tests.
std::string QtWord(const char* context, const char* source, const char* disambiguation, int n) {
    return QCoreApplication::translate(context, source, disambiguation, n).toStdString();
}

// Looks at each UTF-16 unit of the text for the Cyrillic block, U+0400 to U+04FF.
bool Cyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

// Every text the window shows, each with the widget it is in.
std::vector<std::pair<QString, QString>> ShownTexts(QWidget& window) {
    std::vector<std::pair<QString, QString>> texts{{"window title", window.windowTitle()}};
    const auto add = [&texts](const QObject* widget, const QString& text) {
        // A widget is named by its objectName, or by its class name when it has none, so a failure
        // points at the widget that shows the text.
        texts.emplace_back(widget->objectName().isEmpty()
                               ? QString::fromLatin1(widget->metaObject()->className())
                               : widget->objectName(),
                           text);
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // Widgets the user cannot see are skipped. Every visible widget's tooltip is added, even
        // an empty one, and an empty text never counts as Cyrillic.
        if (!w->isVisibleTo(&window)) continue;
        add(w, w->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(w)) add(w, label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) add(w, button->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) add(w, group->title());
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) add(w, edit->placeholderText());
        if (const auto* box = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < box->count(); ++i) add(w, box->itemText(i));
        // A tree's header cells and every cell of its top-level rows are read. Child rows are not
        // read.
        if (const auto* tree = qobject_cast<const QTreeWidget*>(w)) {
            for (int c = 0; c < tree->columnCount(); ++c) add(w, tree->headerItem()->text(c));
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                for (int c = 0; c < tree->columnCount(); ++c)
                    add(w, tree->topLevelItem(i)->text(c));
        }
    }
    return texts;
}

class EnglishWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::GuiApp();
        // Static so it outlives every test. It is installed once for the whole process; only the
        // Word hook changes per test.
        static QTranslator english;
        ASSERT_TRUE(english.load(QString::fromUtf8(KESTROVA_ENGLISH_QM)));
        QCoreApplication::installTranslator(&english);
        QDir().mkpath(QString::fromUtf8(KESTROVA_SCREENSHOTS));
    }
    void SetUp() override { SetWordTranslator(QtWord); }
    void TearDown() override { SetWordTranslator(nullptr); }

    // No Cyrillic in sight, and the window's picture saved.
    static void Check(QWidget& window, const QString& picture) {
        // Showing the window and handling pending events lets layout and deferred updates settle
        // before the texts are read and the picture is grabbed.
        window.show();
        QApplication::processEvents();
        // The money unit is the user's setting (the pictures' figures use the default one).
        const QString unit = QString::fromStdString(ProgramFlags().unit);
        // The pair is taken by value, so remove only changes this copy. A unit written in
        // Cyrillic, such as "р.", therefore cannot fail the check.
        for (auto [widget, text] : ShownTexts(window))
            EXPECT_FALSE(Cyrillic(text.remove(unit)))
                << picture.toStdString() << ", " << widget.toStdString() << ": "
                << text.toStdString();
        const QString path = QDir(QString::fromUtf8(KESTROVA_SCREENSHOTS)).filePath(picture);
        // The save fails if the PNG cannot be written, and the path is reported.
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
        // Hidden again, so the next window is checked and pictured on its own.
        window.hide();
    }
};

TEST_F(EnglishWindows, TheHistoryInEveryStateItIsPicturedIn) {
    // SaveHistoryPictures hands over each history window with its picture name. Each gets the
    // "english-" prefix, and the callback always reports success.
    const bool saved = testing::SaveHistoryPictures([](QWidget& window, const char* name) {
        Check(window, QStringLiteral("english-") + QString::fromLatin1(name));
        return true;
    });
    EXPECT_TRUE(saved);
}

TEST_F(EnglishWindows, TheBudgetsBalanceDialogAndAlert) {
    // One balance dialog given a balance and one given none, each pictured.
    TBalance balance(QStringLiteral("150.00$"), true, nullptr);
    Check(balance, QStringLiteral("english-balance.png"));
    TBalance none(QString(), false, nullptr);
    Check(none, QStringLiteral("english-balance-none.png"));
    TAlertWindow alert;
    // The alert is given texts that are already English, since translating them is BudgetWatch's
    // part, not the window's.
    alert.Add(QStringLiteral("Budget used up"), QStringLiteral("Since 12/1/2026 spent 120.00$"));
    Check(alert, QStringLiteral("english-alert.png"));
}

TEST_F(EnglishWindows, TheExportDialog) {
    TExpStats dialog;
    Check(dialog, QStringLiteral("english-export-dialog.png"));
}

TEST_F(EnglishWindows, TheRateDialogAddingAndChanging) {
    RateTable table;
    table.Append("8:00", "20:00", "0,5", kDayTexts[7]);
    ScriptedDialogs dialogs;
    // With no row, the dialog is for adding a rate; with row 0, it is for changing the table's
    // only row. Both use the C locale.
    TDriver adding(table, std::nullopt, dialogs, QLocale::c(), nullptr);
    Check(adding, QStringLiteral("english-rate-add.png"));
    TDriver changing(table, 0, dialogs, QLocale::c(), nullptr);
    // The fields are filled before the picture, so the changing dialog is shown with values in it.
    changing.ShowFields({"8:00", "20:00", "0.5", 7});
    Check(changing, QStringLiteral("english-rate-edit.png"));
}

}  // namespace
}  // namespace kestrova
