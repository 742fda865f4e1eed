// The options dialog in the assembled program: opened from the main window, Apply reaching the
// money fields, the log size control, the run-minimised delay and a hidden main window.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <QDir>
#include <QImage>
#include <QToolTip>
#include <map>

#include "app_fixture.h"
#include "gui/stored_color.h"
#include "notification/gui/hints.h"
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

// What a picture of the floating window shows: the colour most of it has (the background) and
// how many pixels are nearer to `text`, the text's colour, than to that background (the
// glyphs, smoothed at their edges).
struct Seen {
    QColor background;
    int textPixels = 0;
};

int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

Seen SeenIn(const QImage& picture, const QColor& text) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    Seen seen{QColor(most->first), 0};
    for (const auto& [rgb, count] : counts)
        if (Distance(QColor(rgb), text) < Distance(QColor(rgb), seen.background))
            seen.textPixels += count;
    return seen;
}

QImage Picture(QWidget& window, const char* name) {
    const QImage picture = window.grab().toImage();
    QDir().mkpath(QStringLiteral(KESTROVA_SCREENSHOTS));
    picture.save(QStringLiteral(KESTROVA_SCREENSHOTS "/") + QLatin1String(name));
    return picture;
}

// A new installation stores no colour for the floating window, which then takes the tooltip's;
// OK in the options must keep them, not write the keys' defaults (black on black).
TEST_F(AppTest, OptionsOkOnANewInstallationKeepsTheFloatingWindowReadable) {
    Start();
    form->show();
    form->ToolButton1()->click();
    THints* floating = program->FloatingWindow().Window();
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->isVisible());
    const QPalette tip = QToolTip::palette();
    const QColor background = tip.color(QPalette::ToolTipBase);
    const QColor text = tip.color(QPalette::ToolTipText);
    ASSERT_NE(background, text);
    const Seen before = SeenIn(Picture(*floating, "floating-before-options.png"), text);
    EXPECT_EQ(before.background, background);
    EXPECT_GT(before.textPixels, 200) << "the text is drawn in its colour";

    form->PrefBut()->click();
    TOptions* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->OpenOnPage(TOptions::PopUpWinPage);
    Picture(*dialog, "options-floating-colours.png");
    EXPECT_EQ(QColorOf(dialog->SecretPanel1()->Color()), background) << "the swatch shows it";
    EXPECT_EQ(QColorOf(dialog->SecretPanel2()->Color()), text);
    dialog->OkBtn()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Seconds(2);  // the tick tells the window of the change

    EXPECT_EQ(Config().ReadString("StatWin", "Color", ""), std::to_string(BgrOf(background)));
    EXPECT_EQ(Config().ReadString("StatWinFont", "Color", ""), std::to_string(BgrOf(text)));
    const Seen after = SeenIn(Picture(*floating, "floating-after-options.png"), text);
    EXPECT_EQ(after.background, background);
    EXPECT_GT(after.textPixels, 200);
}

}  // namespace
}  // namespace kestrova::testing
