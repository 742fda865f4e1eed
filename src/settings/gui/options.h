#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>

#include "settings/gui/color_swatch.h"
#include "settings/options_settings.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrova {

// The options dialog: a tree of topics and, beside it, the page of the chosen topic; "&OK",
// "Отмена" and "&Применить" below. It shows OptionsValues and gives back what the user set;
// the enabling of fields by their boxes and the choice of pages are its own, the rest is the
// options controller's.
class TOptions : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 581;
    static constexpr int kClientHeight = 309;
    static constexpr int kOpacity = 240;
    // The page shown for each tree position; any other position shows the counter's page.
    static int PageOfNode(int position);

    enum Page {
        DefaultPage,
        WarningPage,
        TimePage,
        TrafPage,
        PopUpWinPage,
        HelpiPage,
        LogiPage,
        AutorunPage,
        BudgetPage,
        PublishPage
    };

    explicit TOptions(QWidget* parent = nullptr);

    // Every control from `load`: values and enabled states. The slider is set last but one,
    // so that its change handler sees the rest loaded.
    void ShowValues(const OptionsLoad& load);
    OptionsValues Values() const;
    // A present link and why the automatic rule counts it or not.
    struct LinkChoice {
        QString name;
        QString reason;
    };
    // The links offered as the metered one, after "Автоматически", each with its reason;
    // `stored` is kept in the list (and chosen) even when it is not present.
    void ShowLinks(const QList<LinkChoice>& links, const QString& stored);
    // Opens on `page`, with its node current in the tree: the tree, focused when the dialog is
    // shown, would otherwise make its first node current and switch to that node's page.
    void OpenOnPage(int page);
    // The dialog's font for the floating window's text.
    const FontChoice& Font() const { return font_; }
    void SetFont(const FontChoice& font) { font_ = font; }

    QTreeWidget* TreeView() const { return treeView_; }
    QStackedWidget* Notebook() const { return notebook_; }
    QPushButton* OkBtn() const { return okBtn_; }
    QPushButton* BitBtn3() const { return bitBtn3_; }
    QPushButton* BitBtn1() const { return bitBtn1_; }
    QCheckBox* SavePosTabs() const { return savePosTabs_; }
    QCheckBox* Minimize() const { return minimize_; }
    QCheckBox* ViewTrayIcon() const { return viewTrayIcon_; }
    QRadioButton* min() const { return min_; }
    QRadioButton* meg() const { return meg_; }
    QComboBox* DenFormat() const { return denFormat_; }
    QComboBox* Language() const { return language_; }
    // Offers the money of the windows' language (its unit, or none) first in the money list,
    // for a cost format never chosen. Before ShowValues.
    void OfferLanguageMoney(const QString& unit);
    QLabel* LanguageNote() const { return languageNote_; }
    QComboBox* Interface() const { return interface_; }
    QSpinBox* PeriodStart() const { return periodStart_; }
    QRadioButton* PeriodMonthly() const { return periodMonthly_; }
    QRadioButton* PeriodOfDays() const { return periodOfDays_; }
    QSpinBox* PeriodDays() const { return periodDays_; }
    QDateEdit* PeriodFrom() const { return periodFrom_; }
    QCheckBox* Sec20() const { return sec20_; }
    QSpinBox* Second() const { return second_; }
    QCheckBox* EveryMin() const { return everyMin_; }
    QRadioButton* intraf() const { return intraf_; }
    QRadioButton* OutTraf() const { return outTraf_; }
    QRadioButton* AllTraf() const { return allTraf_; }
    ColorSwatch* SecretPanel1() const { return secretPanel1_; }
    ColorSwatch* SecretPanel2() const { return secretPanel2_; }
    QPushButton* Button1() const { return button1_; }
    QLabel* pers() const { return pers_; }
    QSlider* TrackBar1() const { return trackBar1_; }
    QRadioButton* TypeHint() const { return typeHint_; }
    QRadioButton* typeHintBalon() const { return typeHintBalon_; }
    QCheckBox* PopUpWin() const { return popUpWin_; }
    QCheckBox* OtchetRaboti() const { return otchetRaboti_; }
    QLineEdit* LogFileSave() const { return logFileSave_; }
    QPushButton* Button2() const { return button2_; }
    QPushButton* Button3() const { return button3_; }
    QCheckBox* sizekontrol1() const { return sizekontrol1_; }
    QSpinBox* sizelogvalue1() const { return sizelogvalue1_; }
    QCheckBox* autostart() const { return autostart_; }
    QCheckBox* runminim() const { return runminim_; }
    QSpinBox* minimauto() const { return minimauto_; }
    QLineEdit* BudgetMoney() const { return budgetMoney_; }
    QSpinBox* BudgetMegabytes() const { return budgetMegabytes_; }
    QLineEdit* BudgetThresholds() const { return budgetThresholds_; }
    QLineEdit* BudgetFreeHours() const { return budgetFreeHours_; }
    QCheckBox* BudgetHangUp() const { return budgetHangUp_; }
    QSpinBox* BudgetRollover() const { return budgetRollover_; }
    QCheckBox* BudgetTodayNotice() const { return budgetTodayNotice_; }
    QLineEdit* MqttHost() const { return mqttHost_; }
    QLineEdit* MqttPort() const { return mqttPort_; }
    QLineEdit* MqttUser() const { return mqttUser_; }
    QLineEdit* MqttPassword() const { return mqttPassword_; }
    QCheckBox* MqttTls() const { return mqttTls_; }
    QLineEdit* MqttCaFile() const { return mqttCaFile_; }
    QLineEdit* MqttTopic() const { return mqttTopic_; }

