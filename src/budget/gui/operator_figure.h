#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;

namespace kestrova {

// The allowance's use as the operator counts it, in megabytes: from then on the period's use
// follows it. Or the program's own count again.
class TOperatorFigure : public QDialog {
    Q_OBJECT

public:
    // `counted` is the use as the program shows it now; `corrected`, whether an operator's
    // figure is in force in the period.
    TOperatorFigure(const QString& counted, bool corrected, QWidget* parent);

    // The bytes entered once the dialog was accepted; below zero for "the program's own count".
    std::optional<std::int64_t> Result() const { return result_; }

    QLineEdit* MegabytesEdit() const { return megabytes_; }
    QLabel* Problem() const { return problem_; }

private:
    void Save();

    QLineEdit* megabytes_;
    QLabel* problem_;
    std::optional<std::int64_t> result_;
};

}  // namespace kestrova
