#pragma once

#include <initializer_list>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "editing/editor_state.h"
#include "map/palette_window.h"
#include "placement/rooms_window.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {

// The editor with its main window active and the map holding the focus, as
// after a press on the map: the keys of the shapes and the selection then
// act. The tool windows are hidden, so that focus stays in the main window.
class AreaTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        editor->palette().hide();
        editor->roomsWindow().hide();
        main().activateWindow();
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == &main(); }));
        main().Picture1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), main().Picture1);
    }

    EditorState &state() { return editor->state(); }
    Form12 &palette() { return editor->palette(); }

    // A key as the keyboard sends it, to the widget with the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &main(), k, modifiers);
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget *map = main().Picture1;
        QMouseEvent event(type, at, map->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(map, &event);
    }

    // A drag with the left button as a display sends it: the press on the
    // first cell, a move over each further one with the button held, the
    // release on the last.
    void drag(std::initializer_list<Cell> cells)
    {
        const Cell *c = cells.begin();
        mouse(QEvent::MouseButtonPress, cellCentre(c->x, c->y), Qt::LeftButton, Qt::LeftButton);
        for (++c; c != cells.end(); ++c)
            moveOver(cellCentre(c->x, c->y), Qt::LeftButton);
        const Cell last = *(cells.end() - 1);
        mouse(QEvent::MouseButtonRelease, cellCentre(last.x, last.y), Qt::LeftButton, Qt::NoButton);
    }

    // The press only, and moves with the button held, for a drag still under way.
    void pressAndHold(Cell at, std::initializer_list<Cell> moves = {})
    {
        mouse(QEvent::MouseButtonPress, cellCentre(at.x, at.y), Qt::LeftButton, Qt::LeftButton);
        for (const Cell &c : moves)
            moveOver(cellCentre(c.x, c.y), Qt::LeftButton);
    }
    void releaseAt(Cell at) { mouse(QEvent::MouseButtonRelease, cellCentre(at.x, at.y), Qt::LeftButton, Qt::NoButton); }

    // The map as the screen shows it: its canvas with what is drawn over it.
    QImage shownMap() { return main().Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb shownPixel(const QImage &shown, int x, int y, int dx, int dy)
    {
        const int c = editor->cellPixels();
        return shown.pixel((x - 1) * c + dx, (y - 1) * c + dy) | 0xFF000000;
    }

    // Loads a set in place of the one being edited, question 1 on view, as
    // a file would bring it.
    void load(const QuestionBank &set) { editor->document().loadSet(set, set[0], 0); }
    void load(const Question &first)
    {
        QuestionBank set;
        set.fill(emptyQuestion());
        set[0] = first;
        load(set);
    }
};

} // namespace kwe::test
