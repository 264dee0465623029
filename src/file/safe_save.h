#pragma once

#include <QByteArrayView>
#include <QString>

namespace kwe {

// Writes a whole file so that a failure never loses what was there: the bytes
// go to a temporary file in the target's folder first, and only once every
// byte is written and flushed are the old file and its backup moved. The
// temporary file and the older backup, while it is set aside, have short
// names of their own, so that any name the file system takes can be saved.
//
// With a backup path, an existing file at `path` becomes the backup (an older
// backup is replaced); a file that no longer exists is simply written anew.
// Without one, an existing file is replaced. On failure the file and the backup
// are as they were before, the temporary file is gone, and `error` holds the
// reason in Japanese. Never throws.
bool writeFileSafely(const QString &path, QByteArrayView bytes, const QString &backupPath, QString *error);

// The backup name: the file name without its last two characters, followed by
// "old" ("a.kw" becomes "a.old", "a.txt" becomes "a.told"); a name of fewer
// than two characters gets ".old" appended, so the rule never reaches into
// the folder's name.
QString backupPathFor(const QString &path);

} // namespace kwe
