#pragma once

#include <QPoint>
#include <QRect>

#include "platform/twips.h"

class QWidget;

namespace kwe {

// `outer` moved the least distance that puts it wholly inside `area`. A
// rectangle wider or taller than the area keeps its left or top edge on the
// area's, so that its caption stays within reach.
QRect fitWithin(QRect outer, const QRect &area);

// The part of the screen holding `window` that windows may cover: the screen
// under the middle of its frame, or the window's own screen when no screen
// is there.
QRect screenAreaOf(const QWidget &window);

// Whether the window system has told the frame around a window, which it
// does once the window is shown; never without a window manager.
bool hasFrame(const QWidget &window);

// A window's size with its frame: the real frame once it has been shown with
// one; before that the frame the main window got, since a window manager
// frames the windows of one program alike; without either, the allowance.
QSize outerSizeBeside(const QWidget &window, FrameAllowance frame, const QWidget &mainWindow);

// Moves a top-level window's frame (of outerSizeBeside) to `place`, or the
// least distance from it that keeps the window wholly on the screen that
// holds `mainWindow`.
void moveOntoScreen(QWidget *window, QPoint place, FrameAllowance frame, const QWidget &mainWindow);

// Once the window manager has framed `window` (shown after this call), moves
// it again the least distance that keeps its real frame wholly on the screen
// that holds `mainWindow`: a window manager may frame a kind of window
// differently from the main window, whose frame moveOntoScreen assumed.
void keepOnScreenWhenFramed(QWidget *window, const QWidget &mainWindow);

// The same for a window sized to the screen: where its real frame makes it
// larger than the screen, it is first made smaller by as much.
void fitOnScreenWhenFramed(QWidget *window, const QWidget &mainWindow);

// Processes events other than the user's until a window just shown has its
// frame, for at most `milliseconds`: a window manager adds the frame only
// once the window is on the screen. Without a window manager no frame comes,
// and the wait ends soon after the window is on the screen.
void waitUntilFramed(QWidget *window, int milliseconds);

} // namespace kwe
