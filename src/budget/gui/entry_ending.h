#pragma once

#include <QDialogButtonBox>
#include <functional>

class QDialog;
class QLabel;
class QVBoxLayout;

namespace kestrova {

// The end of the budget's entry dialogs, added to `layout`: `problem` in red, hidden until a
// problem is shown in it, then the "Записать" and "Отмена" buttons; "Записать" runs `save`,
// "Отмена" closes the dialog. The box is given back for a dialog's own further button.
// Threads: window thread only.
QDialogButtonBox* AddEntryEnding(QDialog& dialog, QVBoxLayout& layout, QLabel& problem,
                                 std::function<void()> save);

}  // namespace kestrova
