#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace kwe {

// A file's line in a report: its path, a colon, a space and the message on
// one line.
QString fileLine(const QString &path, const QString &message);

// Reads one set file as Open does and prints what came of it: "FILE: OK"
// followed by a line for each finding of the set checker, or "FILE: " and why
// it was not read. Gives the file's exit status: 0 when it was read and has
// no error, 1 when it has one, 2 when it was not read.
int checkSetFile(const QString &path, QTextStream &out);

// Checks every file in turn; the worst of their statuses.
int checkSetFiles(const QStringList &paths, QTextStream &out);

} // namespace kwe
