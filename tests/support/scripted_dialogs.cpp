/*
 * Each call records the request first (kind, caption and text of a message, or the title and
 * filters of a file dialog), then takes the next queued answer or file name. If that queue is
 * empty, a default is used instead. ClearRecords empties only the records and keeps queued answers
 * and files.
 */
#include "support/scripted_dialogs.h"

namespace kestrova {

void ScriptedDialogs::ClearRecords() {
    messages_.clear();
    fileRequests_.clear();
}

Answer ScriptedDialogs::Show(QWidget* /*parent*/, MessageKind kind, const QString& text) {
    messages_.push_back({kind, CaptionOf(kind), text});
    if (!answers_.empty()) {
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // With no queued answer, Question gives No and OkCancel gives Cancel. Error and Information
    // fall through to Ok.
    switch (kind) {
        case MessageKind::Question:
            return Answer::No;
        case MessageKind::OkCancel:
            return Answer::Cancel;
        case MessageKind::Error:
        case MessageKind::Information:
            break;
    }
    return Answer::Ok;
}

QString ScriptedDialogs::OpenFile(QWidget* /*parent*/, const QString& title,
                                  const QString& filter) {
    fileRequests_.push_back({false, title, filter, {}});
    return NextFile();
}

QString ScriptedDialogs::SaveFile(QWidget* /*parent*/, const QString& title,
                                  const QString& filter) {
    fileRequests_.push_back({true, title, filter, {}});
    return NextFile();
}

QString ScriptedDialogs::SaveFileFiltered(QWidget* /*parent*/, const QString& title,
                                          const QString& filter, QString& selectedFilter) {
    // The selected filter is recorded as it was on entry and never written back, so the caller's
    // choice comes back unchanged.
    fileRequests_.push_back({true, title, filter, selectedFilter});
    return NextFile();
}

// An empty QString is what callers see as a cancelled dialog.
QString ScriptedDialogs::NextFile() {
    if (files_.empty()) return QString();
    QString path = files_.front();
    files_.pop_front();
    return path;
}

}  // namespace kestrova
