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

// Moves a top-level window's frame to `place`, or the least distance from it
// that keeps the window wholly on the screen that holds `mainWindow`. Before
// the window is first shown its frame is taken to be the main window's, or
// the allowance while the main window has none.
void moveOntoScreen(QWidget *window, QPoint place, FrameAllowance frame, const QWidget &mainWindow);

// Processes events other than the user's until a window just shown is on
// the screen, for at most `milliseconds`: by then a window manager has put
// its frame around it, and its frame geometry is known.
void waitUntilExposed(QWidget *window, int milliseconds);

} // namespace kwe
