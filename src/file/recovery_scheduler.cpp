#include "file/recovery_scheduler.h"

#include <algorithm>

#include "file/recovery_store.h"

namespace kwe {

namespace {

std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

RecoveryScheduler::RecoveryScheduler(RecoveryStore &store, TakeSnapshot takeSnapshot, RecoveryTiming timing,
                                     Clock clock, QObject *parent)
    : QObject(parent), store_(store), takeSnapshot_(std::move(takeSnapshot)), timing_(timing),
      clock_(clock ? std::move(clock) : Clock(steadyNow))
{
    // A coarse timer may fire some percent late; the copy is promised within
    // its time.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryScheduler::writeNow);
}

void RecoveryScheduler::noteEdited()
{
    const std::chrono::milliseconds now = clock_();
    if (!firstEdit_)
        firstEdit_ = now;
    // Each edit puts the copy off until a pause, but never past the longest
    // wait after the first edit it must hold.
    due_ = std::min(now + timing_.quiet, *firstEdit_ + timing_.longest);
    timer_.start(std::max(due_ - now, std::chrono::milliseconds(0)));
}

void RecoveryScheduler::noteSaved()
{
    forgetEdits();
}

void RecoveryScheduler::noteReplaced()
{
    forgetEdits();
}

void RecoveryScheduler::noteEnding()
{
    forgetEdits();
}

void RecoveryScheduler::forgetEdits()
{
    timer_.stop();
    firstEdit_.reset();
    store_.remove();
}

void RecoveryScheduler::writeNow()
{
    timer_.stop();
    if (!firstEdit_)
        return;
    firstEdit_.reset();
    RecoverySnapshot snapshot = takeSnapshot_();
    if (!snapshot.failure.isEmpty())
        store_.noteUnwritable(snapshot.failure);
    else
        store_.write(std::move(snapshot.setBytes), snapshot.setPath);
}

std::optional<std::chrono::milliseconds> RecoveryScheduler::dueIn() const
{
    if (!firstEdit_)
        return std::nullopt;
    return std::max(due_ - clock_(), std::chrono::milliseconds(0));
}

} // namespace kwe
