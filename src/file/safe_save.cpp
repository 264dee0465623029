#include "file/safe_save.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kwe {

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool exists(const QString &path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(fsPath(path), ec));
}

bool isFolder(const QString &path)
{
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::symlink_status(fsPath(path), ec));
}

// Renames over an existing target, atomically where the system allows.
bool move(const QString &from, const QString &to, QString *error)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    if (ec && error)
        *error = QString::fromLocal8Bit(ec.message());
    return !ec;
}

// A name beside `path` that nothing uses yet.
QString unusedNameBeside(const QString &path)
{
    for (int i = 0;; ++i) {
        const QString candidate = path + QStringLiteral(".kwe-keep-%1").arg(i);
        if (!exists(candidate))
            return candidate;
    }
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

bool writeFileSafely(const QString &path, const QByteArray &bytes, const QString &backupPath, QString *error)
{
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        *error = temp.errorString();
        return false;
    }
    // Temporary files are private; the saved file keeps the old one's
    // permissions, or the usual ones for a new file.
    temp.setPermissions(target.exists() ? target.permissions()
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0) {
        *error = temp.errorString();
        return false; // the temporary file removes itself
    }
    temp.close();

    const bool makeBackup = !backupPath.isEmpty() && exists(path);
    QString keptBackup; // the older backup, set aside until the new file stands
    if (makeBackup) {
        // A folder under the backup's name is never moved: renaming the file
        // onto it fails below and everything stays as it was.
        if (exists(backupPath) && !isFolder(backupPath)) {
            keptBackup = unusedNameBeside(backupPath);
            if (!move(backupPath, keptBackup, error))
                return false;
        }
        if (!move(path, backupPath, error)) {
            if (!keptBackup.isEmpty())
                move(keptBackup, backupPath, nullptr);
            return false;
        }
    }
    if (!move(temp.fileName(), path, error)) {
        if (makeBackup) {
            move(backupPath, path, nullptr);
            if (!keptBackup.isEmpty())
                move(keptBackup, backupPath, nullptr);
        }
        return false;
    }
    temp.setAutoRemove(false);
    if (!keptBackup.isEmpty())
        QFile::remove(keptBackup);
    return true;
}

} // namespace kwe
