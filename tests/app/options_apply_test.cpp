// The options dialog in the assembled program: opened from the main window, Apply reaching the
// money fields, the log size control, the run-minimised delay and a hidden main window.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "app_fixture.h"
#include "settings/gui/options.h"

namespace kestrova::testing {
namespace {

TOptions* OpenDialog() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TOptions*>(window);
            dialog != nullptr && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST_F(AppTest, OptionsApplyReachesTheRunningProgram) {
    Start();
    form->show();
    form->PrefBut()->click();
    TOptions* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(flags.optionsOpen);
    dialog->DenFormat()->setCurrentIndex(2);
    dialog->sizekontrol1()->click();
    dialog->runminim()->click();
    dialog->minimauto()->setValue(50);
    form->hide();  // hidden to the tray; neither the icon nor minimising is ticked
    dialog->BitBtn1()->click();
    EXPECT_EQ(flags.unit, "€.");
    EXPECT_TRUE(controller->LogSizeControl());
    EXPECT_FALSE(form->sizekntr()->isActive());  // the control runs with the tick
    EXPECT_EQ(form->onrunminim()->interval(), 500);
    EXPECT_TRUE(form->isVisible());  // brought back: nothing else would reach it
    form->PrefBut()->click();
    EXPECT_EQ(OpenDialog(), dialog);  // one at a time

    dialog->sizekontrol1()->click();
    dialog->OkBtn()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(controller->LogSizeControl());
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(flags.optionsOpen);
    EXPECT_EQ(Config().ReadString("General", "CostFormat", ""), "2");
}

}  // namespace
}  // namespace kestrova::testing
