// The window shows what the logic gives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "base/product.h"
#include "base/program_flags.h"
#include "gui/currency_edit.h"
#include "meter/meter_view.h"
#include "rates/rate_table.h"
#include "shell/main_form.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

// Every expected text in this file goes through this helper, so the Cyrillic literals must stay
// UTF-8 encoded.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class MainFormShow : public ::testing::Test {
protected:
    void SetUp() override {
        testing::GuiApp();
        form = std::make_unique<TMainForm>(dialogs, flags);
        // Every timer the form owns is stopped right after construction. That way no tick rewrites
        // fields between the test's own calls, and only the Show and Set calls change the window.
        for (QTimer* t : form->findChildren<QTimer*>()) t->stop();
        // The expectations such as "1 234,50" assume a decimal comma and a space between
        // thousands.
        form->SetMoneySeparators(',', QStringLiteral(" "));
        form->show();
    }

    // Shown when its page is: the other pages hide their widgets along with the page.
    static bool Shown(const QWidget* w) { return !w->isHidden(); }

    // Money is given both as text and as a value, for example "1234,50" and 1234.5. The
    // traffic-cost texts are empty, and perMegabyte and running keep MeterView's defaults.
    MeterView SampleView() const {
        MeterView view;
        view.ip = "10.64.0.7";
        view.monthTime = "101:02:03";
        view.sessionTime = "00:12:34";
        view.monthCost = "1234,50";
        view.monthCostValue = 1234.5;
        view.sessionCost = "6,00";
        view.sessionCostValue = 6.0;
        view.monthTrafficCost = "";
        view.sessionTrafficCost = "";
        view.trafficIn = "1,50 МБ";
        view.trafficOut = "200,00 КБ";
        view.monthTrafficIn = "1,20 ГБ";
        view.monthTrafficOut = "80,00 МБ";
        view.speed = "97,66 КБ/c";
        view.rateText = "Текущая стоимость минуты: 0,50р.";
        return view;
    }

    ScriptedDialogs dialogs;

    ProgramFlags flags;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormShow, ShowMeterPutsEveryTextIntoItsField) {
    // Format 0 sets the unit "р.", which CostMoney appends below.
    form->SetCostFormat(0);
    form->ShowMeter(SampleView());
    const std::pair<QLineEdit*, const char*> fields[] = {
        {form->IP(), "10.64.0.7"},         {form->TimeToday(), "101:02:03"},
        {form->SesionTime(), "00:12:34"},  {form->InTraf(), "1,50 МБ"},
        {form->OutTraf(), "200,00 КБ"},    {form->TotalIn(), "1,20 ГБ"},
        {form->TotalOut(), "80,00 МБ"},    {form->conSpeed(), "97,66 КБ/c"},
        {form->CostMoney(), "1 234,50р."}, {form->SesionCost(), "6,00р."},
    };
    // CostMoney's text is built from the value 1234.5 with grouping and unit, giving "1 234,50р.".
    // The other fields take the view's strings as given.
    for (const auto& [field, text] : fields) EXPECT_EQ(field->text(), U(text)) << text;
    // MoneyText holds the ungrouped amount without the unit.
    EXPECT_EQ(form->CostMoney()->MoneyText(), QStringLiteral("1234,50"));
    EXPECT_EQ(form->TraficCost()->MoneyText(), QString());
    EXPECT_EQ(form->StPanel()->text(), U("Текущая стоимость минуты: 0,50р."));
}

TEST_F(MainFormShow, ShowMeterShowsTheCostPairOfTheMode) {
    MeterView view = SampleView();
    // The sequence true, false, true checks the switch in both directions, not only away from the
    // initial state.
    for (bool perMegabyte : {true, false, true}) {
        view.perMegabyte = perMegabyte;
        form->ShowMeter(view);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 form->TraficCost(), form->TraficCostSeans(), form->Label5(), form->Label6()})
            EXPECT_EQ(Shown(w), perMegabyte) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{form->CostMoney(), form->SesionCost(),
                                                          form->Label3(), form->Label4()})
            EXPECT_EQ(Shown(w), !perMegabyte) << w->objectName().toStdString();
    }
}

TEST_F(MainFormShow, ExactlyOneOfRunAndPauseIsVisibleAndEnabled) {
    MeterView view = SampleView();
    // The repeated true and the final false check that showing the same state twice changes
    // nothing, and that each transition works.
    for (bool running : {false, true, true, false}) {
        view.running = running;
        form->ShowMeter(view);
        // isVisible is usable here because the button column lies outside the tab pages and the
        // form is shown.
        EXPECT_EQ(form->PauseBut()->isVisible(), running);
        EXPECT_EQ(form->RunBut()->isVisible(), !running);
        EXPECT_EQ(form->PauseBut()->isEnabled(), running);
        EXPECT_EQ(form->RunBut()->isEnabled(), !running);
    }
}

