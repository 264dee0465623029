#pragma once

#include <QString>
#include <QStringList>

namespace kwe {

class TextOutput;

// A file's line in a report: its path (printableFileName), a colon, a space
// and the message, on one line.
QString fileLine(const QString &path, const QString &message);

// Reads one set file as Open does and prints what came of it: "FILE: OK"
// followed by a line for each finding of the set checker, or "FILE: " and why
// it was not read. Gives the file's exit status: 0 when it was read and has
// no error, 1 when it has one, 2 when it was not read.
int checkSetFile(const QString &path, TextOutput &out);

// Checks every file in turn; the worst of their statuses.
int checkSetFiles(const QStringList &paths, TextOutput &out);

} // namespace kwe
