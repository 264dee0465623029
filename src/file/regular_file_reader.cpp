#include "file/regular_file_reader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "file/system_error_text.h"
#include "platform/file_names.h"

namespace kwe {

namespace {

const QString kTooLarge = QStringLiteral("ファイルが大きすぎます。");

FileBytes refusal(const QString &reason)
{
    FileBytes result;
    result.reason = reason;
    return result;
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

FileBytes readOpenFile(int fd, qint64 expectedSize, qint64 maxBytes)
{
    // One byte more than the limit tells a file that has grown past it.
    const qint64 bound = maxBytes + 1;
    FileBytes result;
    result.bytes.resize(std::min(expectedSize + 1, bound));
    qint64 used = 0;
    for (;;) {
        if (used == result.bytes.size()) {
            if (used == bound)
                return refusal(kTooLarge);
            result.bytes.resize(std::min(std::max<qint64>(2 * used, 4096), bound));
        }
        const ssize_t count = ::read(fd, result.bytes.data() + used, static_cast<size_t>(result.bytes.size() - used));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            // A file that only looks regular (/proc/kmsg) and would wait
            // for data that may never come.
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return refusal(notRegularFileText());
            return refusal(systemErrorText(errno));
        }
        if (count == 0)
            break;
        used += count;
    }
    result.bytes.resize(used);
    result.ok = true;
    return result;
}

} // namespace

FileBytes readRegularFile(const QString &path, qint64 maxBytes)
{
    try {
        const QByteArray name = encodeFileName(path);
        // Looked at before it is opened, so that no device is opened at all.
        struct stat status;
        if (::stat(name.constData(), &status) != 0)
            return refusal(systemErrorText(errno));
        if (!S_ISREG(status.st_mode))
            return refusal(notRegularFileText());
        if (status.st_size > maxBytes)
            return refusal(kTooLarge);

        // Non-blocking for the whole read: a pipe may have taken the file's
        // place since, and some files of the kernel look regular but wait
        // for data; the file itself is checked again.
        const FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (file.get() < 0)
            return refusal(systemErrorText(errno));
        if (::fstat(file.get(), &status) != 0)
            return refusal(systemErrorText(errno));
        if (!S_ISREG(status.st_mode))
            return refusal(notRegularFileText());
        if (status.st_size > maxBytes)
            return refusal(kTooLarge);
        return readOpenFile(file.get(), status.st_size, maxBytes);
    } catch (const std::bad_alloc &) {
        return refusal(systemErrorText(ENOMEM));
    }
}

} // namespace kwe
