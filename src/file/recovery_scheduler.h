#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kwe {

class RecoveryStore;

// The set as a recovery copy takes it, made when the copy is due.
struct RecoverySnapshot {
    QByteArray setBytes; // what the question file writer makes of the set
    QString setPath;     // the set's file; empty while untitled
    QString failure;     // why the set could not be made into bytes; empty when it was
};

// How soon a copy follows the edits.
struct RecoveryTiming {
    std::chrono::milliseconds quiet{5000};    // after the last edit
    std::chrono::milliseconds longest{30000}; // after the first edit the copy does not hold yet
};

// When the recovery copy is written: within `quiet` after the last edit, and
// while edits go on without a pause that long, at the latest `longest` after
// the first edit that no copy holds yet. Saving, replacing the set and the
// normal end remove the copy.
class RecoveryScheduler : public QObject
{
    Q_OBJECT
public:
    using TakeSnapshot = std::function<RecoverySnapshot()>;
    using Clock = std::function<std::chrono::milliseconds()>; // any steady time

    // `clock` defaults to the steady clock; tests give their own. The store
    // must outlive the scheduler.
    RecoveryScheduler(RecoveryStore &store, TakeSnapshot takeSnapshot, RecoveryTiming timing = {}, Clock clock = {},
                      QObject *parent = nullptr);

    // The set changed: an edit, an undo or a redo.
    void noteEdited();
    // Save or Save As wrote the set: its file holds it.
    void noteSaved();
    // New or Open replaced the set in memory. Not for a set restored from a
    // recovery copy: that copy is already the editor's own and stays.
    void noteReplaced();
    // The editor ends through the exit question.
    void noteEnding();

    // Writes the copy now when edits wait for one; the timer calls it.
    void writeNow();
    // How long until the copy is due; none while no edit waits for one.
    std::optional<std::chrono::milliseconds> dueIn() const;

private:
    void forgetEdits();

    RecoveryStore &store_;
    TakeSnapshot takeSnapshot_;
    RecoveryTiming timing_;
    Clock clock_;
    QTimer timer_;
    std::optional<std::chrono::milliseconds> firstEdit_; // the first edit no copy holds
    std::chrono::milliseconds due_{0};
};

} // namespace kwe
