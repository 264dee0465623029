#include "file/safe_save.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "file/system_error_text.h"

namespace kwe {

namespace {

// Not an error number: renaming the file to its backup failed because the
// backup's name is longer than the file system allows.
constexpr int kBackupNameTooLong = -1;

// The temporary file and the older backup set aside get short names in the
// file's folder, whatever the length of the file's own name.
constexpr char kTemporaryPrefix[] = ".kwe-save-";
constexpr char kSetAsidePrefix[] = ".kwe-keep-";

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

// The whole save; 0, an error number, or kBackupNameTooLong.
int save(const QString &path, QByteArrayView bytes, const QString &backupPath)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat previous;
    const bool replacesFile = ::stat(target.constData(), &previous) == 0 && S_ISREG(previous.st_mode);

    TemporaryFile temporary;
    const int fd = createTemporary(folder, temporary.name);
    if (fd < 0) {
        const int error = errno;
        temporary.name.clear(); // the name is not ours to remove
        return error;
    }
    // The saved file keeps the permissions of the one it replaces.
    int error = replacesFile && ::fchmod(fd, previous.st_mode & 07777) != 0 ? errno : 0;
    if (error == 0)
        error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0)
        return error;

    const bool makeBackup = !backupPath.isEmpty() && lexists(target);
    QByteArray backup;
    QByteArray setAside; // the older backup's name until the new file stands
    if (makeBackup) {
        backup = QFile::encodeName(backupPath);
        // A folder under the backup's name is never moved: renaming the file
        // onto it fails below and everything stays as it was.
        if (lexists(backup) && !isFolder(backup))
            setAside = unusedNameIn(folder, kSetAsidePrefix);
    }

    // Every name is made; from here on nothing allocates, and a failure puts
    // each file back where it was.
    if (!setAside.isEmpty() && ::rename(backup.constData(), setAside.constData()) != 0)
        return errno;
    if (makeBackup && ::rename(target.constData(), backup.constData()) != 0) {
        error = errno == ENAMETOOLONG ? kBackupNameTooLong : errno;
        if (!setAside.isEmpty())
            ::rename(setAside.constData(), backup.constData());
        return error;
    }
    if (::rename(temporary.name.constData(), target.constData()) != 0) {
        error = errno;
        if (makeBackup)
            ::rename(backup.constData(), target.constData());
        if (!setAside.isEmpty())
            ::rename(setAside.constData(), backup.constData());
        return error;
    }
    temporary.kept = true;
    if (!setAside.isEmpty())
        ::unlink(setAside.constData());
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

bool writeFileSafely(const QString &path, QByteArrayView bytes, const QString &backupPath, QString *error)
{
    int failure = 0;
    try {
        failure = save(path, bytes, backupPath);
    } catch (const std::bad_alloc &) {
        failure = ENOMEM;
    }
    if (failure == 0)
        return true;
    *error = failure == kBackupNameTooLong ? QStringLiteral("バックアップのファイル名が長すぎます。")
                                           : systemErrorText(failure);
    return false;
}

} // namespace kwe
