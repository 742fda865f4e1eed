// The options dialog's commands: one dialog at a time, the floating window's page, the opacity
// preview, the colour swatches, the log file controls, and a refused autostart folder.
#include <QColorDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QStackedWidget>
#include <QTreeWidget>

#include "base/ini_file.h"
#include "options_fixture.h"
#include "support/modal_answerer.h"

namespace kestrova::testing {
namespace {

using OptionsCommands = OptionsTest;

TEST_F(OptionsCommands, OneDialogAtATimeEachOpeningFreshFromTheFile) {
    TOptions& first = Open();
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.parent(), nullptr);  // its own window and taskbar entry
    EXPECT_EQ(first.Notebook()->currentIndex(), TOptions::DefaultPage);
    commands.open.Run();
    EXPECT_EQ(controller->Dialog(), &first);

    // Closed by the caption bar (any close), then opened again: a new dialog from the file.
    first.ViewTrayIcon()->setChecked(true);
    first.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(controller->Dialog(), nullptr);
    EXPECT_FALSE(flags.optionsOpen);
    EXPECT_FALSE(Open().ViewTrayIcon()->isChecked());
    EXPECT_TRUE(flags.optionsOpen);
}

TEST_F(OptionsCommands, TreeNodesShowTheirPages) {
    TOptions& dialog = Open();
    const int pages[] = {TOptions::DefaultPage, TOptions::PopUpWinPage, TOptions::AutorunPage,
                         TOptions::WarningPage, TOptions::TimePage,     TOptions::TrafPage,
                         TOptions::HelpiPage,   TOptions::LogiPage,     TOptions::BudgetPage,
                         TOptions::PublishPage};
    int position = 0;
    for (QTreeWidgetItemIterator it(dialog.TreeView()); *it != nullptr; ++it, ++position) {
        dialog.TreeView()->setCurrentItem(*it);
        EXPECT_EQ(dialog.Notebook()->currentIndex(), pages[position]) << position;
    }
    EXPECT_EQ(position, 10);
    // The counter's page holds the choice of the metered link: the machine's links but the
    // loopback, after the automatic choice, each with why it is counted or not.
    QStringList offered;
    for (int i = 0; i < dialog.Interface()->count(); ++i)
        offered.append(dialog.Interface()->itemText(i));
    EXPECT_EQ(offered, (QStringList{
                           QStringLiteral("Автоматически"),
                           QStringLiteral("eth0 (не PPP и не лимитное, не учитывается)"),
                           QStringLiteral("ppp0 (коммутируемое (PPP), учитывается)"),
                           QStringLiteral("usb1 (лимитное в NetworkManager, учитывается)"),
                           QStringLiteral("tun0 (VPN или туннель, не учитывается)"),
                       }));
    dialog.Interface()->setCurrentIndex(1);
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(IniFile(ConfigPath()).ReadString("General", "Interface", "?"), "eth0");
}

TEST_F(OptionsCommands, FloatingWindowsMenuOpensOrSwitchesToItsPage) {
    controller->N2Click();
    ASSERT_NE(controller->Dialog(), nullptr);
    EXPECT_EQ(controller->Dialog()->Notebook()->currentIndex(), TOptions::PopUpWinPage);
    // Shown, the dialog gives its tree the focus: the page stays.
    QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(controller->Dialog()->TreeView(), &focus);
    QApplication::processEvents();
    EXPECT_EQ(controller->Dialog()->Notebook()->currentIndex(), TOptions::PopUpWinPage);
    EXPECT_EQ(controller->Dialog()->TreeView()->currentItem()->text(0),
              QString::fromUtf8("Плавающее окошко"));
    controller->BitBtn3Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    TOptions& dialog = Open();
    QTreeWidgetItem* selected = dialog.TreeView()->currentItem();
    controller->N2Click();
    EXPECT_EQ(controller->Dialog(), &dialog);
    EXPECT_EQ(dialog.Notebook()->currentIndex(), TOptions::PopUpWinPage);
    EXPECT_EQ(dialog.TreeView()->currentItem(), selected);  // the tree keeps its selection
}

// Moving the slider writes the opacity at once and shows it on the floating window, found by
// its caption; Cancel keeps both.
TEST_F(OptionsCommands, OpacityPreviewOnTheFloatingWindowSurvivesCancel) {
    QWidget floating;
    floating.setWindowTitle(QStringLiteral("kvhintv0.4"));
    floating.show();
    TOptions& dialog = Open();
    dialog.TrackBar1()->setValue(128);
    EXPECT_EQ(IniFile(ConfigPath()).ReadInteger("StatWin", "transporant", 0), 128);
    EXPECT_EQ(dialog.pers()->text(), QStringLiteral("50%"));
    EXPECT_NEAR(floating.windowOpacity(), 128 / 255.0, 0.01);
    dialog.TrackBar1()->setValue(1);
    EXPECT_EQ(dialog.pers()->text(), QStringLiteral("0%"));
    dialog.TrackBar1()->setValue(255);
    EXPECT_EQ(dialog.pers()->text(), QStringLiteral("100%"));
    // The share is cut, never rounded: 191 of 255 is 74.9 %.
    dialog.TrackBar1()->setValue(191);
    EXPECT_EQ(dialog.pers()->text(), QStringLiteral("74%"));
    dialog.TrackBar1()->setValue(254);
    EXPECT_EQ(dialog.pers()->text(), QStringLiteral("99%"));
    dialog.TrackBar1()->setValue(128);
    controller->BitBtn3Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(IniFile(ConfigPath()).ReadInteger("StatWin", "transporant", 0), 128);
    EXPECT_NEAR(floating.windowOpacity(), 128 / 255.0, 0.01);
    EXPECT_EQ(IniFile(ConfigPath()).ReadString("General", "TrayIcon", "<absent>"), "<absent>");
}

// A swatch's colour dialog starts from the colour stored in the file, not from the swatch's;
// the choice is saved only by Apply.
TEST_F(OptionsCommands, SwatchesStartFromTheStoredColourAndSaveOnApply) {
    WriteConfig("[StatWin]\nColor=255\n");
    TOptions& dialog = Open();
    dialog.SecretPanel1()->SetColor(0x00FF00);
    QColor offered;
    ModalAnswerer answerer({[&offered](QWidget& modal) {
        auto* picker = qobject_cast<QColorDialog*>(&modal);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Выбор цвета"));
        offered = picker->currentColor();
        picker->setCurrentColor(QColor(0x12, 0x34, 0x56));
        picker->accept();
    }});
    controller->Panel1Click();
    EXPECT_EQ(offered, QColor(255, 0, 0));  // 255 is red in the file's 0x00BBGGRR
    EXPECT_EQ(dialog.SecretPanel1()->Color(), 0x563412u);
    EXPECT_EQ(IniFile(ConfigPath()).ReadInteger("StatWin", "Color", 0), 255);
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(IniFile(ConfigPath()).ReadInteger("StatWin", "Color", 0), 0x563412);
}

// The font dialog starts from the stored font; the choice is written by Apply, the character
// set as it was read.
TEST_F(OptionsCommands, FontChosenIsWrittenByApply) {
    WriteConfig("[StatWinFont]\nName=Liberation Sans\nSize=9\nCharset=204\nStyle=2\n");
    TOptions& dialog = Open();
    QFont offered;
    ModalAnswerer answerer({[&offered](QWidget& modal) {
        auto* picker = qobject_cast<QFontDialog*>(&modal);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Выбор параметров шрифта"));
        offered = picker->currentFont();
        QFont chosen(QStringLiteral("Liberation Serif"), 16);
        chosen.setBold(true);
        picker->setCurrentFont(chosen);
        picker->accept();
    }});
    controller->Button1Click();
    EXPECT_EQ(offered.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(offered.pointSize(), 9);
    EXPECT_TRUE(offered.italic());
    EXPECT_EQ(dialog.Font().name, "Liberation Serif");
    ASSERT_TRUE(controller->BitBtn1Click());
    const IniFile config(ConfigPath());
    EXPECT_EQ(config.ReadString("StatWinFont", "Name", ""), "Liberation Serif");
    EXPECT_EQ(config.ReadInteger("StatWinFont", "Size", 0), 16);
    EXPECT_EQ(config.ReadInteger("StatWinFont", "Style", 0), 1);
    EXPECT_EQ(config.ReadInteger("StatWinFont", "Charset", 0), 204);
}

TEST_F(OptionsCommands, LogFileControls) {
    TOptions& dialog = Open();
    EXPECT_FALSE(dialog.LogFileSave()->isEnabled());
    dialog.OtchetRaboti()->click();
    EXPECT_TRUE(dialog.LogFileSave()->isEnabled());
    EXPECT_TRUE(dialog.Button2()->isEnabled());
    const struct {
        const char* chosen;
        const char* field;
    } names[] = {{"/tmp/report", "/tmp/report.log"},
                 {"/tmp/REPORT.LOG", "/tmp/REPORT.LOG"},
                 {"/tmp/day.log.txt", "/tmp/day.log.txt"}};
    for (const auto& n : names) {
        dialogs.QueueFile(QString::fromUtf8(n.chosen));
        controller->Button2Click();
        EXPECT_EQ(dialog.LogFileSave()->text(), QString::fromUtf8(n.field));
    }
    controller->Button2Click();  // cancelled: the field stays
    EXPECT_EQ(dialog.LogFileSave()->text(), QStringLiteral("/tmp/day.log.txt"));
    ASSERT_FALSE(dialogs.FileRequests().empty());
    EXPECT_EQ(dialogs.FileRequests()[0].title, QStringLiteral("Сохранить файл как..."));
    EXPECT_TRUE(dialogs.FileRequests()[0].save);

    // "Просмотреть отчёт" views the file the field names now, not the saved one.
    dialog.LogFileSave()->setText(QStringLiteral("/tmp/typed.log"));
    controller->Button3Click();
    EXPECT_EQ(viewed, std::vector<QString>{QStringLiteral("/tmp/typed.log")});
}

TEST_F(OptionsCommands, RefusedAutostartIsToldOnceAndTheRestApplies) {
    autostart.refusal = "Не удаётся включить загрузку: папка /x/autostart";
    TOptions& dialog = Open();
    dialog.autostart()->setChecked(true);
    dialog.ViewTrayIcon()->setChecked(true);
    controller->OkBtnClick();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(QStringLiteral("/x/autostart")));
    EXPECT_EQ(IniFile(ConfigPath()).ReadString("General", "TrayIcon", ""), "1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(controller->Dialog(), nullptr);  // OK closed it: the file took everything
}

}  // namespace
}  // namespace kestrova::testing
