#include "file/safe_save.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QRandomGenerator>

#include "file/system_error_text.h"
#include "platform/file_names.h"

namespace kwe {

namespace {

// Not error numbers: the failures of a save that the system does not name.
constexpr int kBackupNameTooLong = -1; // renaming the file to its backup: the name is too long
constexpr int kNotRegularTarget = -2;  // the path names a device, a pipe or a socket

// The temporary file and the older backup set aside get short names in the
// file's folder, whatever the length of the file's own name.
constexpr char kTemporaryPrefix[] = ".kwe-save-";
constexpr char kSetAsidePrefix[] = ".kwe-keep-";

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

bool lexists(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0;
}

bool isFolder(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The folder part of a path: everything before its last slash.
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// Where `path` leads when its last part is a chain of symbolic links: the
// first name of the chain that is no link (or names nothing yet). 0, or an
// error number.
int followLinks(QByteArray path, QByteArray &file)
{
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat status;
        if (::lstat(path.constData(), &status) != 0) {
            if (errno != ENOENT)
                return errno;
            file = path; // a new file, or the target of a dangling link
            return 0;
        }
        if (!S_ISLNK(status.st_mode)) {
            file = path;
            return 0;
        }
        QByteArray target(std::max<qsizetype>(status.st_size, 255) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0)
            return errno;
        if (length == target.size())
            return ENAMETOOLONG; // the link changed while it was read
        target.truncate(length);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    return ELOOP;
}

QByteArray randomNameIn(const QByteArray &folder, const char *prefix)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = folder + '/' + prefix;
    for (int i = 0; i < 10; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

// A name in `folder` that nothing uses yet.
QByteArray unusedNameIn(const QByteArray &folder, const char *prefix)
{
    for (;;) {
        QByteArray name = randomNameIn(folder, prefix);
        if (!lexists(name))
            return name;
    }
}

// Creates a new file under an unused name in `folder`; its descriptor, or -1
// with errno set.
int createTemporary(const QByteArray &folder, QByteArray &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = randomNameIn(folder, kTemporaryPrefix);
        // The usual permissions of a new file, as the umask makes them.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all of `bytes`, or gives the error number that stopped it. A short
// count is no error of its own: the rest is written, and the call that then
// fails says why (no space left, a quota, a size limit).
int writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t count = ::write(fd, data, std::min<size_t>(left, size_t(1) << 30));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return ENOSPC;
        data += count;
        left -= static_cast<size_t>(count);
    }
    return 0;
}

// Whether a failed hard link means that the file system has none (or no more
// for this file), so that the backup must be made by a rename.
bool hardLinksRefused(int error)
{
    return error == EPERM || error == EMLINK || error == EXDEV || error == ENOSYS || error == ENOTSUP ||
           error == EOPNOTSUPP;
}

// Flushes the folder's list of names, so that the renames outlast a crash.
// The save is done by then; a folder that cannot be flushed changes nothing.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Removes the temporary file unless it became the saved file.
struct TemporaryFile {
    QByteArray name;
    bool kept = false;
    ~TemporaryFile()
    {
        if (!kept && !name.isEmpty())
            ::unlink(name.constData());
    }
};

// The whole save; 0, an error number, or one of the failures above.
int save(const QString &path, QByteArrayView bytes, Backup backup)
{
    QByteArray target;
    if (const int error = followLinks(encodeFileName(path), target))
        return error;
    const QByteArray folder = folderOf(target);
    struct stat previous;
    const bool exists = ::stat(target.constData(), &previous) == 0;
    if (exists && S_ISDIR(previous.st_mode))
        return EISDIR;
    if (exists && !S_ISREG(previous.st_mode))
        return kNotRegularTarget;

    TemporaryFile temporary;
    const int fd = createTemporary(folder, temporary.name);
    if (fd < 0) {
        const int error = errno;
        temporary.name.clear(); // the name is not ours to remove
        return error;
    }
    // The saved file keeps the permissions of the one it replaces.
    int error = exists && ::fchmod(fd, previous.st_mode & 07777) != 0 ? errno : 0;
    if (error == 0)
        error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0)
        return error;

    const bool makeBackup = backup == Backup::Keep && lexists(target);
    QByteArray backupName;
    QByteArray setAside; // the older backup's name until the new file stands
    if (makeBackup) {
        backupName = encodeFileName(backupPathFor(decodeFileName(target)));
        // A folder under the backup's name is never moved.
        if (isFolder(backupName))
            return EISDIR;
        if (lexists(backupName))
            setAside = unusedNameIn(folder, kSetAsidePrefix);
    }

    // Every name is made; from here on nothing allocates, and a failure puts
    // each file back where it was.
    if (!setAside.isEmpty() && ::rename(backupName.constData(), setAside.constData()) != 0)
        return errno;
    auto restoreOlderBackup = [&] {
        if (!setAside.isEmpty())
            ::rename(setAside.constData(), backupName.constData());
    };
    // The backup is a second name of the file, so that the path never stops
    // naming it until the new file takes its place.
    bool linked = false;
    bool moved = false;
    if (makeBackup) {
        linked = ::link(target.constData(), backupName.constData()) == 0;
        if (!linked && hardLinksRefused(errno))
            moved = ::rename(target.constData(), backupName.constData()) == 0;
        if (!linked && !moved) {
            error = errno == ENAMETOOLONG ? kBackupNameTooLong : errno;
            restoreOlderBackup();
            return error;
        }
    }
    if (::rename(temporary.name.constData(), target.constData()) != 0) {
        error = errno;
        if (linked)
            ::unlink(backupName.constData());
        if (moved)
            ::rename(backupName.constData(), target.constData());
        restoreOlderBackup();
        return error;
    }
    temporary.kept = true;
    if (!setAside.isEmpty())
        ::unlink(setAside.constData());
    syncFolder(folder);
    return 0;
}

} // namespace

QString backupPathFor(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString folderPart = path.left(path.size() - name.size());
    if (name.size() >= 2)
        return folderPart + name.chopped(2) + QStringLiteral("old");
    return folderPart + name + QStringLiteral(".old");
}

bool writeFileSafely(const QString &path, QByteArrayView bytes, Backup backup, QString *error)
{
    int failure = 0;
    try {
        failure = save(path, bytes, backup);
    } catch (const std::bad_alloc &) {
        failure = ENOMEM;
    }
    if (failure == 0)
        return true;
    switch (failure) {
    case kBackupNameTooLong:
        *error = QStringLiteral("バックアップのファイル名が長すぎます。");
        break;
    case kNotRegularTarget:
        *error = notRegularFileText();
        break;
    default:
        *error = systemErrorText(failure);
    }
    return false;
}

} // namespace kwe
