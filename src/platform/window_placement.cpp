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

} // namespace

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

void moveOntoScreen(QWidget *window, QPoint place, FrameAllowance frame, const QWidget &mainWindow)
{
    const QRect area = screenAreaOf(mainWindow);
    QSize outer = outerRect(window, frame).size();
    // Before its first showing a window has no frame yet; the one the main
    // window got is the likelier guess, since a window manager frames the
    // windows of one program alike.
    const QRect mainFrame = mainWindow.frameGeometry(), mainClient = mainWindow.geometry();
    if (window->frameGeometry().size() == window->size() && mainFrame.size() != mainClient.size())
        outer = window->size().grownBy(
            QMargins(mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
                     mainFrame.right() - mainClient.right(), mainFrame.bottom() - mainClient.bottom()));
    window->move(area.isEmpty() ? place : fitWithin(QRect(place, outer), area).topLeft());
}

void waitUntilExposed(QWidget *window, int milliseconds)
{
    const QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    const QDeadlineTimer deadline(milliseconds);
    // Wakes the wait below now and then, so that the deadline is looked at
    // even when no event comes.
    QTimer wake;
    wake.start(10);
    while (!handle->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace kwe
