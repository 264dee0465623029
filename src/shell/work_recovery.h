#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "file/recovery_scheduler.h"
#include "file/recovery_store.h"

namespace kwe {

class Dialogs;
class Document;
class FileCommands;
class Form11;

// The recovery copy of the set in the editor: written a pause after edits
// that are not saved, removed once the set is saved, made new, replaced by
// Open, or the editor ends through the exit question; and, at start-up, the
// copies of editors that did not end normally, offered to be taken back.
// A failed write is noted in the main window's status label, never in a
// message.
class WorkRecovery : public QObject
{
    Q_OBJECT
public:
    WorkRecovery(Document &document, FileCommands &fileCommands, Form11 &main, Dialogs &dialogs, const QString &folder,
                 RecoveryTiming timing);

    RecoveryStore &store() { return store_; }
    RecoveryScheduler &scheduler() { return scheduler_; }

    // The editor ends through the exit question: the copy goes.
    void noteEnding();
    // Asks about the copies of editors that are gone, if any: one question
    // for all, newest first. 復元 shows the newest as an untitled set and
    // leaves the others for the next start; 破棄 removes them all. Copies
    // that cannot be read are named in a message and removed.
    void offerOrphans();

private:
    void documentEdited();
    void setSaved();
    void setReplaced();
    RecoverySnapshot snapshot() const;
    void reportUnreadable(const QList<RecoveryOrphan> &orphans);
    void restore(const RecoveryOrphan &orphan);

    Document &document_;
    FileCommands &fileCommands_;
    Form11 &main_;
    Dialogs &dialogs_;
    // The store first: the scheduler hands it its writes, and goes first.
    RecoveryStore store_;
    RecoveryScheduler scheduler_;
    // A restored set holds unsaved work even before its first edit, and it
    // keeps the file it was a copy of for its next copy, until it is saved
    // or replaced.
    bool restoredUnsaved_ = false;
    QString restoredFrom_;
};

} // namespace kwe
