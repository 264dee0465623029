#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "file/recovery_copy.h"

class QLockFile;

namespace kwe {

// A recovery copy that an editor left behind when it did not end normally.
struct RecoveryOrphan {
    QString copyFile;  // the recovery file
    QString setPath;   // the set's file when the copy was taken; empty while it was untitled
    QDateTime takenAt; // UTC; invalid when the file cannot be read
    QString failure;   // why the copy cannot be restored, in Japanese; empty when it can
};

// The recovery copies of the editors of this user, in a folder of the
// user's data (never beside the user's sets). Each editor writes one copy,
// under a random name of its own, and holds a lock file of the same name
// while it runs (QLockFile: a lock whose process is gone is stale, so a
// killed editor's copy is told from a running one's). A copy whose lock is
// stale is an orphan, offered at start-up.
//
// Writing never waits for the disk: write() and remove() hand their request
// to a thread of the store's own, which keeps only the latest one that has
// not begun, so a slow disk delays the copy and never an edit. A failure is
// told by writeFailed, never shown.
class RecoveryStore : public QObject
{
    Q_OBJECT
public:
    // The folder for recovery copies in the user's data:
    // QStandardPaths::AppDataLocation followed by "/recovery".
    static QString defaultFolder();

    // Nothing is made on disk until the first write. `folder` must be a name
    // Qt's file classes can open.
    explicit RecoveryStore(const QString &folder = defaultFolder(), QObject *parent = nullptr);
    // Finishes every request made, then lets go of the lock and of the claims
    // on orphans: a copy not removed stays, to be offered at the next start.
    ~RecoveryStore() override;

    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    const QString &folder() const { return folder_; }
    // This editor's recovery file.
    QString copyFile() const;

    // Writes the set's bytes, the set's file (empty while untitled) and the
    // time now as this editor's copy, atomically, replacing the previous copy.
    // Returns at once.
    void write(QByteArray setBytes, const QString &setPath);
    // Removes this editor's copy, after any write asked for before. Returns
    // at once.
    void remove();
    // A copy was due but the set could not be made into bytes: told as a
    // failed write is. The previous copy, if any, stays.
    void noteUnwritable(const QString &reason);
    // Waits until every write and removal asked for is done and its outcome
    // told.
    void waitForIdle();

    // The copies whose editor is gone, newest first. Each is claimed, by
    // taking its lock, until it is discarded or restored or this store ends,
    // so that no second editor starting at the same time offers it too. Lock
    // files of gone editors that left no copy are removed.
    QList<RecoveryOrphan> orphans();
    // Removes a claimed orphan's copy; whether it is gone.
    bool discard(const RecoveryOrphan &orphan);
    // Reads a claimed orphan's set with the editor's reader. When it reads,
    // the copy becomes this editor's own, holding the same set, file and time,
    // so that the restored work stays safe until it is saved or replaced (and
    // the next write or remove() replaces or removes it). When it does not,
    // the copy stays as it is, still claimed.
    RecoveredSet restore(const RecoveryOrphan &orphan);

signals:
    // A write or removal failed, or a copy could not be made. Told once for
    // a run of failures; the next success makes the next failure told again.
    void writeFailed(const QString &reason);

private:
    struct Request {
        bool remove = false;
        RecoveryCopy copy; // when not a removal
    };

    QString fileOf(const QString &name, const char *suffix) const;
    void ask(Request request);
    void work();
    bool perform(const Request &request, QString *reason);
    bool holdOwnLock(QString *reason);
    void tell(bool ok, const QString &reason);

    const QString folder_;
    const QString name_; // this editor's name for its copy and lock
    std::unique_ptr<QLockFile> ownLock_;
    std::map<QString, std::unique_ptr<QLockFile>> claims_; // by the name of the orphan's copy and lock
    bool failing_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Request> pending_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread worker_;
};

} // namespace kwe
