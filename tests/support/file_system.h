#pragma once

// Places in the file system that tests make or look for: a small file
// system of their own, and a file that looks regular but keeps a read
// waiting.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

namespace kwe::test {

// A file system of four pages that the test mounts, where root may;
// read-only when asked.
class SmallFileSystem
{
public:
    enum Access { Writable, ReadOnly };

    explicit SmallFileSystem(Access access = Writable)
    {
        const unsigned long flags = MS_NOSUID | MS_NODEV | (access == ReadOnly ? MS_RDONLY : 0);
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", flags, "size=16k") == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Whether /proc/kmsg is here and may be read: it says it is a regular file,
// but a read of it waits for the kernel's next message.
inline bool kernelMessagesReadable()
{
    struct stat status;
    if (::stat("/proc/kmsg", &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const int fd = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace kwe::test
