/*
 * Buffers report text and writes it to a file descriptor, makes file names fit on one line, and
 * fills closed standard descriptors. Appended text gathers in one buffer that goes out when it is
 * large enough or on flush. The first write error sticks: from then on flush drops what is held,
 * and each flush returns false.
 */
#include "shell/text_output.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/file_names.h"

namespace kwe {

namespace {

// Held text is written once there is this much of it, and at the end.
constexpr qsizetype kHoldBytes = 64 * 1024;

bool isControl(char16_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

} // namespace

TextOutput &TextOutput::operator<<(QStringView text)
{
    appendFileNameBytes(held_, text);
    if (held_.size() >= kHoldBytes)
        flush();
    return *this;
}

TextOutput &TextOutput::operator<<(char c)
{
    // Does not test the buffer size; the character waits for the next text or flush.
    held_ += c;
    return *this;
}

bool TextOutput::flush()
{
    const char *data = held_.constData();
    qsizetype left = held_.size();
    while (left > 0 && error_ == 0) {
        const ssize_t count = ::write(fd_, data, static_cast<size_t>(left));
        if (count < 0) {
            // An interrupted write is tried again from the same place; any other error ends the
            // loop.
            if (errno != EINTR)
                error_ = errno;
            continue;
        }
        data += count;
        left -= count;
    }
    held_.clear();
    return error_ == 0;
}

QString printableFileName(const QString &name)
{
    // A leading quote forces quoting, so a plain name is not mistaken for an escaped one.
    bool plain = !name.startsWith(QLatin1Char('"'));
    for (const QChar c : name)
        plain = plain && !isControl(c.unicode());
    if (plain)
        return name;
    QString shown = QStringLiteral("\"");
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'\n':
            shown += QStringLiteral("\\n");
            break;
        case u'\r':
            shown += QStringLiteral("\\r");
            break;
        case u'\t':
            shown += QStringLiteral("\\t");
            break;
        case u'"':
            shown += QStringLiteral("\\\"");
            break;
        case u'\\':
            shown += QStringLiteral("\\\\");
            break;
        default:
            if (c.unicode() < 0x80 && isControl(c.unicode()))
                shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else if (isControl(c.unicode()))
                shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                shown += c;
        }
    }
    return shown + QLatin1Char('"');
}

bool openStandardStreams()
{
    bool outputClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        // Going upwards keeps all lower numbers taken, so open gives back fd itself.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is the one that is closed.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd)
            ::close(opened);
        // Remembered because writes to /dev/null succeed and would hide the loss.
        outputClosed = outputClosed || fd == 1;
    }
    return outputClosed;
}

} // namespace kwe
