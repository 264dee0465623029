#include "shell/tool_windows.h"

#include <QCoreApplication>
#include <QEvent>

#include "map/palette_window.h"
#include "model/records.h"
#include "placement/rooms_window.h"
#include "platform/twips.h"
#include "platform/window_placement.h"
#include "shell/check_window.h"
#include "shell/main_window.h"
#include "shell/overview_window.h"

namespace kwe {

namespace {

// How often and how many times start-up looks whether a window manager
// still moves the main window's frame.
constexpr int kSettlingCheckMilliseconds = 50;
constexpr int kSettlingChecks = 40;

} // namespace

ToolWindows::ToolWindows(Form11 &mainWindow, Form12 &palette, Form13 &rooms, const Document &document)
    : mainWindow_(mainWindow), palette_(palette), rooms_(rooms), document_(document)
{
    connect(&settlingTimer_, &QTimer::timeout, this, &ToolWindows::followSettlingFrame);
}

void ToolWindows::showAtStartUp()
{
    const QWidget &main = mainWindow_;
    const QRect mainOuter = outerRect(&main, kDialogFrame);
    const auto showTool = [&main, &mainOuter](QWidget &window, bool &beside, auto placeBeside) {
        beside = outerRect(&window, kToolWindowFrame).intersects(mainOuter);
        if (beside)
            placeBeside();
        else
            moveOntoScreen(&window, window.frameGeometry().topLeft(), kToolWindowFrame, main);
        window.showNormal();
    };
    showTool(palette_, paletteBeside_, [this] { palette_.placeBesideMainWindow(); });
    showTool(rooms_, roomsBeside_, [this] { rooms_.placeBesideMainWindow(); });
    if (!paletteBeside_ && !roomsBeside_)
        return;
    // A window manager may still be putting its frame around the main window
    // and settling it in place: for a short while, and until the user acts,
    // the tool windows go beside the frame wherever it comes to stand.
    besideOf_ = mainOuter;
    settlingChecks_ = kSettlingChecks;
    settlingTimer_.start(kSettlingCheckMilliseconds);
    QCoreApplication::instance()->installEventFilter(this);
}

void ToolWindows::followSettlingFrame()
{
    const QRect outer = outerRect(&mainWindow_, kDialogFrame);
    if (outer != besideOf_) {
        besideOf_ = outer;
        if (paletteBeside_)
            palette_.placeBesideMainWindow();
        if (roomsBeside_)
            rooms_.placeBesideMainWindow();
    }
    if (--settlingChecks_ <= 0)
        stopFollowingFrame();
}

void ToolWindows::stopFollowingFrame()
{
    settlingTimer_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ToolWindows::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
        stopFollowingFrame();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ToolWindows::mainWindowResized()
{
    // A window manager tells of one minimize or restore more than once: the
    // window's own state decides, and only a change of it hides or shows.
    const bool minimized = mainWindow_.isMinimized();
    if (minimized && !flags_.Minimized) {
        flags_.PaletteShown = palette_.isVisible() ? kTrue : kFalse;
        flags_.RoomsShown = rooms_.isVisible() ? kTrue : kFalse;
        palette_.hide();
        rooms_.hide();
    } else if (!minimized && flags_.Minimized) {
        // The window manager may have iconified them with the main window
        // before they were hidden; shown iconic, they would take the main
        // window down with them again.
        if (flags_.PaletteShown)
            palette_.showNormal();
        if (flags_.RoomsShown)
            rooms_.showNormal();
    }
    flags_.Minimized = minimized ? kTrue : kFalse;
    if (!minimized)
        bringBack();
}

void ToolWindows::bringBack()
{
    for (QWidget *window :
         std::initializer_list<QWidget *>{&palette_, &rooms_, checkWindow_.data(), overviewWindow_.data()})
        if (window && window->isVisible() && window->isMinimized())
            window->showNormal();
}

void ToolWindows::showCheckWindow()
{
    if (!checkWindow_) {
        checkWindow_ = new CheckWindow(mainWindow_, document_);
        connect(checkWindow_, &CheckWindow::recheckAsked, this, &ToolWindows::showCheckWindow);
        connect(checkWindow_, &CheckWindow::findingChosen, &mainWindow_, &Form11::showFinding);
        // Below the main window, where it leaves the map in sight, as far
        // as the screen reaches.
        const QRect outer = mainWindow_.frameGeometry();
        moveOntoScreen(checkWindow_, QPoint(outer.left(), outer.bottom() + 1), kToolWindowFrame, mainWindow_);
        keepOnScreenWhenFramed(checkWindow_, mainWindow_);
    }
    checkWindow_->check();
    checkWindow_->showNormal();
    checkWindow_->raise();
}

OverviewWindow *ToolWindows::overviewWindow() const
{
    return overviewWindow_;
}

void ToolWindows::showOverviewWindow()
{
    if (!overviewWindow_) {
        overviewWindow_ = new OverviewWindow(mainWindow_, document_);
        connect(overviewWindow_, &OverviewWindow::questionChosen, &mainWindow_, &Form11::chooseQuestion);
        connect(overviewWindow_, &OverviewWindow::swapAsked, &mainWindow_, &Form11::swapQuestions);
        connect(overviewWindow_, &OverviewWindow::copyAsked, &mainWindow_, &Form11::copyQuestion);
        // Beside the main window, level with its top, where the palette's
        // double-click puts the palette; as far as the screen reaches.
        // Its frame is taken to be the main window's, or the allowance
        // before that is known; the real one, once there, fits it again.
        const QRect outer = mainWindow_.frameGeometry();
        const QSize frame = outerSizeBeside(*overviewWindow_, kToolWindowFrame, mainWindow_) - overviewWindow_->size();
        overviewWindow_->resize(OverviewWindow::sizeFor(screenAreaOf(mainWindow_), frame));
        moveOntoScreen(overviewWindow_, QPoint(outer.right() + 1, outer.top()), kToolWindowFrame, mainWindow_);
        fitOnScreenWhenFramed(overviewWindow_, mainWindow_);
    }
    overviewWindow_->showNormal();
    overviewWindow_->raise();
    overviewWindow_->activateWindow();
}

} // namespace kwe
