// The recovery tests' program. Started with one of the arguments of
// recovery_sample.h it is an editor that the tests kill: it takes its lock,
// writes its copy (or only holds a lock), says so on a line of its standard
// output and waits.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLockFile>

#include "file/recovery_store.h"
#include "recovery_sample.h"

namespace {

[[noreturn]] void waitToBeKilled(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], kwe::test::kLeaveCopyArgument) == 0) {
        kwe::RecoveryStore store(QString::fromUtf8(argv[2]));
        store.write(kwe::test::sampleSetBytes(), kwe::test::sampleSetPath());
        store.waitForIdle();
        waitToBeKilled(store.copyFile());
    }
    if (argc == 3 && std::strcmp(argv[1], kwe::test::kHoldLockArgument) == 0) {
        QLockFile lock(QString::fromUtf8(argv[2]));
        lock.setStaleLockTime(0);
        waitToBeKilled(lock.tryLock(0) ? QStringLiteral("locked") : QStringLiteral("failed"));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
