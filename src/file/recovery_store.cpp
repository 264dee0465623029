#include "file/recovery_store.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <new>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "file/safe_save.h"
#include "file/system_error_text.h"
#include "platform/file_names.h"

namespace kwe {

namespace {

constexpr char kCopySuffix[] = ".recovery";
constexpr char kLockSuffix[] = ".lock";
constexpr qsizetype kNameLength = 16; // hexadecimal digits of a random 64-bit number

// A name the store gave: 16 hexadecimal digits and one of its suffixes. Every
// other file in the folder is left alone.
bool isStoreName(const QByteArray &file, const char *suffix, QByteArray *name)
{
    if (!file.endsWith(suffix) || file.size() != kNameLength + qsizetype(qstrlen(suffix)))
        return false;
    for (qsizetype i = 0; i < kNameLength; ++i) {
        const char c = file[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    *name = file.left(kNameLength);
    return true;
}

// Makes the folder and the folders above it that are missing, private to the
// user; 0 or an error number.
int makeFolders(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    struct stat status;
    if (::stat(path.constData(), &status) == 0)
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0)
        if (const int error = makeFolders(path.left(slash)))
            return error;
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// A lock that a gone editor's lock does not keep out: QLockFile finds a lock
// stale when its process no longer runs. No age makes a lock stale, since a
// running editor holds its lock for hours.
std::unique_ptr<QLockFile> lockFile(const QString &file)
{
    auto lock = std::make_unique<QLockFile>(file);
    lock->setStaleLockTime(0);
    return lock;
}

bool newerFirst(const RecoveryOrphan &a, const RecoveryOrphan &b)
{
    if (a.takenAt.isValid() != b.takenAt.isValid())
        return a.takenAt.isValid();
    return a.takenAt > b.takenAt;
}

} // namespace

QString RecoveryStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

RecoveryStore::RecoveryStore(const QString &folder, QObject *parent)
    : QObject(parent), folder_(folder),
      name_(QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(kNameLength, u'0'))
{
    worker_ = std::thread([this] { work(); });
}

RecoveryStore::~RecoveryStore()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

QString RecoveryStore::fileOf(const QString &name, const char *suffix) const
{
    return folder_ + QLatin1Char('/') + name + QLatin1String(suffix);
}

QString RecoveryStore::copyFile() const
{
    return fileOf(name_, kCopySuffix);
}

void RecoveryStore::write(QByteArray setBytes, const QString &setPath)
{
    ask(Request{false, RecoveryCopy{std::move(setBytes), setPath, QDateTime::currentDateTimeUtc()}});
}

void RecoveryStore::remove()
{
    ask(Request{true, {}});
}

void RecoveryStore::noteUnwritable(const QString &reason)
{
    tell(false, reason);
}

void RecoveryStore::ask(Request request)
{
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(request);
    }
    wake_.notify_one();
}

void RecoveryStore::waitForIdle()
{
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !busy_; });
    }
    // The outcomes are told on this thread; deliver those on their way.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void RecoveryStore::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || ending_; });
        if (!pending_)
            return; // ending, and everything asked for is done
        const Request request = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();

        QString reason;
        const bool ok = perform(request, &reason);
        QMetaObject::invokeMethod(
            this, [this, ok, reason] { tell(ok, reason); }, Qt::QueuedConnection);

        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

bool RecoveryStore::perform(const Request &request, QString *reason)
{
    try {
        const QByteArray copy = encodeFileName(copyFile());
        if (request.remove) {
            if (::unlink(copy.constData()) == 0 || errno == ENOENT)
                return true;
            *reason = systemErrorText(errno);
            return false;
        }
        if (!holdOwnLock(reason))
            return false;
        // The copy's name is the store's own: something else put there, such
        // as a link to a file of the user's, is taken away, never written
        // through.
        struct stat status;
        if (::lstat(copy.constData(), &status) == 0 && !S_ISREG(status.st_mode))
            ::unlink(copy.constData());
        return writeFileSafely(copyFile(), encodeRecoveryCopy(request.copy), Backup::None, reason);
    } catch (const std::bad_alloc &) {
        *reason = systemErrorText(ENOMEM);
        return false;
    }
}

