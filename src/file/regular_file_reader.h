#pragma once

#include <QByteArray>
#include <QString>

namespace kwe {

// The largest question file that is read: a set at every table's limit is
// about 160 KB, so anything much larger is no question file.
inline constexpr qint64 kMaxQuestionFileBytes = 16 * 1024 * 1024;

struct FileBytes {
    bool ok = false;
    QByteArray bytes;
    QString reason; // in Japanese, when not ok
};

// Reads the whole file at `path` if it is a regular file (or a link to one) of
// at most `maxBytes`. Anything else, a pipe, a device or a folder, is refused
// before a byte is read, and without waiting for a pipe's writer; a file that
// grows past the limit while it is read is refused too, and so is one that
// would keep the read waiting. `path` may hold a name that is not UTF-8
// (platform/file_names.h). Never throws.
FileBytes readRegularFile(const QString &path, qint64 maxBytes);

} // namespace kwe
