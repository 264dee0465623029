// The recovery copies on disk: written and removed by this editor, offered
// only when their editor is gone, restored byte for byte or discarded.
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include "file/recovery_store.h"
#include "recovery_sample.h"

namespace kwe::test {
namespace {

// This test program started as an editor that holds a copy or a lock, and
// killed as a crash or a power cut ends one: no clean-up runs.
class ChildEditor
{
public:
    // Returns once the child has printed a whole line, has ended, or 30 s have passed. Each wait
    // gets only the time that remains, so output arriving in pieces cannot stretch the limit. A
    // child that failed to start leaves the line empty, and the tests check the line before they
    // rely on it.
    ChildEditor(const char *argument, const QString &value)
    {
        process_.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(argument), value});
        const QDeadlineTimer deadline(30000);
        while (!process_.canReadLine() && process_.state() != QProcess::NotRunning && !deadline.hasExpired())
            process_.waitForReadyRead(int(deadline.remainingTime()));
        line_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    // The child pauses for ever once it is ready, so it must be killed even when a failed ASSERT
    // leaves the test early. After an explicit kill() this does nothing.
    ~ChildEditor() { kill(); }

    const QString &line() const { return line_; }
    void kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill(); // SIGKILL
        // The wait also reaps the child. Until then the dead process keeps its process ID, and a
        // check whether the lock's holder still runs could take it for alive.
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QString line_;
};

// Gives each test its own folder under a temporary home. The stores are locals of the test bodies,
// so they end, and finish their writes, before the home is removed.
class RecoveryStoreTest : public ::testing::Test
{
protected:
    // Files of the recovery folder, hidden ones too.
    QStringList filesInFolder() const
    {
        // System adds entries such as broken links, so a test that compares the whole list also
        // sees leftovers of odd kinds. Sorting by name puts a copy's .lock before its .recovery.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
    static QString lockOf(const QString &copyFile)
    {
        // A copy and its lock differ only in the ending: "x.recovery" loses its nine last
        // characters and becomes "x.lock".
        return copyFile.chopped(int(qstrlen(".recovery"))) + QStringLiteral(".lock");
    }
    static QDateTime toTheMillisecond(const QDateTime &time)
    {
        // The header keeps milliseconds, so the lower bound must carry nothing finer, or a copy
        // taken within the same millisecond would seem older than it.
        return QDateTime::fromMSecsSinceEpoch(time.toMSecsSinceEpoch(), Qt::UTC);
    }

    // Must stay declared before the folder's path, which is built from it: members are initialised
    // in the order of their declaration.
    QTemporaryDir home;
    // Not there yet: the store makes it, with the folders above it.
    const QString folder = home.filePath(QStringLiteral("data/kwe/recovery"));
};

TEST_F(RecoveryStoreTest, TheCopyHoldsTheLatestSetWithItsPathAndTimeAndNothingIsLeftBeside)
{
    RecoveryStore store(folder);
    EXPECT_FALSE(QFileInfo::exists(folder)); // nothing on disk before the first write
    const QDateTime before = toTheMillisecond(QDateTime::currentDateTimeUtc());
    // Requests that have not begun give way to the latest.
    store.write("first", QStringLiteral("/a.kw"));
    store.write("second", QStringLiteral("/b.kw"));
    store.write(sampleSetBytes(), sampleSetPath());
    store.waitForIdle();
    const QDateTime after = QDateTime::currentDateTimeUtc();

    // The first request may have begun before the later ones came, so only the final state is
    // certain: the third set with its own path, never a mix of two requests.
    const RecoveryCopyRead read = readRecoveryCopy(store.copyFile());
    ASSERT_TRUE(read.ok) << read.failure.toStdString();
    EXPECT_EQ(read.copy.setBytes, sampleSetBytes());
    EXPECT_EQ(encodeFileName(read.copy.setPath), QByteArray("/home/user/\x96\xE2\x91\xE8.kw"));
    EXPECT_GE(read.copy.takenAt, before);
    EXPECT_LE(read.copy.takenAt, after);

    // The copy and the lock, private to the user; no temporary file stays.
    const QString name = QFileInfo(store.copyFile()).completeBaseName();
    EXPECT_EQ(filesInFolder(), QStringList({name + QStringLiteral(".lock"), name + QStringLiteral(".recovery")}));
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
    // The mask leaves out the file type bits. With 0700 on the folder no other user can reach the
    // files in it, whatever their own modes are.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(RecoveryStoreTest, RemoveComesAfterTheWritesAskedBeforeIt)
{
    RecoveryStore store(folder);
    QSignalSpy failures(&store, &RecoveryStore::writeFailed);
    store.remove(); // no copy yet: nothing to do and nothing failed
    store.write(sampleSetBytes(), QString());
    // Whether the write has begun by now is open. Either way the file must be gone in the end: a
    // write that landed after the removal would bring back a copy nobody wants.
    store.remove();
    store.waitForIdle();
    EXPECT_FALSE(QFileInfo::exists(store.copyFile()));

    store.write(sampleSetBytes(), QString());
    store.waitForIdle();
    EXPECT_TRUE(QFileInfo::exists(store.copyFile()));
    store.remove();
    store.waitForIdle();
    EXPECT_FALSE(QFileInfo::exists(store.copyFile()));
    EXPECT_EQ(failures.count(), 0);
}

TEST_F(RecoveryStoreTest, AWriteAskedForIsDoneBeforeTheStoreEnds)
{
    QString copy;
    {
        RecoveryStore store(folder);
        copy = store.copyFile();
        store.write(sampleSetBytes(), QString());
    }
    // No waitForIdle() came before the end of the block, so the destructor itself has to finish
    // the write. The path was kept because the store can no longer be asked.
    EXPECT_EQ(readRecoveryCopy(copy).copy.setBytes, sampleSetBytes());
    EXPECT_FALSE(QFileInfo::exists(lockOf(copy))); // the lock went with the store
}

TEST_F(RecoveryStoreTest, ACopyIsOfferedOnlyOnceItsEditorIsGone)
{
    // Held by pointer so that this editor can end in the middle of the test while the path of its
    // copy is still in use.
    auto running = std::make_unique<RecoveryStore>(folder);
    const QString copy = running->copyFile();
    running->write(sampleSetBytes(), sampleSetPath());
    running->waitForIdle();
    {
        RecoveryStore starting(folder);
        // The running store's lock keeps its copy from being offered. The second store then ends,
        // which must not take the other's files along.
        EXPECT_TRUE(starting.orphans().isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(copy));

    // Ended without removing its copy, as when the exit went wrong.
    running.reset();
    RecoveryStore starting(folder);
    const QList<RecoveryOrphan> orphans = starting.orphans();
    ASSERT_EQ(orphans.size(), 1);
    EXPECT_EQ(orphans[0].copyFile, copy);
    EXPECT_EQ(orphans[0].setPath, sampleSetPath());
    EXPECT_TRUE(orphans[0].failure.isEmpty());
    // Asked again, the same orphan, still claimed by this store.
    EXPECT_EQ(starting.orphans().size(), 1);
}

TEST_F(RecoveryStoreTest, AKilledEditorsCopyIsOfferedAndRestoredByteForByte)
{
    const QDateTime before = toTheMillisecond(QDateTime::currentDateTimeUtc());
    ChildEditor killed(kLeaveCopyArgument, folder);
    const QString copy = killed.line();
    ASSERT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
    RecoveryStore store(folder);
    EXPECT_TRUE(store.orphans().isEmpty()); // it still runs

    killed.kill();
    EXPECT_TRUE(QFileInfo::exists(lockOf(copy))); // a killed editor leaves its lock
    // The same store found nothing a moment ago, so orphans() has to look at the folder anew at
    // each call.
    const QList<RecoveryOrphan> orphans = store.orphans();
    ASSERT_EQ(orphans.size(), 1);
    EXPECT_EQ(orphans[0].copyFile, copy);
    EXPECT_EQ(encodeFileName(orphans[0].setPath), QByteArray("/home/user/\x96\xE2\x91\xE8.kw"));
    EXPECT_GE(orphans[0].takenAt, before);
    EXPECT_LE(orphans[0].takenAt, QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(orphans[0].failure.isEmpty());

    const RecoveredSet recovered = store.restore(orphans[0]);
    ASSERT_TRUE(recovered.ok) << recovered.failure.toStdString();
    EXPECT_EQ(recovered.copy.setBytes, sampleSetBytes());
    EXPECT_EQ(setBytesOf(recovered.bank), sampleSetBytes());
    EXPECT_EQ(recovered.copy.setPath, sampleSetPath());
    EXPECT_EQ(recovered.copy.takenAt, orphans[0].takenAt);

    // The copy is now this editor's own, with what it held; the killed
    // editor's files are gone.
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(lockOf(copy)));
    // Read without waitForIdle(): when restore() returns, the store's own copy is already on disk.
    // Its time is that of the killed editor's copy, not of the restoring.
    const RecoveryCopyRead own = readRecoveryCopy(store.copyFile());
    EXPECT_EQ(own.copy.setBytes, sampleSetBytes());
    EXPECT_EQ(own.copy.setPath, sampleSetPath());
    EXPECT_EQ(own.copy.takenAt, orphans[0].takenAt);
    {
        RecoveryStore another(folder);
        EXPECT_TRUE(another.orphans().isEmpty());
    }
    store.remove();
    store.waitForIdle();
    EXPECT_FALSE(QFileInfo::exists(store.copyFile()));
}

TEST_F(RecoveryStoreTest, TwoEditorsStartingTogetherDoNotBothOfferOneOrphan)
{
    // An optional lets the store be built in place, as a QObject cannot be copied or moved, and
    // ended by reset() with its copy left behind.
    std::optional<RecoveryStore> gone(std::in_place, folder);
    gone->write(sampleSetBytes(), QString());
    gone.reset();

    auto first = std::make_unique<RecoveryStore>(folder);
    ASSERT_EQ(first->orphans().size(), 1);
    // Made while the first store still holds its claim on the orphan, which is what must hide it
    // here.
    RecoveryStore second(folder);
    EXPECT_TRUE(second.orphans().isEmpty());
    // Neither restored nor discarded: offered again at the next start.
    first.reset();
    const QList<RecoveryOrphan> orphans = second.orphans();
    ASSERT_EQ(orphans.size(), 1);
    EXPECT_TRUE(second.discard(orphans[0]));
    EXPECT_FALSE(QFileInfo::exists(orphans[0].copyFile));
    EXPECT_FALSE(QFileInfo::exists(lockOf(orphans[0].copyFile)));
    RecoveryStore third(folder);
    EXPECT_TRUE(third.orphans().isEmpty());
    // The description came from the second store and its files are gone, so there is nothing to
    // discard and the answer is false.
    EXPECT_FALSE(third.discard(orphans[0]));
}

TEST_F(RecoveryStoreTest, OrphansComeNewestFirstAndADamagedOneSaysWhy)
{
    for (const char *path : {"/older.kw", "/newer.kw"}) {
        RecoveryStore gone(folder);
        gone.write(sampleSetBytes(), QString::fromLatin1(path));
        gone.waitForIdle();
        QThread::msleep(2); // two times that differ
    }
    QString damaged;
    {
        RecoveryStore gone(folder);
        gone.write(sampleSetBytes(), QStringLiteral("/damaged.kw"));
        damaged = gone.copyFile();
    }
    // Taking ten bytes off the end leaves the header whole and the set short. The block above has
    // ended, so the write is done and the size is final.
    ASSERT_TRUE(QFile::resize(damaged, QFileInfo(damaged).size() - 10));

    RecoveryStore store(folder);
    const QList<RecoveryOrphan> orphans = store.orphans();
    ASSERT_EQ(orphans.size(), 3);
    EXPECT_EQ(orphans[0].setPath, QStringLiteral("/newer.kw"));
    EXPECT_EQ(orphans[1].setPath, QStringLiteral("/older.kw"));
    EXPECT_EQ(orphans[2].copyFile, damaged);
    // Written last, yet listed last: a damaged copy gives no time, even though its header still
    // holds one, and comes after those with a valid time.
    EXPECT_FALSE(orphans[2].takenAt.isValid());
    EXPECT_EQ(orphans[2].failure, QStringLiteral("復元用のファイルが途中で切れています。"));

    // Refused, it stays where it is, claimed, until it is discarded.
    const RecoveredSet refused = store.restore(orphans[2]);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.failure, orphans[2].failure);
    EXPECT_TRUE(QFileInfo::exists(damaged));
    EXPECT_FALSE(QFileInfo::exists(store.copyFile()));
    EXPECT_TRUE(store.discard(orphans[2]));
    EXPECT_FALSE(QFileInfo::exists(damaged));
}

TEST_F(RecoveryStoreTest, StaleLocksWithoutACopyGoAndLiveOnesStay)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString staleLock = folder + QStringLiteral("/0123456789abcdef.lock");
    ChildEditor killed(kHoldLockArgument, staleLock);
    ASSERT_EQ(killed.line(), QStringLiteral("locked"));
    killed.kill();
    QLockFile live(folder + QStringLiteral("/fedcba9876543210.lock"));
    // Zero means no age makes the lock stale, so while this process lives the lock counts as held.
    live.setStaleLockTime(0);
    ASSERT_TRUE(live.tryLock(0));
    const QString stranger = folder + QStringLiteral("/notes.lock"); // no name of the store's
    QFile(stranger).open(QIODevice::WriteOnly);

    RecoveryStore store(folder);
    EXPECT_TRUE(store.orphans().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(staleLock));
    EXPECT_TRUE(QFileInfo::exists(live.fileName()));
    EXPECT_TRUE(QFileInfo::exists(stranger));
}

TEST_F(RecoveryStoreTest, FailuresAreToldOnceUntilAWriteSucceeds)
{
    RecoveryStore store(folder);
    QSignalSpy failures(&store, &RecoveryStore::writeFailed);
    store.write(sampleSetBytes(), QString());
    store.waitForIdle();
    // A folder under the copy's name makes every write fail.
    ASSERT_TRUE(QFile::remove(store.copyFile()));
    // The copy had to be removed first, since a folder cannot be made under the name of an
    // existing file.
    ASSERT_TRUE(QDir().mkdir(store.copyFile()));
    store.write(sampleSetBytes(), QString());
    store.waitForIdle();
    store.write(sampleSetBytes(), QString());
    store.waitForIdle();
    store.noteUnwritable(QStringLiteral("タイトルに書けない文字があります。"));
    // Three failures, one signal: the second write and the set that could not be made share the
    // same silence. The write that succeeds below ends it, so the next failure is told again.
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures[0][0].toString(), QStringLiteral("同じ名前のフォルダーがあります。"));

