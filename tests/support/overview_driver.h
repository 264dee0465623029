#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "shell/overview_window.h"

namespace kwe::test {

// The middle of a slot's tile in the overview's grid of tiles.
inline QPoint tileCentre(const OverviewWindow &overview, int slot)
{
    return overview.tileRect(slot).center();
}

inline void clickTile(OverviewWindow &overview, int slot)
{
    QTest::mouseClick(overview.tileGrid(), Qt::LeftButton, {}, tileCentre(overview, slot));
}

// A drag with the left button from one tile to another, as a display sends
// it: the press, moves with the button held, the release; the keys held
// throughout.
inline void dragTile(OverviewWindow &overview, int from, int to, Qt::KeyboardModifiers modifiers = {})
{
    QWidget &grid = *overview.tileGrid();
    const QPoint start = tileCentre(overview, from), end = tileCentre(overview, to);
    const auto send = [&grid, modifiers](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), grid.mapToGlobal(QPointF(at)), Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(&grid, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(20, 5), Qt::LeftButton);
    send(QEvent::MouseMove, (start + end) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, end, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::NoButton);
}

} // namespace kwe::test
