// The about window: where everything stands, which clicks close it and where its links go.
#include "windows/gui/show_about.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "base/product.h"
#include "support/fake_desktop_launcher.h"
#include "support/gui_app.h"
#include "support/modal_answerer.h"
#include "windows/gui/about_controller.h"

namespace kestrova {
namespace {

// Decodes the UTF-8 bytes of the Russian literals explicitly.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Each test gets a fresh TShowAbout wired to a FakeDesktopLauncher, so link clicks are recorded in
// launcher.opened instead of opening anything.
class AboutWindow : public ::testing::Test {
protected:
    // A missing child fails the expectation with its name, but null is still returned to the
    // caller.
    QWidget* Child(const char* name) {
        auto* child = about.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The child is assumed to be a QLabel, since qobject_cast gives null for anything else.
    QString TextOf(const char* name) { return qobject_cast<QLabel*>(Child(name))->text(); }
    // Shows the window and clicks `target` at `where` (its centre when none is given).
    bool StaysOpenAfterClickOn(QWidget* target, QPoint where = {}) {
        // The window is shown again on every call, so one test can click several targets in turn
        // even after an earlier click closed it.
        about.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(target, Qt::LeftButton, {},
                          where.isNull() ? target->rect().center() : where);
        return about.isVisible();
    }

    QApplication& app = testing::GuiApp();  // before any widget
    testing::FakeDesktopLauncher launcher;
    // `about` is built from `launcher`, which is declared above it, so the launcher is constructed
    // first and destroyed last.
    TShowAbout about{launcher};
};

TEST_F(AboutWindow, EveryElementStandsAtItsPlaceWithItsText) {
    EXPECT_EQ(about.windowTitle(), U("О программе..."));
    EXPECT_EQ(about.size(), QSize(508, 331));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    struct Place {
        const char* name;
        QRect rect;  // a zero size: only the position is fixed
    };
    // For example, Version {16,24,0,0} checks only its position, while Memo {16,184,465,97} also
    // checks its size of 465×97.
    const Place places[] = {
        {"Banner", {208, 8, 200, 40}},       {"Animate", {8, 24, 121, 137}},
        {"Version", {16, 24, 0, 0}},         {"VersionINT", {16, 40, 0, 0}},
        {"Description", {144, 56, 345, 81}}, {"AuthorCaption", {144, 152, 0, 0}},
        {"Label3", {192, 152, 0, 0}},        {"SiteCaption", {144, 168, 0, 0}},
        {"Label6", {192, 168, 0, 0}},        {"Memo", {16, 184, 465, 97}},
    };
    for (const Place& p : places) {
        const QWidget* child = Child(p.name);
        EXPECT_EQ(child->pos(), p.rect.topLeft()) << p.name;
        if (!p.rect.size().isEmpty()) {
            EXPECT_EQ(child->size(), p.rect.size()) << p.name;
        }
        // Nothing reaches past the window's edge.
        EXPECT_TRUE(about.rect().contains(child->geometry())) << p.name;
    }
    EXPECT_EQ(TextOf("Version"), U("Версия:"));
    EXPECT_TRUE(Child("Version")->font().bold());
    EXPECT_EQ(TextOf("VersionINT"), U(std::string(product::kVersion).c_str()));
    EXPECT_TRUE(
        TextOf("Description")
            .startsWith(
                U("Программа предназначена для подсчета денег за проведенное время в Интернете.")));
    EXPECT_TRUE(TextOf("Description").endsWith(U("то просьба обратиться к автору программы.")));
    EXPECT_EQ(TextOf("AuthorCaption"), U("Автор:"));
    EXPECT_TRUE(TextOf("Label3").contains(U("Разработчики Kestrova")));
    EXPECT_EQ(TextOf("SiteCaption"), U("Сайт:"));
    // Label6 is one of the site-link rows, hence the pointing-hand cursor.
    EXPECT_EQ(Child("Label6")->cursor().shape(), Qt::PointingHandCursor);
    const auto* memo = qobject_cast<QPlainTextEdit*>(Child("Memo"));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (const char* heading :
         {"Хостинг для сайта предоставил:", "Помощь в тестировании и раскрутка:",
          "Тестеры (подробнее в Help): ", "Благодарности:"})
        EXPECT_TRUE(memo->toPlainText().contains(U(heading))) << heading;
    // The two dividers found here are the ones the next test clicks.
    EXPECT_EQ(about.findChildren<QFrame*>(QStringLiteral("Divider")).size(), 2);
}

TEST_F(AboutWindow, TheAcknowledgementsAndTheDividersKeepItOpen) {
    const auto* memo = qobject_cast<QPlainTextEdit*>(Child("Memo"));
    // The clicks go to the viewport and the scroll bar because those child widgets, not the memo
    // itself, receive the mouse events.
    EXPECT_TRUE(StaysOpenAfterClickOn(memo->viewport()));
    EXPECT_TRUE(StaysOpenAfterClickOn(memo->verticalScrollBar()));
    for (QFrame* divider : about.findChildren<QFrame*>(QStringLiteral("Divider")))
        EXPECT_TRUE(StaysOpenAfterClickOn(divider));
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(AboutWindow, AClickElsewhereClosesIt) {
    // Each of these plain elements closes the window on a click, and none opens a link.
    for (const char* name : {"Banner", "Animate", "Version", "VersionINT", "Description"}) {
        EXPECT_FALSE(StaysOpenAfterClickOn(Child(name))) << name;
    }
    // The Memo ends at y = 281 (184 + 97), so (300, 310) lies on the bare form inside the 331-high
    // window.
    EXPECT_FALSE(StaysOpenAfterClickOn(&about, QPoint(300, 310)));  // below the last divider
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(AboutWindow, TheLinkRowsOpenTheirLinkAndClose) {
    // The subject carries the version, with its space percent-encoded as %20.
    const QUrl mail(QStringLiteral("mailto:") + QString::fromUtf8(product::kAuthorMail.data()) +
                    QStringLiteral("?subject=Kestrova%20(0.4.1.1)"));
    const QUrl site(QString::fromUtf8(product::kWebSite.data()));
    const std::pair<const char*, QUrl> rows[] = {
        {"AuthorCaption", mail}, {"Label3", mail}, {"SiteCaption", site}, {"Label6", site}};
    // The record is cleared before each row, so exactly one URL is expected per click.
    for (const auto& [name, url] : rows) {
        launcher.opened.clear();
        EXPECT_FALSE(StaysOpenAfterClickOn(Child(name))) << name;
        ASSERT_EQ(launcher.opened.size(), 1u) << name;
        EXPECT_EQ(launcher.opened[0], url) << name;
    }
    // toEncoded keeps %20 and the parentheses as written, so the subject is checked in its encoded
    // form.
    EXPECT_TRUE(mail.toEncoded().endsWith("?subject=Kestrova%20(0.4.1.1)"));
}

// The frame must change within 350 ms while shown and stay the same for 250 ms after hide, so the
// animation runs only while the window is visible.
TEST_F(AboutWindow, ThePictureMovesWhileTheWindowIsOpen) {
    about.show();
    const int first = about.Frame();
    QTest::qWait(350);
    EXPECT_NE(about.Frame(), first);
    about.hide();
    const int stopped = about.Frame();
    QTest::qWait(250);
    EXPECT_EQ(about.Frame(), stopped);
}

// The about command runs through AboutController. ModalAnswerer's callback receives the window
// once it is open and runs while the modal run is still going.
TEST(AboutCommand, OpensTheWindowModallyFadedInToItsOpacity) {
    testing::GuiApp();
    QWidget window;
    testing::FakeDesktopLauncher launcher;
    AboutCommands commands;
    AboutController controller(commands, window, launcher);
    double opacity = 0;
    bool modal = false;
    testing::ModalAnswerer user;
    user.Then([&](QWidget& open) {
        modal = open.isModal();
        QTest::qWait(400);  // the fade-in's end
        opacity = open.windowOpacity();
        // Clicking the form ends the modal run from inside the callback, so Run() below returns.
        qobject_cast<TShowAbout*>(&open)->FormClick();
    });
    commands.about.Run();
    EXPECT_TRUE(modal);
    // 230 / 255 ≈ 0.902 is the target opacity on a 0–255 scale, checked within 0.01.
    EXPECT_NEAR(opacity, 230.0 / 255.0, 0.01);
}

}  // namespace
}  // namespace kestrova
