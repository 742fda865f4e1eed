#include "windows/gui/viewer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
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
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "base/text_codec.h"
#include "gui/dialogs.h"

namespace kestrova {

namespace {

constexpr int kLinesPerParagraph = 64;
// A paragraph is laid out whole when it comes into sight, in time that grows faster than its
// length: one is ended at the first line end past kParagraphChars characters, and a line
// longer than kPieceChars is shown in pieces of that length, each a paragraph of its own.
constexpr qsizetype kParagraphChars = 2048;
constexpr qsizetype kPieceChars = 2048;
// At most this much of the end of a larger file is shown: years of log fit, and memory and
// the time to build the text stay bounded whatever the file's size.
constexpr qint64 kShownBytes = 24 << 20;

std::atomic<int> readersRunning{0};

// What the reader thread hands back: the document, or the message that takes its place.
struct ReadResult {
    QTextDocument* document = nullptr;
    QString error;
};

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads `length` bytes at `offset` of `file` into `bytes`; the system's error number when a
// read fails, 0 otherwise (a file cut meanwhile gives fewer bytes).
int ReadAt(int file, qint64 offset, qint64 length, std::string& bytes) {
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(file, bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return 0;
}

// `decoded` as the text area gets it, after `notice`: line ends dropped after the last line,
// CR LF made one, lines kept in paragraphs apart by line separators (a paragraph of its own for
// each line costs the text area seconds on a large log, and the text area reads and gives back
// line separators as plain line ends), paragraphs and long lines cut as above.
QString DisplayText(const QString& notice, const QString& decoded) {
    const QChar* in = decoded.constData();
    const qsizetype size = decoded.size();
    QString lines;
    lines.reserve(notice.size() + size + size / kPieceChars + 1);
    lines += notice;
    int linesInParagraph = 0;
    qsizetype paragraphChars = 0, lineChars = 0;
    for (qsizetype i = 0; i < size; ++i) {
        QChar c = in[i];
        if (c == QLatin1Char('\r') && i + 1 < size && in[i + 1] == QLatin1Char('\n')) continue;
        if (c == QLatin1Char('\n')) {
            if (i + 1 == size) break;  // no empty line after the last
            lineChars = 0;
            if (++linesInParagraph < kLinesPerParagraph && paragraphChars < kParagraphChars) {
                c = QChar::LineSeparator;
            } else {
                linesInParagraph = 0;
                paragraphChars = 0;
                lines += c;
                continue;
            }
        } else if (lineChars >= kPieceChars && !c.isLowSurrogate()) {
            lines += QLatin1Char('\n');
            linesInParagraph = 0;
            paragraphChars = 0;
            lineChars = 0;
        }
        lines += c;
        ++paragraphChars;
        ++lineChars;
    }
    return lines;
}

// The open file `file` (a regular file of `size` bytes) read, decoded (Windows-1251 or UTF-8)
// and made into the text area's document; closes the file. Of a file over kShownBytes only the
// last whole lines are shown, after a line that says so.
ReadResult ReadLog(int file, qint64 size) {
    ReadResult result;
    try {
        std::string bytes;
        QString notice;
        int error = 0;
        if (size > kShownBytes) {
            std::string head;
            error = ReadAt(file, 0, 3, head);
            if (error == 0) error = ReadAt(file, size - kShownBytes - 1, kShownBytes + 1, bytes);
            // The first kept line is the first that begins in what was read; the end of one
            // line longer than all of it, when none does.
            const std::size_t lineEnd = bytes.find('\n');
            bytes.erase(
                0, lineEnd == std::string::npos || lineEnd + 1 == bytes.size() ? 1 : lineEnd + 1);
            // The mark at the head tells how the whole file is written.
            if (head == kUtf8ByteOrderMark) bytes.insert(0, kUtf8ByteOrderMark);
            notice = QCoreApplication::translate("LogViewer",
                                                 "Файл больше %1 МБ (%2 МБ): показан его конец.\n")
                         .arg(kShownBytes >> 20)
                         .arg(size >> 20);
        } else {
            error = ReadAt(file, 0, size, bytes);
        }
        ::close(file);
        file = -1;
        if (error != 0) {
            result.error = QCoreApplication::translate("LogViewer", "Не удалось прочитать файл: %1")
                               .arg(SystemReason(error));
            return result;
        }
        std::string text = DecodeTextFile(bytes);
        std::string().swap(bytes);
        QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        std::string().swap(text);
        QString shown = DisplayText(notice, decoded);
        QString().swap(decoded);
        auto* document = new QTextDocument;
        result.document = document;
        document->setUndoRedoEnabled(false);
        document->setPlainText(shown);
    } catch (const std::bad_alloc&) {
        if (file >= 0) ::close(file);
        delete result.document;
        result = {};
        result.error =
            QCoreApplication::translate("LogViewer", "Недостаточно памяти, чтобы показать файл.");
    }
    return result;
}

// The longest start of `line` that fits `width` at `metrics`, at least one character.
qsizetype FittingLength(const QString& line, const QFontMetrics& metrics, int width) {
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
    setWindowTitle(QCoreApplication::translate("LogViewer", "Просмотр статистики"));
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
    resize(kClientWidth,
           kClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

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
    QMenu* file = menuBar()->addMenu(QCoreApplication::translate("LogViewer", "Файл"));
    connect(add(file, "N5", QCoreApplication::translate("LogViewer", "Пе&чать..."), {}, {}),
            &QAction::triggered, this, &TViewer::N5Click);
    file->addSeparator();
    connect(add(file, "N7", QCoreApplication::translate("LogViewer", "Выход"), {}, {}),
            &QAction::triggered, this, &TViewer::N7Click);

    QMenu* edit = menuBar()->addMenu(QCoreApplication::translate("LogViewer", "Правка"));
    QAction* undo = add(edit, "EditUndo", QStringLiteral("&Undo"), QKeySequence::Undo,
                        QStringLiteral("Reverts the last action"));
    edit->addSeparator();
    QAction* cut =
        add(edit, "EditCut", QCoreApplication::translate("LogViewer", "Выре&зать"),
            QKeySequence::Cut, QStringLiteral("Cuts the selection and puts it on the Clipboard"));
    QAction* copy = add(edit, "EditCopy", QCoreApplication::translate("LogViewer", "&Копировать"),
                        QKeySequence::Copy,
                        QStringLiteral("Copies the selection and puts it on the Clipboard"));
    QAction* paste = add(edit, "EditPaste", QCoreApplication::translate("LogViewer", "&Вставить"),
                         QKeySequence::Paste, QStringLiteral("Inserts Clipboard contents"));
    QAction* remove = add(edit, "EditDelete", QCoreApplication::translate("LogViewer", "&Удалить"),
                          QKeySequence(Qt::Key_Delete), QStringLiteral("Erases the selection"));
    edit->addSeparator();
    QAction* all =
        add(edit, "EditSelectAll", QCoreApplication::translate("LogViewer", "Выделить &Всё"),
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
    connect(memo1_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    for (QAction* action : {cut, copy, remove})
        connect(memo1_, &QPlainTextEdit::copyAvailable, action, &QAction::setEnabled);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TViewer::UpdatePaste);
    UpdatePaste();
}

void TViewer::UpdatePaste() {
    if (QAction* paste = Action("EditPaste"))
        paste->setEnabled(!memo1_->isReadOnly() && memo1_->canPaste());
}

TViewer* TViewer::Open(const QString& path, Dialogs& dialogs, QWidget* messageParent) {
    // Without waiting for a writer (a FIFO named as the log would hold the window for good):
    // a regular file only.
    const int file =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat status {};
    if (file < 0 || ::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (file >= 0) ::close(file);
        dialogs.Error(messageParent,
                      QCoreApplication::translate("LogViewer",
                                                  "Произошла ошибка открытия файла! Возможно, файл "
                                                  "используется. Повторите попытку."));
        return nullptr;
    }
    auto* viewer = new TViewer(dialogs);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QCoreApplication::translate("LogViewer", kCaption));
    viewer->memo1_->clear();
    viewer->StartReading(file, status.st_size);
    viewer->show();
    return viewer;
}

void TViewer::StartReading(int file, qint64 size) {
    // Read, decoded and made into a document on a thread of its own: twenty megabytes of log
    // take seconds to build into lines, and the window thread runs the metering tick. The
    // document comes back through the application object, which outlives a viewer closed
    // meanwhile.
    loading_ = true;
    memo1_->setReadOnly(true);
    UpdatePaste();
    QPointer<TViewer> self(this);
    QThread* const mainThread = thread();
    ++readersRunning;
    QThread* reader = QThread::create([file, size, self, mainThread] {
        const ReadResult read = ReadLog(file, size);
        if (read.document != nullptr) read.document->moveToThread(mainThread);
        QMetaObject::invokeMethod(
            qApp,
            [self, read] {
                if (self)
                    self->ShowRead(read.document, read.error);
                else
                    delete read.document;
            },
            Qt::QueuedConnection);
        --readersRunning;
    });
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
}

int TViewer::ReadersRunning() {
    return readersRunning;
}

void TViewer::ShowRead(QTextDocument* document, const QString& error) {
    loading_ = false;
    if (document == nullptr) {
        // Nothing to show: the viewer goes, after the reason.
        hide();
        dialogs_.Error(nullptr, error);
        close();
        emit loaded();
        return;
    }
    // Lines are laid out as they come into sight, never all at once.
    document->setParent(memo1_);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(memo1_->font());
    memo1_->setDocument(document);  // the empty one it had goes
    // What was read is not an edit the user can undo.
    document->setUndoRedoEnabled(true);
    memo1_->setReadOnly(false);
    UpdatePaste();
    emit loaded();
}

bool TViewer::PrintTo(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int width = page.width();
    int y = metrics.ascent();
    const auto printLine = [&](const QString& line) {
        if (y + metrics.descent() > page.height()) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    };
    for (QString rest : memo1_->toPlainText().split(QLatin1Char('\n'))) {
        do {
            const qsizetype fits = rest.isEmpty() ? 0 : FittingLength(rest, metrics, width);
            printLine(rest.left(fits));
            rest.remove(0, fits);
        } while (!rest.isEmpty());
    }
    return painter.end();
}

void TViewer::N5Click() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QCoreApplication::translate("LogViewer", "Печать"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintTo(printer))
        dialogs_.Error(this, QCoreApplication::translate(
                                 "LogViewer",
                                 "Произошла ошибка при печати файла! Проверьте "
                                 "правильность подключения принтера и его настройки."));
}

void TViewer::N7Click() {
    memo1_->clear();
    close();
}

}  // namespace kestrova
