#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace kestrova {

// The prepaid balance: a top-up, or the balance as the operator tells it, or no balance kept.
class TBalance : public QDialog {
    Q_OBJECT

public:
    enum class Action { TopUp, Set, Clear };
    struct Entry {
        Action action = Action::Set;
        double amount = 0;
    };

    // `current` is what the balance shows now (empty when none is kept).
    TBalance(const QString& current, bool prepaid, QWidget* parent);

    // What the user entered, once the dialog was accepted.
    std::optional<Entry> Result() const { return result_; }

    QLineEdit* AmountEdit() const { return amount_; }
    QRadioButton* TopUpButton() const { return topUp_; }
    QRadioButton* SetButton() const { return set_; }
    QLabel* Problem() const { return problem_; }

private:
    void Save();

    QRadioButton* topUp_;
    QRadioButton* set_;
    QLineEdit* amount_;
    QLabel* problem_;
    std::optional<Entry> result_;
};

}  // namespace kestrova
