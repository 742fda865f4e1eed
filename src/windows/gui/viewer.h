#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QString>

class QAction;
class QPlainTextEdit;
class QPrinter;
class QTextDocument;

namespace kestrova {

class Dialogs;

// The log viewer: a text file (the connection log) in an editable, wrapping text area, with
// printing. Nothing edited here is written back to the file. Each open makes a new window of
// its own; a closed viewer is deleted.
class TViewer : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 565;
    static constexpr int kClientHeight = 347;
    static constexpr const char* kCaption =
        QT_TRANSLATE_NOOP("LogViewer", "Просмотр отчёта соединений");

    // A new viewer on the file `path`, shown at once and filled as the file is read (a large
    // log never holds the program up; of a very large one, its end). Null, after the message,
    // when the file cannot be opened or is no regular file; messages go through `dialogs`, which
    // must outlive the viewer, the open error's over `messageParent`.
    static TViewer* Open(const QString& path, Dialogs& dialogs, QWidget* messageParent = nullptr);

    explicit TViewer(Dialogs& dialogs, QWidget* parent = nullptr);

    QPlainTextEdit* memo1() const { return memo1_; }
    // The file is still being read.
    bool Loading() const { return loading_; }
    // Files of any viewer, closed ones too, still being read on their threads.
    static int ReadersRunning();
    QAction* Action(const char* name) const;

    // Writes every line of the text area, edits included, one printed line each (a line wider
    // than the page goes on below it); a new page when one is full. False when the printer
    // could not be opened.
    bool PrintTo(QPrinter& printer);

public slots:
    void N5Click();  // print, after the print dialog
    void N7Click();  // empties the text area and closes

signals:
    // The whole file is in the text area.
    void loaded();

private:
    void BuildMenus();
    // Reads the open regular file `file` of `size` bytes, and closes it.
    void StartReading(int file, qint64 size);
    // Puts the document read into the text area; without one, tells `error` and closes.
    void ShowRead(QTextDocument* document, const QString& error);
    void UpdatePaste();

    Dialogs& dialogs_;
    QPlainTextEdit* memo1_ = nullptr;
    bool loading_ = false;
};

}  // namespace kestrova
