/*
 * A log viewer window that opens a text file and shows it in an editable plain-text area, with
 * menus for printing, closing and the usual edit commands. Open checks that the file can be
 * opened, then creates a window that deletes itself on close. StartReading reads and decodes the
 * file on a worker thread into a QTextDocument and posts it back to the window thread. ShowRead
 * then installs that document and makes the area editable. Until then the area is read-only and
 * paste stays disabled. PrintTo breaks each line into pieces that fit the page width.
 */
#include "windows/log_viewer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextDocument>
#include <QThread>
#include <atomic>
#include <string>

#include "base/text_codec.h"
#include "gui/dialogs.h"

namespace kestrova {

namespace {

// Every 64th line end stays a real newline and the others become line separators. A 130-line file
// has 129 line ends; ends 64 and 128 stay newlines, which gives three paragraphs.
constexpr int kLinesPerParagraph = 64;

// Counts reader threads whose work has not finished. StartReading raises it before the thread
// starts, the thread lowers it after posting its result, and ReadersRunning reports it.
std::atomic<int> readersRunning{0};

// The file's text, Windows-1251 or UTF-8, with its lines kept in paragraphs of
// kLinesPerParagraph lines apart by line separators: a paragraph of its own for each line
// costs the text area seconds on a large log, and the text area reads and gives back line
// separators as plain line ends. One pass over the text, which may be tens of megabytes.
QString ReadLogText(const QString& path) {
    QFile file(path);
    // An unreadable file yields empty text, so the viewer still ends up showing an empty document.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray bytes = file.readAll();
    const std::string text = DecodeTextFile(std::string_view(bytes.constData(), bytes.size()));
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The output is never longer than the input, because only CR is ever dropped and nothing is
    // added. So one buffer of the decoded size is allocated, then cut to length.
    QString lines(decoded.size(), Qt::Uninitialized);
    const QChar* in = decoded.constData();
    const qsizetype size = decoded.size();
    QChar* out = lines.data();
    qsizetype length = 0;
    int line = 0;
    for (qsizetype i = 0; i < size; ++i) {
        QChar c = in[i];
        // A CR right before an LF is dropped, so CRLF counts as one line end; a lone CR is copied
        // unchanged.
        if (c == QLatin1Char('\r') && i + 1 < size && in[i + 1] == QLatin1Char('\n')) continue;
        if (c == QLatin1Char('\n')) {
            if (i + 1 == size) break;  // no empty line after the last
            if (++line % kLinesPerParagraph != 0) c = QChar::LineSeparator;
        }
        out[length++] = c;
    }
    lines.truncate(length);
    return lines;
}

// The longest start of `line` that fits `width` at `metrics`, at least one character.
qsizetype FittingLength(const QString& line, const QFontMetrics& metrics, int width) {
    // Binary search for the longest prefix whose advance is at most `width`. Because `mid` rounds
    // up, `low = mid` always makes progress: low 1 and high 2 give mid 2. The caller must pass a
    // non-empty line, since `low` starts at 1.
    qsizetype low = 1, high = line.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(line.left(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

}  // namespace

TViewer::TViewer(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("Viewer"));
    setWindowTitle(QStringLiteral("Просмотр статистики"));
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("memo1"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    memo1_->setFont(font);
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(memo1_);
    statusBar()->setSizeGripEnabled(true);
    BuildMenus();
    // Sizes the window so the text area itself gets kClientWidth by kClientHeight once the menu
    // bar and status bar heights are added.
    resize(kClientWidth,
           kClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

// Looks actions up by the object name that BuildMenus gives them; returns null if no action has
// that name.
QAction* TViewer::Action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void TViewer::BuildMenus() {
    const auto add = [this](QMenu* menu, const char* name, const QString& text,
                            const QKeySequence& key, const QString& tip) {
        auto* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setStatusTip(tip);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    connect(add(file, "N5", QStringLiteral("Пе&чать..."), {}, {}), &QAction::triggered, this,
            &TViewer::N5Click);
    file->addSeparator();
    connect(add(file, "N7", QStringLiteral("Выход"), {}, {}), &QAction::triggered, this,
            &TViewer::N7Click);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Правка"));
    QAction* undo = add(edit, "EditUndo", QStringLiteral("&Undo"), QKeySequence::Undo,
                        QStringLiteral("Reverts the last action"));
    edit->addSeparator();
    QAction* cut = add(edit, "EditCut", QStringLiteral("Выре&зать"), QKeySequence::Cut,
                       QStringLiteral("Cuts the selection and puts it on the Clipboard"));
    QAction* copy = add(edit, "EditCopy", QStringLiteral("&Копировать"), QKeySequence::Copy,
                        QStringLiteral("Copies the selection and puts it on the Clipboard"));
    QAction* paste = add(edit, "EditPaste", QStringLiteral("&Вставить"), QKeySequence::Paste,
                         QStringLiteral("Inserts Clipboard contents"));
    QAction* remove = add(edit, "EditDelete", QStringLiteral("&Удалить"),
                          QKeySequence(Qt::Key_Delete), QStringLiteral("Erases the selection"));
    edit->addSeparator();
    QAction* all = add(edit, "EditSelectAll", QStringLiteral("Выделить &Всё"),
                       QKeySequence::SelectAll, QStringLiteral("Selects the entire document"));

    connect(undo, &QAction::triggered, memo1_, &QPlainTextEdit::undo);
    connect(cut, &QAction::triggered, memo1_, &QPlainTextEdit::cut);
    connect(copy, &QAction::triggered, memo1_, &QPlainTextEdit::copy);
    connect(paste, &QAction::triggered, memo1_, &QPlainTextEdit::paste);
    connect(remove, &QAction::triggered, memo1_,
            [this] { memo1_->textCursor().removeSelectedText(); });
    connect(all, &QAction::triggered, memo1_, &QPlainTextEdit::selectAll);

    // Each is enabled only when it can act.
    for (QAction* action : {undo, cut, copy, remove}) action->setEnabled(false);
    // The text area's signals keep undo, cut, copy and delete enabled only while they have
    // something to act on.
    connect(memo1_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    for (QAction* action : {cut, copy, remove})
        connect(memo1_, &QPlainTextEdit::copyAvailable, action, &QAction::setEnabled);
    // Paste depends on the clipboard, so its state is worked out again each time the clipboard
    // changes.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TViewer::UpdatePaste);
    UpdatePaste();
}

void TViewer::UpdatePaste() {
    // Paste is enabled only while the area is editable, which is false during loading, and while
    // the area reports it can paste.
    if (QAction* paste = Action("EditPaste"))
        paste->setEnabled(!memo1_->isReadOnly() && memo1_->canPaste());
}

TViewer* TViewer::Open(const QString& path, Dialogs& dialogs, QWidget* messageParent) {
    QFile probe(path);
    // The file is opened here only to report failure in a dialog before any window exists; the
    // actual read happens later on the reader thread.
    if (!probe.open(QIODevice::ReadOnly)) {
        dialogs.Error(messageParent,
                      QStringLiteral("Произошла ошибка открытия файла! Возможно, файл "
                                     "используется. Повторите попытку."));
        return nullptr;
    }
    probe.close();
    auto* viewer = new TViewer(dialogs);
    // With this attribute, closing the window deletes it, and the QPointer taken in StartReading
    // then becomes null.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QString::fromUtf8(kCaption));
    viewer->memo1_->clear();
    viewer->StartReading(path);
    viewer->show();
    return viewer;
}

void TViewer::StartReading(const QString& path) {
    // Read, decoded and made into a document on a thread of its own: twenty megabytes of log
    // take seconds to build into lines, and the window thread runs the metering tick. The
    // document comes back through the application object, which outlives a viewer closed
    // meanwhile.
    loading_ = true;
    memo1_->setReadOnly(true);
    UpdatePaste();
    // The QPointer lets the posted result see whether the viewer was deleted while the file was
    // being read.
    QPointer<TViewer> self(this);
    QThread* const mainThread = thread();
    ++readersRunning;
    QThread* reader = QThread::create([path, self, mainThread] {
        auto* document = new QTextDocument;
        document->setUndoRedoEnabled(false);
        document->setPlainText(ReadLogText(path));
        // The document was created on the reader thread. It must move to the window thread before
        // that thread parents it to the text area and uses it.
        document->moveToThread(mainThread);
        // The result is posted to the application object rather than the viewer, so it still runs
        // after the viewer is gone and then deletes the document.
        QMetaObject::invokeMethod(
            qApp,
            [self, document] {
                if (self)
                    self->ShowRead(document);
                else
                    delete document;
            },
            Qt::QueuedConnection);
        // This is decremented only after the result is posted, so a count of zero means every
        // result is already queued.
        --readersRunning;
    });
    // The QThread object frees itself once its work is done.
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
}

int TViewer::ReadersRunning() {
    return readersRunning;
}

void TViewer::ShowRead(QTextDocument* document) {
    // Lines are laid out as they come into sight, never all at once.
    document->setParent(memo1_);
    // QPlainTextEdit works with a document only through a QPlainTextDocumentLayout.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(memo1_->font());
    memo1_->setDocument(document);  // the empty one it had goes
    // What was read is not an edit the user can undo.
    document->setUndoRedoEnabled(true);
    memo1_->setReadOnly(false);
    loading_ = false;
    UpdatePaste();
    // Emitted only once the document is in place and the area is editable.
    emit loaded();
}

bool TViewer::PrintTo(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // The printable rectangle is taken in device pixels at the printer's resolution, the same
    // units the painter draws in.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int width = page.width();
    // `y` is the baseline of the next line; starting it at the ascent keeps the first line's top
    // on the page.
    int y = metrics.ascent();
    const auto printLine = [&](const QString& line) {
        // A new page starts when this line's descent would pass the bottom of the printable area.
        if (y + metrics.descent() > page.height()) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    };
    // Splitting on newline gives back the file's original lines. An empty line still prints as one
    // blank line, because the do-while loop runs once with a length of zero.
    for (QString rest : memo1_->toPlainText().split(QLatin1Char('\n'))) {
        do {
            // If "abcdef" fits only four characters, "abcd" prints first and then "ef" on the next
            // line.
            const qsizetype fits = rest.isEmpty() ? 0 : FittingLength(rest, metrics, width);
            printLine(rest.left(fits));
            rest.remove(0, fits);
        } while (!rest.isEmpty());
    }
    // A failed end counts as a failed print, and N5Click reports it in an error dialog.
    return painter.end();
}

void TViewer::N5Click() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    // If the user cancels the print dialog, nothing is printed and no message is shown.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintTo(printer))
        dialogs_.Error(this, QStringLiteral("Произошла ошибка при печати файла! Проверьте "
                                            "правильность подключения принтера и его настройки."));
}

void TViewer::N7Click() {
    // For a viewer made by Open, close deletes the window, since it carries WA_DeleteOnClose.
    memo1_->clear();
    close();
}

}  // namespace kestrova
