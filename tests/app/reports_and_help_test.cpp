// The export, the history, help and the about window as the assembled program runs them: the
// export reads the month files where the meter writes them, the history shows the meter's
// month, help is the page beside the program.
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "app_fixture.h"
#include "base/text_codec.h"
#include "export/gui/exp_stats.h"
#include "history/gui/history.h"
#include "support/modal_answerer.h"
#include "windows/gui/show_about.h"

namespace kestrova::testing {
namespace {

TEST_F(AppTest, ExportReadsTheMonthTheMeterCounted) {
    Config().WriteString("General", "Status", "1");
    Start();  // March 2027 on the fake clock
    online = true;
    interfaces.Link(4);
    Seconds(5);  // the tick keeps the month's seconds in its file
    const auto target = dir.path() / "report";
    ModalAnswerer user;
    user.Then([&](QWidget& modal) {
        auto& open = dynamic_cast<TExpStats&>(modal);
        open.StartMounce()->setCurrentIndex(1);
        open.YearStart()->setValue(2027);
        open.EndMounce()->setCurrentIndex(2);
        open.YearEnd()->setValue(2027);
        open.format()->setCurrentIndex(1);
        dialogs.QueueFile(QString::fromStdString(target.string()));
        open.exportButton()->click();
        open.closeButton()->click();
    });
    form->ExportRun()->click();
    const std::string csv = Cp1251ToUtf8(ReadAll(dir.path() / "report.CSV"));
    EXPECT_NE(csv.find("\r\n2027;Март;00:00:05;"), std::string::npos) << csv;
}

TEST_F(AppTest, HistoryShowsTheMetersMonthAndFollowsTheTick) {
    Config().WriteString("General", "Status", "1");
    Start();
    online = true;
    interfaces.Link(4);
    Seconds(5);
    form->findChild<QAction*>(QStringLiteral("TrayHistoryItem"))->trigger();
    THistory* history = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<THistory*>(window)) history = found;
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(history->TimeValue()->text(), QStringLiteral("00:00:05"));
    EXPECT_EQ(history->MonthRow()->topLevelItemCount(), 0);  // today's period has its days

    Seconds(2);
    EXPECT_EQ(history->TimeValue()->text(), QStringLiteral("00:00:07"));
    // Nothing was recorded before today's period: paging back has nowhere to go.
    EXPECT_FALSE(history->PrevBut()->isEnabled());
    history->close();
}

TEST_F(AppTest, HelpOpensThePageBesideTheProgram) {
    WriteAll(dir.path() / "help.html", "<html></html>");
    Start();
    EXPECT_TRUE(form->N21()->isVisible());
    form->N21()->trigger();
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].toLocalFile().toStdString(), (dir.path() / "help.html").string());
}

TEST_F(AppTest, WithoutTheHelpPageF1OpensTheAboutWindow) {
    Start();
    EXPECT_FALSE(form->N21()->isVisible());
    ModalAnswerer user;
    QString opened;
    user.Then([&](QWidget& modal) {
        opened = modal.metaObject()->className();
        qobject_cast<TShowAbout*>(&modal)->FormClick();
    });
    form->findChild<QAction*>(QStringLiteral("HotHelp"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("kestrova::TShowAbout"));
    EXPECT_TRUE(launcher.opened.empty());
}

}  // namespace
}  // namespace kestrova::testing
