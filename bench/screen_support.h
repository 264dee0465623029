#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kwe::bench {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget &widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintCounter() override { widget_.removeEventFilter(this); }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;

    int count() const { return count_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    QWidget &widget_;
    int count_ = 0;
};

// Processes events, sleeping while there are none, until `done` holds or the
// time is up; false when the time ran out.
template <typename Condition> bool processEventsUntil(Condition done, int timeoutMilliseconds = 5000)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeoutMilliseconds);
    while (!done()) {
        if (!deadline.isActive())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Processes events until the widget has painted at least once more than
// `before` paints, and then whatever else is pending (other windows changed
// by the same step), so that the screen shows the step's result.
inline bool processEventsUntilPainted(const PaintCounter &paints, int before)
{
    const bool painted = processEventsUntil([&] { return paints.count() > before; });
    QCoreApplication::processEvents();
    return painted;
}

// Processes events until the window is exposed on the screen.
inline bool processEventsUntilExposed(QWidget &window)
{
    return processEventsUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
}

} // namespace kwe::bench
