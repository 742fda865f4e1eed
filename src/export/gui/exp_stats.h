#pragma once

#include <QDialog>
#include <QString>

#include "export/export_period.h"

class QComboBox;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace kestrova {

// The statistics export dialog: the range of months, the format, the export button and the
// gauge. It holds its choices, the save dialog's filter entry and the gauge from one export to
// the next; what an export does is the controller's.
class TExpStats : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFirstYear = 2007;
    static constexpr int kLastYear = 2120;

    explicit TExpStats(QWidget* parent = nullptr);

    ExportPeriod Period() const;
    ExportFormat Format() const;

    QComboBox* StartMounce() const { return startMounce_; }
    QSpinBox* YearStart() const { return yearStart_; }
    QComboBox* EndMounce() const { return endMounce_; }
    QSpinBox* YearEnd() const { return yearEnd_; }
    QComboBox* format() const { return format_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* closeButton() const { return close_; }
    QProgressBar* ProgressBar1() const { return progressBar1_; }

    // The save dialog's filter entry, kept between exports.
    QString selectedFilter;

private:
    QComboBox* MonthList(const char* name);
    QSpinBox* YearField(const char* name);

    QComboBox* startMounce_ = nullptr;
    QSpinBox* yearStart_ = nullptr;
    QComboBox* endMounce_ = nullptr;
    QSpinBox* yearEnd_ = nullptr;
    QComboBox* format_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* close_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
};

}  // namespace kestrova
