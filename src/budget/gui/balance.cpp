/*
 * A dialog that either adds a top-up to the balance or sets the balance to the operator's figure.
 * With a prepaid balance it also offers to stop keeping the balance. The constructor picks the
 * choices from `prepaid`. Save checks the amount and stores an Entry before accepting. Result is
 * to be read once the dialog has been accepted.
 */
#include "budget/gui/balance.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "budget/budget_limits.h"
#include "budget/gui/entry_ending.h"

namespace kestrova {

TBalance::TBalance(const QString& current, bool prepaid, QWidget* parent)
    : QDialog(parent),
      topUp_(new QRadioButton(QCoreApplication::translate("Budget", "Пополнение счёта на сумму"),
                              this)),
      set_(new QRadioButton(
          QCoreApplication::translate("Budget", "Остаток на счёте по данным оператора"), this)),
      amount_(new QLineEdit(this)),
      problem_(new QLabel(this)) {
    setObjectName(QStringLiteral("Balance"));
    setWindowTitle(QCoreApplication::translate("Budget", "Остаток на счёте"));
    auto* layout = new QVBoxLayout(this);
    auto* now = new QLabel(
        prepaid ? QCoreApplication::translate("Budget", "Сейчас на счёте: %1").arg(current)
                : QCoreApplication::translate("Budget", "Остаток на счёте пока не задан."),
        this);
    now->setTextFormat(Qt::PlainText);
    layout->addWidget(now);
    layout->addWidget(topUp_);
    layout->addWidget(set_);
    (prepaid ? topUp_ : set_)->setChecked(true);
    topUp_->setEnabled(prepaid);
    auto* form = new QFormLayout;
    amount_->setObjectName(QStringLiteral("Amount"));
    form->addRow(QCoreApplication::translate("Budget", "Сумма:"), amount_);
    layout->addLayout(form);
    // "Записать" calls Save and does not close the dialog by itself. The dialog stays open until
    // Save accepts it.
    QDialogButtonBox* buttons = AddEntryEnding(*this, *layout, *problem_, [this] { Save(); });
    if (prepaid) {
        QPushButton* clear = buttons->addButton(
            QCoreApplication::translate("Budget", "Не вести остаток"), QDialogButtonBox::ResetRole);
        connect(clear, &QPushButton::clicked, this, [this] {
            // The amount is unused for Clear.
            result_ = Entry{Action::Clear, 0};
            accept();
        });
    }
}

void TBalance::Save() {
    const std::optional<double> amount = ParseBudgetMoney(amount_->text().toStdString());
    // An entry left blank is refused even if the parser accepts it. A top-up must be above zero:
    // "0" is refused for a top-up, but this check lets a set balance be zero.
    if (!amount || amount_->text().trimmed().isEmpty() || (topUp_->isChecked() && *amount <= 0)) {
        problem_->setText(QCoreApplication::translate(
            "Budget",
            "Введите сумму числом, например 150,00 (без пробелов и знака "
            "валюты)."));
        problem_->show();
        amount_->setFocus();
        return;
    }
    // The chosen radio button decides the action. For example, "150,00" with "set" checked gives
    // {Set, 150}.
    result_ = Entry{topUp_->isChecked() ? Action::TopUp : Action::Set, *amount};
    accept();
}

}  // namespace kestrova