TEST_F(MainFormShow, ShowRatesFillsTheListAndMarksTheCaption) {
    RateTable table;
    table.Append("8:00", "20:00", "0,5", "Будние дни");
    table.Append("20:00", "8:00", "0,25", "Все дни");
    form->ShowRates(table);
    ASSERT_EQ(form->TimeList()->topLevelItemCount(), 2);
    const QTreeWidgetItem* second = form->TimeList()->topLevelItem(1);
    // The first column holds the row number, here "2". The start, end, price and day texts follow
    // as they were appended.
    const char* texts[] = {"2", "20:00", "8:00", "0,25", "Все дни"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(second->text(c), U(texts[c]));
    EXPECT_EQ(form->windowTitle(), U(("Kestrova v" + std::string(product::kVersion)).c_str()));
    EXPECT_FALSE(form->TabEdit());
    // -1 means no row is selected.
    EXPECT_EQ(form->SelectedRate(), -1);

    // An edit keeps the selection; the marker follows the table's flag.
    form->TimeList()->setCurrentItem(form->TimeList()->topLevelItem(1));
    // SelectedRate follows the list's current item, here the second row.
    EXPECT_EQ(form->SelectedRate(), 1);
    table.Replace(1, "21:00", "7:00", "0,2", "Все дни");
    table.MarkModified();
    form->ShowRates(table);
    // When the row count stays the same, ShowRates keeps the selected row.
    EXPECT_EQ(form->SelectedRate(), 1);
    EXPECT_EQ(form->TimeList()->topLevelItem(1)->text(1), QStringLiteral("21:00"));
    EXPECT_EQ(form->windowTitle(),
              U(("Kestrova v" + std::string(product::kVersion) + " *").c_str()));
    EXPECT_TRUE(form->TabEdit());

    // A deletion leaves no row selected.
    table.Remove(0);
    form->ShowRates(table);
    // After a removal, no row is selected.
    EXPECT_EQ(form->SelectedRate(), -1);
    // The remaining row keeps its number "2", so numbers are not taken from list position.
    EXPECT_EQ(form->TimeList()->topLevelItem(0)->text(0), QStringLiteral("2")) << "no renumbering";

    table.SetModified(false);
    // Clearing the flag and showing again removes the " *" marker.
    form->ShowRates(table);
    EXPECT_EQ(form->windowTitle(), U(("Kestrova v" + std::string(product::kVersion)).c_str()));
}

TEST_F(MainFormShow, CostFormatSetsPatternsAndUnit) {
    form->CostMoney()->SetValue(1234.5);
    // The initial pattern drops the trailing zero, so 1234.5 shows as "1 234,5".
    EXPECT_EQ(form->CostMoney()->text(), QStringLiteral("1 234,5")) << "initial pattern ,0.##";
    form->SetCostFormat(4);
    // Format 4 switches to two fixed decimals with the unit "уе." shown in the field, while
    // Edenitsa becomes "у.е.".
    EXPECT_EQ(form->CostMoney()->text(), U("1 234,50уе."));
    EXPECT_EQ(form->Edenitsa(), U("у.е."));
    for (CurrencyEdit* field : {form->SesionCost(), form->TraficCost(), form->TraficCostSeans()})
        EXPECT_EQ(field->DisplayPattern(), U(",0.00у.е.'.';-,0.00у.е.'.'"));
    // Any other number leaves both as they are.
    form->SetCostFormat(7);
    EXPECT_EQ(form->CostMoney()->text(), U("1 234,50уе."));
    EXPECT_EQ(form->Edenitsa(), U("у.е."));
    form->SetCostFormat(0);
    form->CostMoney()->SetValue(-1234.5);
    // A negative value takes the pattern's second section, giving a leading minus before the
    // grouped amount and the unit.
    EXPECT_EQ(form->CostMoney()->text(), U("-1 234,50р."));
    EXPECT_EQ(form->Edenitsa(), U("р."));
}

TEST_F(MainFormShow, MoneyFieldKeepsHundredthsAndShowsItsTextWhileFocused) {
    // The window is activated first, since focus is only given to widgets in an active window.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->SetCostFormat(0);
    // The money fields of the pages are disabled; a field of its own shows the focus case.
    CurrencyEdit field(form->Tabliti()->widget(TMainForm::PingPage));
    field.SetSeparators(',', QStringLiteral(" "));
    field.SetDisplayPattern(U(",0.00р'.';-,0.00р'.'"));
    field.SetValue(2.345);
    // Values are kept to hundredths, so 2.345 is held as 2.35.
    EXPECT_DOUBLE_EQ(field.Value(), 2.35);
    EXPECT_EQ(field.MoneyText(), QStringLiteral("2,35"));
    EXPECT_EQ(field.text(), U("2,35р."));
    // The page is made current so that the field can become visible and receive focus.
    form->Tabliti()->setCurrentIndex(TMainForm::PingPage);
    field.show();
    field.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
    // While focused, the field shows the bare money text, without grouping or unit.
    EXPECT_EQ(field.text(), QStringLiteral("2,35"));
    form->Host()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field.hasFocus(); }));
    // Once focus moves to Host, the pattern text with the unit comes back.
    EXPECT_EQ(field.text(), U("2,35р."));
    field.SetValue(0.001);
    // 0.001 rounds to zero hundredths, and zero gives empty money text.
    EXPECT_EQ(field.MoneyText(), QString()) << "empty for zero";
}

}  // namespace
}  // namespace kestrova
