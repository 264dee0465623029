#include "platform/window_placement.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kwe {

namespace {

// The start of a span of `length` moved the least distance that puts it
// within [low, high); a span longer than that starts at low.
int fitSpan(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

// Fits a window onto its screen the first time its frame is known, then
// leaves it to the user; made smaller first where it may be.
class FitWhenFramed : public QObject
{
public:
    FitWhenFramed(QWidget &window, const QWidget &mainWindow, bool mayShrink)
        : QObject(&window), mainWindow_(mainWindow), mayShrink_(mayShrink)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)
            return false;
        auto &window = static_cast<QWidget &>(*watched);
        if (!window.isVisible() || !hasFrame(window))
            return false;
        QRect outer = window.frameGeometry();
        const QRect area = screenAreaOf(mainWindow_);
        const QSize excess = (outer.size() - area.size()).expandedTo(QSize(0, 0));
        if (mayShrink_ && !area.isEmpty() && !excess.isNull()) {
            window.resize(window.size() - excess);
            outer.setSize(outer.size() - excess);
        }
        const QRect fitted = fitWithin(outer, area);
        if (!area.isEmpty() && fitted != outer)
            window.move(window.pos() + (fitted.topLeft() - outer.topLeft()));
        deleteLater();
        window.removeEventFilter(this);
        return false;
    }

private:
    const QWidget &mainWindow_;
    const bool mayShrink_;
};

} // namespace

void keepOnScreenWhenFramed(QWidget *window, const QWidget &mainWindow)
{
    if (hasFrame(*window))
        return;
    window->installEventFilter(new FitWhenFramed(*window, mainWindow, false));
}

void fitOnScreenWhenFramed(QWidget *window, const QWidget &mainWindow)
{
    if (hasFrame(*window))
        return;
    window->installEventFilter(new FitWhenFramed(*window, mainWindow, true));
}

QRect fitWithin(QRect outer, const QRect &area)
{
    outer.moveTo(fitSpan(outer.left(), outer.width(), area.left(), area.left() + area.width()),
                 fitSpan(outer.top(), outer.height(), area.top(), area.top() + area.height()));
    return outer;
}

QRect screenAreaOf(const QWidget &window)
{
    const QScreen *screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen)
        screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

bool hasFrame(const QWidget &window)
{
    return window.frameGeometry().size() != window.size();
}

QSize outerSizeBeside(const QWidget &window, FrameAllowance frame, const QWidget &mainWindow)
{
    const auto margins = [](const QWidget &w) {
        const QRect outer = w.frameGeometry(), client = w.geometry();
        return QMargins(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                        outer.bottom() - client.bottom());
    };
    if (!margins(window).isNull())
        return window.frameGeometry().size();
    if (!margins(mainWindow).isNull())
        return window.size().grownBy(margins(mainWindow));
    return window.size() + QSize(frame.width, frame.height);
}

void moveOntoScreen(QWidget *window, QPoint place, FrameAllowance frame, const QWidget &mainWindow)
{
    const QRect area = screenAreaOf(mainWindow);
    const QRect outer(place, outerSizeBeside(*window, frame, mainWindow));
    window->move(area.isEmpty() ? place : fitWithin(outer, area).topLeft());
}

void waitUntilFramed(QWidget *window, int milliseconds)
{
    // How long a window on the screen may still be without its frame.
    constexpr int kFrameAfterExposure = 200;
    const QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    const QDeadlineTimer deadline(milliseconds);
    QDeadlineTimer afterExposure(QDeadlineTimer::Forever);
    // Wakes the wait below now and then, so that the deadlines are looked
    // at even when no event comes.
    QTimer wake;
    wake.start(10);
    // Until the window is on the screen its geometry may still be in
    // passing: a window manager that has just put the frame around it may
    // report the window's place within the frame first.
    while (!deadline.hasExpired()) {
        if (handle->isExposed()) {
            if (hasFrame(*window) || afterExposure.hasExpired())
                return;
            if (afterExposure.isForever())
                afterExposure.setRemainingTime(kFrameAfterExposure);
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
}

} // namespace kwe
