// When the recovery copy is written: a pause after the last edit, and while
// edits go on, no later than the longest wait after the first one the copy
// lacks. Saving, replacing the set and the normal end remove it.
#include <gtest/gtest.h>
#include <optional>

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "file/recovery_scheduler.h"
#include "file/recovery_store.h"
#include "recovery_sample.h"

namespace kwe::test {
namespace {

using std::chrono::milliseconds;

class RecoverySchedulerTest : public ::testing::Test
{
protected:
    // A snapshot that says how many were taken before it.
    RecoverySnapshot takeSnapshot()
    {
        ++snapshots;
        if (!snapshotFailure.isEmpty())
            return {QByteArray(), QString(), snapshotFailure};
        return {sampleSetBytes() + QByteArray::number(snapshots), sampleSetPath(), QString()};
    }
    QByteArray copyOnDisk()
    {
        store.waitForIdle();
        return readRecoveryCopy(store.copyFile()).copy.setBytes;
    }

    QTemporaryDir dir;
    RecoveryStore store{dir.filePath(QStringLiteral("recovery"))};
    int snapshots = 0;
    QString snapshotFailure;
    milliseconds now{1000};
    // The usual times, on a clock the test moves.
    RecoveryScheduler scheduler{store, [this] { return takeSnapshot(); }, RecoveryTiming{}, [this] { return now; }};
};

TEST_F(RecoverySchedulerTest, TheCopyIsDueAPauseAfterTheLastEditButNoLaterThanTheLongestWait)
{
    struct Step {
        int at;                   // ms after the first edit
        bool edit;                // an edit at that time, else a look at the clock
        std::optional<int> dueIn; // what the scheduler says then
    };
    const Step steps[] = {
        {0, true, 5000},     // the first edit
        {3000, false, 2000}, //
        {4000, true, 5000},  // each edit puts it off
        {8500, true, 5000},  //
        {12000, true, 5000}, //
        {16000, true, 5000}, //
        {20000, true, 5000}, //
        {24000, true, 5000}, //
        {26000, true, 4000}, // but never beyond 30 s after the first edit
        {29000, true, 1000}, //
        {29999, true, 1},    //
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.at);
        now = milliseconds(1000 + step.at);
        if (step.edit)
            scheduler.noteEdited();
        ASSERT_EQ(scheduler.dueIn(), step.dueIn ? std::optional(milliseconds(*step.dueIn)) : std::nullopt);
    }
    EXPECT_EQ(snapshots, 0);

    // What the timer does when it is due: one snapshot, and nothing waits.
    scheduler.writeNow();
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(scheduler.dueIn(), std::nullopt);
    EXPECT_EQ(copyOnDisk(), sampleSetBytes() + "1");
    EXPECT_EQ(readRecoveryCopy(store.copyFile()).copy.setPath, sampleSetPath());
    scheduler.writeNow(); // no edit since: nothing to write
    EXPECT_EQ(snapshots, 1);

    // The next edit starts a new wait: the longest counts from it.
    now += milliseconds(500);
    scheduler.noteEdited();
    EXPECT_EQ(scheduler.dueIn(), milliseconds(5000));
    for (int i = 0; i < 7; ++i) {
        now += milliseconds(4000);
        scheduler.noteEdited();
    }
    EXPECT_EQ(scheduler.dueIn(), milliseconds(2000));
}

TEST_F(RecoverySchedulerTest, SavingReplacingAndTheNormalEndRemoveTheCopyAndForgetTheEdits)
{
    const std::pair<const char *, void (RecoveryScheduler::*)()> cases[] = {
        {"saved", &RecoveryScheduler::noteSaved},
        {"replaced", &RecoveryScheduler::noteReplaced},
        {"ending", &RecoveryScheduler::noteEnding},
    };
    for (const auto &[name, note] : cases) {
        SCOPED_TRACE(name);
        scheduler.noteEdited();
        scheduler.writeNow();
        ASSERT_FALSE(copyOnDisk().isEmpty());
        scheduler.noteEdited(); // an edit that no copy holds yet
        const int taken = snapshots;

        (scheduler.*note)();
        EXPECT_EQ(scheduler.dueIn(), std::nullopt);
        store.waitForIdle();
        EXPECT_FALSE(QFileInfo::exists(store.copyFile()));
        scheduler.writeNow();
        store.waitForIdle();
        EXPECT_EQ(snapshots, taken);
        EXPECT_FALSE(QFileInfo::exists(store.copyFile()));
    }
}

TEST_F(RecoverySchedulerTest, ASetThatCannotBeMadeIntoBytesIsToldAndTheOlderCopyStays)
{
    QSignalSpy failures(&store, &RecoveryStore::writeFailed);
    scheduler.noteEdited();
    scheduler.writeNow();
    snapshotFailure = QStringLiteral("問題 2 のタイトルはファイルに書けません。");
    scheduler.noteEdited();
    scheduler.writeNow();
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures[0][0].toString(), snapshotFailure);
    EXPECT_EQ(copyOnDisk(), sampleSetBytes() + "1");
}

TEST(RecoverySchedulerTimerTest, TheTimerAsksForTheSnapshotAndTheCopyIsWritten)
{
    QTemporaryDir dir;
    RecoveryStore store(dir.filePath(QStringLiteral("recovery")));
    int snapshots = 0;
    RecoveryScheduler scheduler(
        store,
        [&] {
            ++snapshots;
            return RecoverySnapshot{sampleSetBytes(), QString(), QString()};
        },
        RecoveryTiming{milliseconds(10), milliseconds(50)});
    scheduler.noteEdited();
    ASSERT_TRUE(QTest::qWaitFor([&] { return snapshots == 1; }, 10000));
    store.waitForIdle();
    EXPECT_EQ(readRecoveryCopy(store.copyFile()).copy.setBytes, sampleSetBytes());
    // Without another edit the timer stays quiet.
    QTest::qWait(100);
    EXPECT_EQ(snapshots, 1);

    // A save before the copy is due: none is taken.
    scheduler.noteEdited();
    scheduler.noteSaved();
    QTest::qWait(100);
    EXPECT_EQ(snapshots, 1);
    store.waitForIdle();
    EXPECT_FALSE(QFileInfo::exists(store.copyFile()));
}

} // namespace
} // namespace kwe::test
