#pragma once

#include <QByteArrayView>
#include <QString>

namespace kwe {

// Whether a save keeps the file it replaces as the backup.
enum class Backup {
    None, // an existing file is replaced
    Keep, // an existing file becomes the backup; an older backup is replaced
};

// Writes a whole file so that a failure never loses what was there, and so
// that the path names a complete file at every moment: the bytes go to a
// temporary file in the target's folder first, and only once every byte is
// written and flushed does the temporary file take the file's name, in one
// rename; the folder is flushed after it. The temporary file and the older
// backup, while it is set aside, have short names of their own, so that any
// name the file system takes can be saved.
//
// A path that is a symbolic link saves the file the link leads to, and the
// link stays; the backup goes beside that file, named by backupPathFor. The
// backup is a second name (a hard link) of the file being replaced, made
// before the rename; where the file system refuses hard links the file is
// renamed to the backup first. A file that no longer exists is simply
// written anew. Only a regular file or a new name is written: a folder, a
// device or a pipe of that name is refused, never replaced.
//
// On failure the file and the backup are as they were before, the temporary
// file is gone, and `error` holds the reason in Japanese. `path` may hold a
// name that is not UTF-8 (platform/file_names.h). Never throws.
bool writeFileSafely(const QString &path, QByteArrayView bytes, Backup backup, QString *error);

// The backup name: the file name without its last two characters, followed by
// "old" ("a.kw" becomes "a.old", "a.txt" becomes "a.told"); a name of fewer
// than two characters gets ".old" appended, so the rule never reaches into
// the folder's name.
QString backupPathFor(const QString &path);

} // namespace kwe