public slots:
    void TreeViewChange();
    void OtchetRabotiClick();
    void sizekontrol1Click();
    void runminimClick();

private:
    QWidget* BuildDefaultPage();
    QWidget* BuildWarningPage();
    QGroupBox* BuildPeriodGroup();
    QWidget* BuildTimePage();
    QWidget* BuildTrafPage();
    QWidget* BuildPopUpWinPage();
    QWidget* BuildHelpiPage();
    QWidget* BuildLogiPage();
    QWidget* BuildAutorunPage();
    QWidget* BuildBudgetPage();
    QWidget* BuildPublishPage();
    void ShowMqtt(const MqttOptions& options);
    MqttOptions MqttValues() const;
    void BuildTree();
    void PlaceControls();
    void EnableLogPath(bool on);

    FontChoice font_;
    QLineEdit* budgetMoney_ = nullptr;
    QSpinBox* budgetMegabytes_ = nullptr;
    QLineEdit* budgetThresholds_ = nullptr;
    QLineEdit* budgetFreeHours_ = nullptr;
    QCheckBox* budgetHangUp_ = nullptr;
    QSpinBox* budgetRollover_ = nullptr;
    QCheckBox* budgetTodayNotice_ = nullptr;
    QLineEdit* mqttHost_ = nullptr;
    QLineEdit* mqttPort_ = nullptr;
    QLineEdit* mqttUser_ = nullptr;
    QLineEdit* mqttPassword_ = nullptr;
    QCheckBox* mqttTls_ = nullptr;
    QLineEdit* mqttCaFile_ = nullptr;
    QLineEdit* mqttTopic_ = nullptr;
    QTreeWidget* treeView_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* bitBtn3_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QCheckBox* savePosTabs_ = nullptr;
    QCheckBox* minimize_ = nullptr;
    QCheckBox* viewTrayIcon_ = nullptr;
    QRadioButton* min_ = nullptr;
    QRadioButton* meg_ = nullptr;
    QComboBox* denFormat_ = nullptr;
    QComboBox* language_ = nullptr;
    QLabel* languageNote_ = nullptr;
    QComboBox* interface_ = nullptr;
    QSpinBox* periodStart_ = nullptr;
    QRadioButton* periodMonthly_ = nullptr;
    QRadioButton* periodOfDays_ = nullptr;
    QSpinBox* periodDays_ = nullptr;
    QDateEdit* periodFrom_ = nullptr;
    QCheckBox* sec20_ = nullptr;
    QSpinBox* second_ = nullptr;
    QCheckBox* everyMin_ = nullptr;
    QRadioButton* intraf_ = nullptr;
    QRadioButton* outTraf_ = nullptr;
    QRadioButton* allTraf_ = nullptr;
    ColorSwatch* secretPanel1_ = nullptr;
    ColorSwatch* secretPanel2_ = nullptr;
    QPushButton* button1_ = nullptr;
    QLabel* pers_ = nullptr;
    QSlider* trackBar1_ = nullptr;
    QRadioButton* typeHint_ = nullptr;
    QRadioButton* typeHintBalon_ = nullptr;
    QCheckBox* popUpWin_ = nullptr;
    QCheckBox* otchetRaboti_ = nullptr;
    QLineEdit* logFileSave_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* button3_ = nullptr;
    QCheckBox* sizekontrol1_ = nullptr;
    QSpinBox* sizelogvalue1_ = nullptr;
    QCheckBox* autostart_ = nullptr;
    QCheckBox* runminim_ = nullptr;
    QSpinBox* minimauto_ = nullptr;
};

}  // namespace kestrova
