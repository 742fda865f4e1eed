#include "budget/gui/balance.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "budget/budget_limits.h"

namespace kestrova {

TBalance::TBalance(const QString& current, bool prepaid, QWidget* parent)
    : QDialog(parent),
      topUp_(new QRadioButton(QString::fromUtf8("Пополнение счёта на сумму"), this)),
      set_(new QRadioButton(QString::fromUtf8("Остаток на счёте по данным оператора"), this)),
      amount_(new QLineEdit(this)),
      problem_(new QLabel(this)) {
    setObjectName(QStringLiteral("Balance"));
    setWindowTitle(QString::fromUtf8("Остаток на счёте"));
    auto* layout = new QVBoxLayout(this);
    auto* now = new QLabel(prepaid ? QString::fromUtf8("Сейчас на счёте: ") + current
                                   : QString::fromUtf8("Остаток на счёте пока не задан."),
                           this);
    now->setTextFormat(Qt::PlainText);
    layout->addWidget(now);
    layout->addWidget(topUp_);
    layout->addWidget(set_);
    (prepaid ? topUp_ : set_)->setChecked(true);
    topUp_->setEnabled(prepaid);
    auto* form = new QFormLayout;
    amount_->setObjectName(QStringLiteral("Amount"));
    form->addRow(QString::fromUtf8("Сумма:"), amount_);
    layout->addLayout(form);
    problem_->setTextFormat(Qt::PlainText);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->hide();
    layout->addWidget(problem_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("Записать"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("Отмена"), QDialogButtonBox::RejectRole);
    if (prepaid) {
        QPushButton* clear =
            buttons->addButton(QString::fromUtf8("Не вести остаток"), QDialogButtonBox::ResetRole);
        connect(clear, &QPushButton::clicked, this, [this] {
            result_ = Entry{Action::Clear, 0};
            accept();
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &TBalance::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TBalance::Save() {
    const std::optional<double> amount = ParseBudgetMoney(amount_->text().toStdString());
    if (!amount || amount_->text().trimmed().isEmpty() || (topUp_->isChecked() && *amount <= 0)) {
        problem_->setText(
            QString::fromUtf8("Введите сумму числом, например 150,00 (без пробелов и знака "
                              "валюты)."));
        problem_->show();
        amount_->setFocus();
        return;
    }
    result_ = Entry{topUp_->isChecked() ? Action::TopUp : Action::Set, *amount};
    accept();
}

}  // namespace kestrova