bool RecoveryStore::holdOwnLock(QString *reason)
{
    if (ownLock_ && ownLock_->isLocked())
        return true;
    if (const int error = makeFolders(encodeFileName(folder_))) {
        *reason = systemErrorText(error);
        return false;
    }
    auto lock = lockFile(fileOf(name_, kLockSuffix));
    if (!lock->tryLock(0)) {
        *reason = lock->error() == QLockFile::PermissionError ? systemErrorText(EACCES)
                                                              : QStringLiteral("復元用のファイルをロックできません。");
        return false;
    }
    ownLock_ = std::move(lock);
    return true;
}

void RecoveryStore::tell(bool ok, const QString &reason)
{
    if (ok) {
        failing_ = false;
        return;
    }
    if (failing_)
        return;
    failing_ = true;
    emit writeFailed(reason);
}

QList<RecoveryOrphan> RecoveryStore::orphans()
{
    std::set<QString> copies;
    std::set<QString> locks;
    if (DIR *folder = ::opendir(encodeFileName(folder_).constData())) {
        while (const dirent *entry = ::readdir(folder)) {
            const QByteArray file(entry->d_name);
            QByteArray name;
            if (isStoreName(file, kCopySuffix, &name))
                copies.insert(QString::fromLatin1(name));
            else if (isStoreName(file, kLockSuffix, &name))
                locks.insert(QString::fromLatin1(name));
        }
        ::closedir(folder);
    }

    QList<RecoveryOrphan> found;
    for (const QString &name : copies) {
        if (name == name_)
            continue;
        const QString copy = fileOf(name, kCopySuffix);
        if (!claims_.contains(copy)) {
            auto claim = lockFile(fileOf(name, kLockSuffix));
            if (!claim->tryLock(0))
                continue; // its editor runs, or nobody can tell
            claims_[copy] = std::move(claim);
        }
        // Its editor may have removed it and ended since the folder was read.
        struct stat status;
        if (::lstat(encodeFileName(copy).constData(), &status) != 0 && errno == ENOENT) {
            claims_.erase(copy);
            continue;
        }
        const RecoveryCopyRead read = readRecoveryCopy(copy);
        found.append(RecoveryOrphan{copy, read.copy.setPath, read.copy.takenAt, read.failure});
    }
    for (const QString &name : locks) {
        if (name == name_ || copies.contains(name))
            continue;
        // A gone editor that never wrote a copy: its stale lock goes.
        auto lock = lockFile(fileOf(name, kLockSuffix));
        if (lock->tryLock(0))
            lock->unlock();
    }
    std::stable_sort(found.begin(), found.end(), newerFirst);
    return found;
}

bool RecoveryStore::discard(const RecoveryOrphan &orphan)
{
    const auto claim = claims_.find(orphan.copyFile);
    if (claim == claims_.end())
        return false;
    if (::unlink(encodeFileName(orphan.copyFile).constData()) != 0 && errno != ENOENT)
        return false;
    claims_.erase(claim); // letting go removes its lock file
    return true;
}

RecoveredSet RecoveryStore::restore(const RecoveryOrphan &orphan)
{
    const auto claim = claims_.find(orphan.copyFile);
    if (claim == claims_.end()) {
        RecoveredSet refused;
        refused.failure = QStringLiteral("この復元用のファイルはほかのＫＷＥが使っています。");
        return refused;
    }
    RecoveredSet recovered = readRecoveredSet(orphan.copyFile);
    if (!recovered.ok)
        return recovered;
    // Taken over in one rename, once no write of this store's own can come
    // after it. Should that fail, the set is restored all the same and the
    // orphan stays, to be offered again rather than lost.
    waitForIdle();
    QString reason;
    if (holdOwnLock(&reason) &&
        ::rename(encodeFileName(orphan.copyFile).constData(), encodeFileName(copyFile()).constData()) == 0)
        claims_.erase(claim);
    return recovered;
}

} // namespace kwe
