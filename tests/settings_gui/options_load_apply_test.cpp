// The options dialog opened on a set of Config.ini contents: what each control shows, and what
// Apply then writes and does to the running program.
#include "options_fixture.h"

#include <QDateEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolTip>

#include "base/ini_file.h"
#include "base/money_pattern.h"
#include "gui/interface_translation.h"
#include "gui/stored_color.h"

namespace kestrova::testing {
namespace {

using Values = std::map<std::string, std::string>;

class OptionsLoadApply : public OptionsTest {
protected:
    static std::uint32_t TipColour(QPalette::ColorRole role) {
        return BgrOf(QToolTip::palette().color(role));
    }
    // A new installation's dialog.
    Values Defaults() const {
        return {
            {"SavePosTabs", "0"},
            {"Minimize", "0"},
            {"ViewTrayIcon", "0"},
            {"unit", "min"},
            {"DenFormat", "Рубль - р"},
            {"Interface", "Автоматически"},
            {"Sec20", "0"},
            {"Second", "20"},
            {"EveryMin", "0"},
            {"traffic", "intraf"},
            // No colour stored: the floating window's own, the tooltip's.
            {"SecretPanel1", std::to_string(TipColour(QPalette::ToolTipBase))},
            {"SecretPanel2", std::to_string(TipColour(QPalette::ToolTipText))},
            {"font", "/0/0/0"},
            {"TrackBar1", "255"},
            {"pers", "100%"},
            {"hint", "TypeHint"},
            {"PopUpWin", "0"},
            {"OtchetRaboti", "0"},
            {"LogFileSave", (dir.path() / "logfile.log").string()},
            {"logPath", "disabled"},
            {"Button2", "disabled"},
            {"sizekontrol1", "0"},
            {"sizelogvalue1", "100"},
            {"sizelogvalue1 state", "disabled"},
            {"autostart", "0"},
            {"runminim", "0"},
            {"minimauto", "28"},
            {"minimauto state", "enabled"},
        };
    }
    std::string Key(const std::string& sectionAndKey) const {
        const auto slash = sectionAndKey.find('/');
        return IniFile(ConfigPath())
            .ReadString(sectionAndKey.substr(0, slash), sectionAndKey.substr(slash + 1),
                        "<absent>");
    }
};

TEST_F(OptionsLoadApply, NewInstallationShowsTheDefaultsAndApplyWritesEveryKeyInOrder) {
    TOptions& dialog = Open();
    EXPECT_EQ(Shown(dialog), Defaults());
    EXPECT_TRUE(flags.optionsOpen);
    EXPECT_FALSE(std::filesystem::exists(ConfigPath()));  // opening writes nothing

    ASSERT_TRUE(controller->BitBtn1Click());
    // A new file takes the keys in the order Apply writes them, section by section; MinAuto
    // and LogSize only while their boxes are ticked.
    EXPECT_EQ(ConfigText(), "[StatWin]\ntransporant=255\nColor=" +
                                std::to_string(TipColour(QPalette::ToolTipBase)) +
                                "\nStatWin=0\n\n"
                                "[StatWinFont]\nColor=" +
                                std::to_string(TipColour(QPalette::ToolTipText)) +
                                "\nName=\nSize=0\nCharset=0\nStyle=0\n\n"
                                "[General]\nTypeHint=0\nRunMinimize=0\nCostFormat=0\nTrafType=0\n"
                                "LogSizeEnabled=0\nLog=0\nEveryMin=0\nTabSave=0\nMinimize=0\n"
                                "TrayIcon=0\nLogFile=" +
                                (dir.path() / "logfile.log").string() +
                                "\nInterface=\n\n"
                                "[Count]\nNoCost=0\nEdn=0\n");
    EXPECT_EQ(autostart.sets, std::vector<bool>{false});
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(dialog.isVisible());  // Apply leaves the dialog open
}

TEST_F(OptionsLoadApply, EverySettingOnLoadsAndAppliesUnchanged) {
    const std::string file =
        "[General]\nTrayIcon=1\nMinimize=1\nTabSave=1\nCostFormat=4\nTrafType=2\nTypeHint=1\n"
        "Log=1\nLogFile=/var/log/kestrova.log\nLogSizeEnabled=1\nLogSize=250\nEveryMin=1\n"
        "RunMinimize=1\nMinAuto=50\nInterface=usb0\n\n"
        "[Count]\nEdn=1\nNoCost=30\n\n"
        "[StatWin]\nStatWin=1\nColor=255\ntransporant=128\n\n"
        "[StatWinFont]\nName=Liberation Sans\nSize=12\nColor=16711680\nCharset=204\nStyle=3\n";
    WriteConfig(file);
    autostart.on = true;
    Values expected = Defaults();
    for (const char* box : {"SavePosTabs", "Minimize", "ViewTrayIcon", "Sec20", "EveryMin",
                            "PopUpWin", "OtchetRaboti", "sizekontrol1", "autostart", "runminim"})
        expected[box] = "1";
    expected["unit"] = "meg";
    expected["DenFormat"] = "У.Е. - у.е.";
    expected["Interface"] = "usb0";  // stored, though the machine has no such link now
    expected["Second"] = "30";
    expected["traffic"] = "AllTraf";
    expected["SecretPanel1"] = "255";
    expected["SecretPanel2"] = "16711680";
    expected["font"] = "Liberation Sans/12/204/3";
    expected["TrackBar1"] = "128";
    expected["pers"] = "50%";
    expected["hint"] = "typeHintBalon";
    expected["LogFileSave"] = "/var/log/kestrova.log";
    expected["logPath"] = expected["Button2"] = "enabled";
    expected["sizelogvalue1"] = "250";
    expected["sizelogvalue1 state"] = "enabled";
    expected["minimauto"] = "50";
    EXPECT_EQ(Shown(Open()), expected);

    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(ConfigText(), file);
    EXPECT_EQ(onrunminim.interval(), 500);
    EXPECT_EQ(autostart.sets, std::vector<bool>{true});
}

// The readers' quirks: each file shows what the readers make of it, and Apply writes it back
// as the dialog shows it.
TEST_F(OptionsLoadApply, QuirksOfTheFileAreShownAndWrittenBackAsShown) {
    const struct {
        const char* name;
        const char* file;
        Values shown;    // what differs from a new installation's dialog
        Values written;  // "Section/Key" after Apply
    } cases[] = {
        {"an empty TrayIcon is not ticked",
         "[General]\nTrayIcon=\n",
         {},
         {{"General/TrayIcon", "0"}}},
        {"Minimize 01 is not ticked", "[General]\nMinimize=01\n", {}, {{"General/Minimize", "0"}}},
        {"TypeHint 2 keeps the tooltip",
         "[General]\nTypeHint=2\n",
         {},
         {{"General/TypeHint", "0"}}},
        {"CostFormat 7 keeps the rouble",
         "[General]\nCostFormat=7\n",
         {},
         {{"General/CostFormat", "0"}}},
        {"StatWin 0x1 is read as 1",
         "[StatWin]\nStatWin=0x1\n",
         {{"PopUpWin", "1"}},
         {{"StatWin/StatWin", "1"}}},
        {"opacity 200 moves the slider, which writes it",
         "[StatWin]\ntransporant=200\n",
         {{"TrackBar1", "200"}, {"pers", "78%"}},
         {{"StatWin/transporant", "200"}}},
        {"opacity 0 is held to 1",
         "[StatWin]\ntransporant=0\n",
         {{"TrackBar1", "1"}, {"pers", "0%"}},
         {{"StatWin/transporant", "1"}}},
        {"LogSizeEnabled 5 leaves the field as it was",
         "[General]\nLogSizeEnabled=5\nLogSize=300\n",
         {{"sizelogvalue1", "300"}, {"sizelogvalue1 state", "enabled"}},
         {{"General/LogSizeEnabled", "0"}, {"General/LogSize", "300"}}},
        {"run-minimised off leaves MinAuto",
         "[General]\nRunMinimize=0\nMinAuto=50\n",
         {{"minimauto", "50"}},
         {{"General/RunMinimize", "0"}, {"General/MinAuto", "50"}}},
        {"Log 2 is off", "[General]\nLog=2\n", {}, {{"General/Log", "0"}}},
        {"NoCost above the field's range",
         "[Count]\nNoCost=500\n",
         {{"Sec20", "1"}, {"Second", "100"}},
         {{"Count/NoCost", "100"}}},
        {"Edn 1 is per megabyte, 2 is not", "[Count]\nEdn=2\n", {}, {{"Count/Edn", "0"}}},
        {"an unknown TrafType keeps the received traffic",
         "[General]\nTrafType=9\n",
         {},
         {{"General/TrafType", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ConfigPath());
        WriteConfig(c.file);
        Values expected = Defaults();
        for (const auto& [control, value] : c.shown) expected[control] = value;
        TOptions& dialog = Open();
        EXPECT_EQ(Shown(dialog), expected);
        ASSERT_TRUE(controller->BitBtn1Click());
        for (const auto& [key, value] : c.written) EXPECT_EQ(Key(key), value) << key;
        controller->BitBtn3Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(flags.optionsOpen);
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

// A NoCost that is no whole number is told once, naming the key; the rest still loads, so
// that Apply keeps the user's other settings.
TEST_F(OptionsLoadApply, BadNoCostIsToldOnceAndTheRestLoads) {
    WriteConfig(
        "[Count]\nNoCost=2,5\nEdn=1\n\n[General]\nEveryMin=1\nLogFile=/tmp/k.log\n"
        "TrayIcon=1\n");
    TOptions& dialog = Open();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(QStringLiteral("NoCost")));
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(QStringLiteral("2,5")));
    const Values shown = Shown(dialog);
    EXPECT_EQ(shown.at("Sec20"), "0");
    EXPECT_EQ(shown.at("Second"), "20");
    EXPECT_EQ(shown.at("EveryMin"), "1");
    EXPECT_EQ(shown.at("unit"), "meg");
    EXPECT_EQ(shown.at("ViewTrayIcon"), "1");
    EXPECT_EQ(shown.at("LogFileSave"), "/tmp/k.log");

    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(Key("Count/NoCost"), "0");
    EXPECT_EQ(Key("General/EveryMin"), "1");
    EXPECT_EQ(Key("Count/Edn"), "1");
    EXPECT_EQ(Key("General/LogFile"), "/tmp/k.log");
    EXPECT_EQ(Key("General/TrayIcon"), "1");
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

// The budget's page: loaded as stored, a bad amount or list of thresholds told and nothing
// written, good ones written with the user's separator.
TEST_F(OptionsLoadApply, TheBudgetIsCheckedBeforeItIsWritten) {
    WriteConfig("[Budget]\nMoney=300,5\nThresholds=50;90\n");
    TOptions& dialog = Open();
    EXPECT_EQ(dialog.BudgetMoney()->text(), QStringLiteral("300,5"));
    EXPECT_EQ(dialog.BudgetThresholds()->text(), QStringLiteral("50;90"));
    EXPECT_FALSE(dialog.BudgetHangUp()->isChecked());
    EXPECT_EQ(dialog.BudgetRollover()->value(), 0);
    EXPECT_FALSE(dialog.BudgetTodayNotice()->isChecked());

    dialog.BudgetMoney()->setText(QStringLiteral("500 р."));
    EXPECT_FALSE(controller->BitBtn1Click());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(QStringLiteral("\"500 р.\"")));
    EXPECT_EQ(dialog.Notebook()->currentIndex(), TOptions::BudgetPage);
    EXPECT_EQ(Key("Budget/Money"), "300,5");

    dialog.BudgetMoney()->setText(QStringLiteral("450.25"));
    dialog.BudgetThresholds()->setText(QStringLiteral("100; 75"));
    dialog.BudgetMegabytes()->setValue(2048);
    dialog.BudgetHangUp()->setChecked(true);
    dialog.BudgetRollover()->setValue(50);
    dialog.BudgetTodayNotice()->setChecked(true);
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(Key("Budget/Money"), "450,25");
    EXPECT_EQ(Key("Budget/Thresholds"), "75;100");
    EXPECT_EQ(Key("Budget/Megabytes"), "2048");
    EXPECT_EQ(Key("Budget/HangUp"), "1");
    EXPECT_EQ(Key("Budget/Rollover"), "50");
    EXPECT_EQ(Key("Budget/TodayNotice"), "1");
}

// The billing period's two shapes: the monthly one as stored before, periods of days written
// as two new keys once chosen, and back to the monthly one keeping the date; a stored rule that
// cannot be read is told on opening and shows as the monthly rule it counts as.
TEST_F(OptionsLoadApply, PeriodOfDaysOrFromADayOfEachMonth) {
    WriteConfig("[General]\nPeriodStart=15\n");
    TOptions& dialog = Open();
    EXPECT_TRUE(dialog.PeriodMonthly()->isChecked());
    EXPECT_EQ(dialog.PeriodStart()->value(), 15);
    EXPECT_FALSE(dialog.PeriodDays()->isEnabled());
    EXPECT_EQ(dialog.PeriodFrom()->date(), QDate::currentDate());  // offered: today

    dialog.PeriodOfDays()->setChecked(true);
    EXPECT_FALSE(dialog.PeriodStart()->isEnabled());
    EXPECT_TRUE(dialog.PeriodFrom()->isEnabled());
    dialog.PeriodDays()->setValue(30);
    dialog.PeriodFrom()->setDate(QDate(2026, 1, 31));
    ASSERT_TRUE(controller->BitBtn1Click());
    const auto reopen = [this]() -> TOptions& {
        controller->Dialog()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Open();
    };
    EXPECT_EQ(Key("General/PeriodStart"), "15");
    EXPECT_EQ(Key("General/PeriodDays"), "30");
    EXPECT_EQ(Key("General/PeriodFrom"), "2026-01-31");

    TOptions& again = reopen();
    EXPECT_TRUE(again.PeriodOfDays()->isChecked());
    EXPECT_EQ(again.PeriodDays()->value(), 30);
    EXPECT_EQ(again.PeriodFrom()->date(), QDate(2026, 1, 31));
    again.PeriodMonthly()->setChecked(true);
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(Key("General/PeriodDays"), "0");
    EXPECT_EQ(Key("General/PeriodFrom"), "2026-01-31");
    EXPECT_TRUE(dialogs.Messages().empty());

    WriteConfig("[General]\nPeriodDays=30\nPeriodFrom=31.01.2026\n");
    TOptions& bad = reopen();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(QStringLiteral("\"31.01.2026\"")));
    EXPECT_TRUE(bad.PeriodMonthly()->isChecked());
    EXPECT_EQ(bad.PeriodDays()->value(), 30);
}

// Values no control lets through, as the logic checks them before writing.
TEST_F(OptionsLoadApply, APeriodThatCannotBeIsRefusedWithItsReason) {
    OptionsValues values;
    values.periodOfDays = true;
    values.periodFrom = "2026-01-31";
    EXPECT_FALSE(CheckPeriod(values));
    values.periodDays = 0;
    EXPECT_EQ(CheckPeriod(values),
              "Расчётный период в 0 дн. невозможен: введите число дней от 1 до 366.");
    values.periodDays = 367;
    EXPECT_TRUE(CheckOptions(values));
    values.periodDays = 28;
    values.periodFrom = "2026-02-30";
    EXPECT_EQ(CheckPeriod(values),
              "Дата начала расчётного периода \"2026-02-30\" — не дата. Выберите дату в "
              "календаре.");
    values.periodOfDays = false;  // the monthly rule does not look at them
    EXPECT_FALSE(CheckOptions(values));
}

// The free hours: loaded as stored, a time with minutes or an unknown day told and nothing
// written, a good text written as typed; the day names in the interface's language on the page
// and in Russian in the file, as the rate files hold them.
TEST_F(OptionsLoadApply, FreeHoursAreCheckedAndStoredWithTheRatesDayNames) {
    WriteConfig("[Budget]\nFreeHours=Все дни 0:00-6:00\n");
    TOptions& dialog = Open();
    EXPECT_EQ(dialog.BudgetFreeHours()->text(), QStringLiteral("Все дни 0:00-6:00"));
    for (const char* bad : {"Все дни 0:30-6:00", "Всегда 0:00-6:00"}) {
        dialogs.ClearRecords();
        dialog.BudgetFreeHours()->setText(QString::fromUtf8(bad));
        EXPECT_FALSE(controller->BitBtn1Click()) << bad;
        ASSERT_EQ(dialogs.Messages().size(), 1u) << bad;
        EXPECT_TRUE(dialogs.Messages()[0].text.contains(QString::fromUtf8(bad)));
        EXPECT_EQ(dialog.Notebook()->currentIndex(), TOptions::BudgetPage);
        EXPECT_EQ(Key("Budget/FreeHours"), "Все дни 0:00-6:00");
    }
    dialog.BudgetFreeHours()->setText(
        QStringLiteral(" Все дни 1:00-7:00 ;Выходные дни 0:00-24:00"));
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(Key("Budget/FreeHours"), "Все дни 1:00-7:00; Выходные дни 0:00-24:00");
}

// The page "Публикация": what cannot be stored is told on that page and leaves the file as it
// was; a broker named makes the section, each key written once it differs from its default.
TEST_F(OptionsLoadApply, ThePublishingPageIsCheckedAndWritesItsSection) {
    WriteConfig("[General]\nMinimize=1\n");
    TOptions& dialog = Open();
    EXPECT_TRUE(dialog.MqttHost()->text().isEmpty());
    EXPECT_EQ(dialog.MqttTopic()->text(), QStringLiteral("kestrova"));
    EXPECT_EQ(dialog.MqttPassword()->echoMode(), QLineEdit::Password);
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(Key("Mqtt/Host"), "<absent>");  // no broker: no section

    dialog.MqttHost()->setText(QStringLiteral(" broker.lan "));
    const struct {
        const char* port;
        const char* topic;
        const char* told;  // in the message; nullptr: stored
    } cases[] = {
        {"70000", "kestrova", "\"70000\""}, {"0", "kestrova", "\"0\""},
        {"18 83", "kestrova", "\"18 83\""}, {"", "", "kestrova"},
        {"", "home/#", "\"home/#\""},
    };
    for (const auto& c : cases) {
        dialog.MqttPort()->setText(QString::fromUtf8(c.port));
        dialog.MqttTopic()->setText(QString::fromUtf8(c.topic));
        dialog.OpenOnPage(TOptions::DefaultPage);
        const std::size_t before = dialogs.Messages().size();
        EXPECT_FALSE(controller->BitBtn1Click()) << c.port << " " << c.topic;
        ASSERT_EQ(dialogs.Messages().size(), before + 1);
        EXPECT_TRUE(dialogs.Messages().back().text.contains(QString::fromUtf8(c.told)))
            << dialogs.Messages().back().text.toStdString();
        EXPECT_EQ(dialog.Notebook()->currentIndex(), TOptions::PublishPage);
        EXPECT_EQ(Key("Mqtt/Host"), "<absent>");
    }

    dialog.MqttPort()->setText(QStringLiteral("8884"));
    dialog.MqttTopic()->setText(QStringLiteral("home/kestrova"));
    dialog.MqttUser()->setText(QStringLiteral("kestrova"));
    dialog.MqttPassword()->setText(QStringLiteral("p;a=ss"));
    dialog.MqttTls()->setChecked(true);
    dialog.MqttCaFile()->setText(QStringLiteral("/etc/ssl/home-ca.pem"));
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(Key("Mqtt/Host"), "broker.lan");
    EXPECT_EQ(Key("Mqtt/Port"), "8884");
    EXPECT_EQ(Key("Mqtt/User"), "kestrova");
    EXPECT_EQ(Key("Mqtt/Password"), "p;a=ss");
    EXPECT_EQ(Key("Mqtt/Tls"), "1");
    EXPECT_EQ(Key("Mqtt/CaFile"), "/etc/ssl/home-ca.pem");
    EXPECT_EQ(Key("Mqtt/Topic"), "home/kestrova");

    // Loaded again as written; an emptied host keeps the section (publishing off).
    dialog.close();
    TOptions& again = Open();
    EXPECT_EQ(again.MqttPort()->text(), QStringLiteral("8884"));
    EXPECT_EQ(again.MqttPassword()->text(), QStringLiteral("p;a=ss"));
    EXPECT_TRUE(again.MqttTls()->isChecked());
    again.MqttHost()->clear();
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(Key("Mqtt/Host"), "");
    EXPECT_EQ(Key("Mqtt/Port"), "8884");
}

// A refused write stops Apply at its key: the message names the file and the key, the keys
// after it and the effects after it are left, and OK keeps the dialog open.
TEST_F(OptionsLoadApply, RefusedWriteStopsAtItsKeyAndSaysWhich) {
    if (geteuid() == 0) {
        // Root writes a read-only file anyway: a folder in place of the file refuses everyone.
        std::filesystem::create_directories(ConfigPath());
    } else {
        WriteConfig("[General]\n");
        std::filesystem::permissions(ConfigPath(), std::filesystem::perms::owner_read);
    }
    TOptions& dialog = Open();
    dialog.ViewTrayIcon()->setChecked(true);
    controller->OkBtnClick();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const QString text = dialogs.Messages()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to write to ")));
    EXPECT_TRUE(text.contains(QString::fromStdString(ConfigPath().string())));
    EXPECT_TRUE(text.contains(QStringLiteral("StatWin/transporant")));
    EXPECT_TRUE(autostart.sets.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(flags.optionsOpen);
}

}  // namespace
}  // namespace kestrova::testing

namespace kestrova::testing {
namespace {

TEST_F(OptionsLoadApply, FreeHoursShowTheDayNamesInEnglish) {
    InstallLanguage(GuiApp(), "en");
    WriteConfig("[Budget]\nFreeHours=Все дни 1:00-7:00; Выходные дни 0:00-24:00\n");
    TOptions& english = Open();
    EXPECT_EQ(english.BudgetFreeHours()->text(),
              QStringLiteral("Every day 1:00-7:00; Weekend 0:00-24:00"));
    english.BudgetFreeHours()->setText(QStringLiteral("Weekend 0:00-24:00"));
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_EQ(Key("Budget/FreeHours"), "Выходные дни 0:00-24:00");
    InstallLanguage(GuiApp(), "ru");
}

// The language is written once chosen, taken at the next start (the dialog says so); in English
// a money never chosen stays absent, so that it keeps following the language.
TEST_F(OptionsLoadApply, LanguageIsWrittenOnceChosenAndTheLanguageMoneyStaysAbsent) {
    InstallLanguage(GuiApp(), "en");
    TOptions& dialog = Open();
    EXPECT_EQ(dialog.Language()->currentData().toString(), QStringLiteral("auto"));
    EXPECT_EQ(dialog.Language()->currentText(), QStringLiteral("Automatic"));
    EXPECT_EQ(dialog.DenFormat()->currentData().toInt(), kLanguageCostFormat);
    EXPECT_FALSE(dialog.LanguageNote()->isVisibleTo(&dialog));
    // The note only where the choice changes the language spoken now.
    dialog.Language()->setCurrentIndex(dialog.Language()->findData(QStringLiteral("ru")));
    EXPECT_TRUE(dialog.LanguageNote()->isVisibleTo(&dialog));
    dialog.Language()->setCurrentIndex(dialog.Language()->findData(QStringLiteral("en")));
    EXPECT_FALSE(dialog.LanguageNote()->isVisibleTo(&dialog));
    ASSERT_TRUE(controller->BitBtn1Click());
    const std::string written = ConfigText();
    EXPECT_NE(written.find("\nLanguage=en\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("CostFormat"), std::string::npos) << written;

    // A format chosen is written, in English as in Russian.
    dialog.DenFormat()->setCurrentIndex(dialog.DenFormat()->findData(2));
    ASSERT_TRUE(controller->BitBtn1Click());
    EXPECT_NE(ConfigText().find("\nCostFormat=2\n"), std::string::npos);
    InstallLanguage(GuiApp(), "ru");
}

}  // namespace
}  // namespace kestrova::testing
