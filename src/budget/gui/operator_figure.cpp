/*
 * A dialog that takes the period's use as the operator counts it, in megabytes. It shows the
 * program's current figure first. Save checks the entry and converts it to bytes before accepting.
 * When a correction is in force, a further button returns -1 instead, to count by the program's
 * own data again. Result is to be read after the dialog has been accepted.
 */
#include "budget/gui/operator_figure.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "budget/budget_limits.h"
#include "budget/gui/entry_ending.h"

namespace kestrova {

TOperatorFigure::TOperatorFigure(const QString& counted, bool corrected, QWidget* parent)
    : QDialog(parent), megabytes_(new QLineEdit(this)), problem_(new QLabel(this)) {
    setObjectName(QStringLiteral("OperatorFigure"));
    setWindowTitle(QCoreApplication::translate("Budget", "Трафик по данным оператора"));
    auto* layout = new QVBoxLayout(this);
    auto* now = new QLabel(
        (corrected ? QCoreApplication::translate(
                         "Budget", "С учётом данных оператора за период израсходовано: %1")
                   : QCoreApplication::translate("Budget", "За период израсходовано: %1"))
            .arg(counted),
        this);
    now->setTextFormat(Qt::PlainText);
    layout->addWidget(now);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(
        QCoreApplication::translate("Budget", "Израсходовано по данным оператора:"), this);
    // The label's buddy is the field, so a mnemonic on the label moves the focus to the field.
    label->setBuddy(megabytes_);
    megabytes_->setObjectName(QStringLiteral("OperatorMegabytes"));
    row->addWidget(label);
    row->addWidget(megabytes_, 1);
    row->addWidget(new QLabel(QCoreApplication::translate("Budget", "МБ"), this));
    layout->addLayout(row);
    auto* rule = new QLabel(
        QCoreApplication::translate("Budget",
                                    "Дальше трафик по тарифу считается от этого числа.\nСтатистика "
                                    "соединений не меняется."),
        this);
    layout->addWidget(rule);
    // "Записать" calls Save, which may keep the dialog open to show a problem.
    QDialogButtonBox* buttons = AddEntryEnding(*this, *layout, *problem_, [this] { Save(); });
    if (corrected) {
        QPushButton* own =
            buttons->addButton(QCoreApplication::translate("Budget", "Считать по своим данным"),
                               QDialogButtonBox::ResetRole);
        connect(own, &QPushButton::clicked, this, [this] {
            // -1 is the value below zero that stands for "the program's own count".
            result_ = -1;
            accept();
        });
    }
}

void TOperatorFigure::Save() {
    // Megabytes as the operator writes them: a decimal with "." or ",".
    const std::optional<double> megabytes = ParseBudgetMoney(megabytes_->text().toStdString());
    // A blank entry is refused, and so is anything above 1e12 MB. 1e12 × 1048576 is about 1.05e18
    // bytes, which fits in int64, whose limit is about 9.22e18.
    if (!megabytes || megabytes_->text().trimmed().isEmpty() || *megabytes > 1e12) {
        problem_->setText(QCoreApplication::translate(
            "Budget", "Введите число мегабайт, например 412 или 412,5 (без пробелов)."));
        problem_->show();
        megabytes_->setFocus();
        return;
    }
    // Rounded to the nearest byte. For example, 412,5 MB gives 412.5 × 1048576 = 432537600 bytes.
    result_ = static_cast<std::int64_t>(std::llround(*megabytes * 1024.0 * 1024.0));
    accept();
}

}  // namespace kestrova
