#pragma once

#include <cerrno>

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kwe {

// Text for standard output or standard error, written as UTF-8 with file
// names as the bytes they were given in (platform/file_names.h), and with
// every failure of a write kept, so that a report that was lost is not taken
// for one that was made.
class TextOutput
{
public:
    // `fd` is 1 or 2; `closed` says that it was closed when the program
    // started, so that nothing written to it reaches anyone.
    explicit TextOutput(int fd, bool closed = false) : fd_(fd), error_(closed ? EBADF : 0) {}
    ~TextOutput() { flush(); }
    TextOutput(const TextOutput &) = delete;
    TextOutput &operator=(const TextOutput &) = delete;

    TextOutput &operator<<(QStringView text);
    TextOutput &operator<<(const QString &text) { return *this << QStringView(text); }
    TextOutput &operator<<(char c);

    // Writes what is held. False when this or an earlier write failed.
    bool flush();
    // The error number of the first failed write; 0 while none failed.
    int error() const { return error_; }

private:
    int fd_;
    int error_;
    QByteArray held_;
};

// A file name as a report line shows it: as given, unless it holds a line
// break or another control character (or starts with a double quote), which
// would split the line or hide a part of it; such a name is shown in double
// quotes with C escapes (\n, \t, \", \\, \x1b), one line whatever it holds.
QString printableFileName(const QString &name);

// Makes sure that standard input, output and error are open, so that no file
// the program opens takes their numbers; an output found closed is opened on
// /dev/null. Gives whether standard output was closed.
bool openStandardStreams();

} // namespace kwe
