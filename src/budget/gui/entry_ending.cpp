/*
 * Builds the end shared by the budget's entry dialogs. "Записать" runs `save` instead of accepting
 * the dialog, so the dialog stays open until `save` calls accept itself. This lets `save` show a
 * problem and keep the user's entry in place.
 */
#include "budget/gui/entry_ending.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrova {

QDialogButtonBox* AddEntryEnding(QDialog& dialog, QVBoxLayout& layout, QLabel& problem,
                                 std::function<void()> save) {
    problem.setTextFormat(Qt::PlainText);
    problem.setStyleSheet(QStringLiteral("color: #b00000"));
    problem.hide();
    layout.addWidget(&problem);

    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QCoreApplication::translate("Budget", "Записать"),
                       QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("Budget", "Отмена"),
                       QDialogButtonBox::RejectRole);
    // With the dialog as context, the connection ends when the dialog is destroyed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, std::move(save));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    return buttons;
}

}  // namespace kestrova