    ASSERT_TRUE(QDir().rmdir(store.copyFile()));
    store.write(sampleSetBytes(), QString());
    store.waitForIdle();
    EXPECT_EQ(failures.count(), 1);
    store.noteUnwritable(QStringLiteral("タイトルに書けない文字があります。"));
    ASSERT_EQ(failures.count(), 2);
    EXPECT_EQ(failures[1][0].toString(), QStringLiteral("タイトルに書けない文字があります。"));
    // The copy written before the set could not be made stays.
    EXPECT_EQ(readRecoveryCopy(store.copyFile()).copy.setBytes, sampleSetBytes());
}

TEST_F(RecoveryStoreTest, AFolderThatCannotBeMadeIsAFailureToldAndNothingElse)
{
    // The kernel's /proc takes no new folders, even from root, so this fails whoever runs the
    // test.
    RecoveryStore store(QStringLiteral("/proc/kwe-recovery-test/recovery"));
    QSignalSpy failures(&store, &RecoveryStore::writeFailed);
    store.write(sampleSetBytes(), QString());
    store.waitForIdle();
    ASSERT_EQ(failures.count(), 1);
    EXPECT_FALSE(failures[0][0].toString().isEmpty());
    EXPECT_TRUE(store.orphans().isEmpty());
}

TEST_F(RecoveryStoreTest, ALinkUnderTheCopysNameIsNeverWrittenThrough)
{
    const QString userSet = home.filePath(QStringLiteral("mine.kw"));
    {
        QFile file(userSet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own set");
    }
    RecoveryStore store(folder);
    // The store makes its folder only at the first write, and the link has to be there before
    // that.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(userSet, store.copyFile()));
    // The user's path is only recorded in the copy's header. The bytes go to the store's own file,
    // whose name is at this moment a link to the user's set.
    store.write(sampleSetBytes(), userSet);
    store.waitForIdle();

    QFile file(userSet);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the user's own set"));
    EXPECT_FALSE(QFileInfo(store.copyFile()).isSymLink());
    EXPECT_EQ(readRecoveryCopy(store.copyFile()).copy.setBytes, sampleSetBytes());
    // Nothing was written beside the user's set either.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mine.kw")});
}

} // namespace
} // namespace kwe::test
