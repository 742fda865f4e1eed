/*
 * A modal dialog of fixed size for choosing the export's first and last month, each with its year,
 * and the format. The constructor builds the month lists, year fields, format list, buttons and
 * progress bar, and lays them out in a grid above the buttons. Period assembles an ExportPeriod
 * from the current month indexes and year values. Format maps the format list's choice.
 */
#include "export/gui/exp_stats.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "export/stats_report.h"

namespace kestrova {

// CustomizeWindowHint with only the title and close hints leaves a title bar with a close button
// and no other window buttons.
TExpStats::TExpStats(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ExpStats"));
    setModal(true);
    // The font is set on the dialog, so the child widgets take it too.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    setFont(font);
    setWindowTitle(QCoreApplication::translate("Export", "Экспортировать статистику"));

    auto* text =
        new QLabel(QCoreApplication::translate(
                       "Export", "Выберите период за который будет экспортирована статистика."),
                   this);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    text->setMinimumWidth(340);

    startMounce_ = MonthList("StartMounce");
    yearStart_ = YearField("YearStart");
    endMounce_ = MonthList("EndMounce");
    yearEnd_ = YearField("YearEnd");
    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("format"));
    // Format depends on this order: index 0 is HTML and index 1 is CSV.
    format_->addItems({QStringLiteral("HTML"), QStringLiteral("CSV")});

    export_ = new QPushButton(QCoreApplication::translate("Export", "Экспортировать"), this);
    export_->setObjectName(QStringLiteral("export"));
    // As the default button, Export is pressed by Enter anywhere in the dialog.
    export_->setDefault(true);
    close_ = new QPushButton(QCoreApplication::translate("Export", "Закрыть"), this);
    close_->setObjectName(QStringLiteral("close"));
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    // The range 0–100 matches the percentages that GaugeAfterMonth gives.
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setFormat(QStringLiteral("%p%"));
    progressBar1_->setTextVisible(true);

    auto* period = new QGridLayout;
    period->addWidget(
        new QLabel(QCoreApplication::translate("Export", "C", "from: the first month of the range"),
                   this),
        0, 0);
    period->addWidget(startMounce_, 0, 1);
    period->addWidget(yearStart_, 0, 2);
    period->addWidget(new QLabel(QCoreApplication::translate("Export", "До"), this), 1, 0);
    period->addWidget(endMounce_, 1, 1);
    period->addWidget(yearEnd_, 1, 2);
    period->addWidget(new QLabel(QCoreApplication::translate("Export", "Формат:"), this), 2, 0);
    period->addWidget(format_, 2, 1);
    // Column 1 takes the spare width, so the month lists and the format list widen while the
    // labels and year fields keep their size.
    period->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(export_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(period);
    layout->addWidget(progressBar1_);
    layout->addLayout(buttons);
    // A small window of fixed size; QDialog centres it on its parent when shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QComboBox* TExpStats::MonthList(const char* name) {
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    // The twelve names are added in order, so an item's index equals month − 1, the 0-based month
    // that ExportPeriod expects.
    for (int month = 1; month <= 12; ++month) {
        list->addItem(QString::fromStdString(MonthName(month)));
    }
    list->setCurrentIndex(0);
    return list;
}

QSpinBox* TExpStats::YearField(const char* name) {
    auto* field = new QSpinBox(this);
    field->setObjectName(QString::fromLatin1(name));
    // Each year field starts at kFirstYear.
    field->setRange(kFirstYear, kLastYear);
    field->setSingleStep(1);
    field->setValue(kFirstYear);
    return field;
}

ExportPeriod TExpStats::Period() const {
    // The order in the braces follows ExportPeriod's fields: startYear, startMonth, endYear,
    // endMonth.
    return {yearStart_->value(), startMounce_->currentIndex(), yearEnd_->value(),
            endMounce_->currentIndex()};
}

ExportFormat TExpStats::Format() const {
    // Only index 1 gives CSV. Index 0, and -1 when nothing is chosen, give HTML.
    return format_->currentIndex() == 1 ? ExportFormat::Csv : ExportFormat::Html;
}

}  // namespace kestrova
