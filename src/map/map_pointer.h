#pragma once

#include <optional>

#include <QCursor>
#include <QObject>

#include "editing/editor_state.h"
#include "model/cell.h"

class QWidget;

namespace kwe {

// The pointer over the map says what a press does: the ordinary arrow for
// the pencil and the described tools, a cross with the shape's sign for the
// line, the rectangle, the fill and the selection tool, the four arrows over
// the selection's contents (a drag moves them) and while they move, and the
// copy arrow while a paste floats.
class MapPointer : public QObject
{
    Q_OBJECT
public:
    MapPointer(const EditorState &state, QWidget &map, QObject *parent = nullptr);

    // The pointer moved over map cell (x, y).
    void pointerOverCell(int x, int y);

    // The cursor for a shape or the selection tool.
    static QCursor shapeCursor(std::optional<MapShape> shape);

private:
    enum class Look { Arrow, Line, Rectangle, Fill, Select, Move, Paste };
    Look lookNow() const;
    void show();

    const EditorState &state_;
    QWidget &map_;
    std::optional<Cell> over_;
    std::optional<Look> shown_;
    // Made once: making a cursor's picture costs more than a repaint of the
    // map.
    const QCursor line_, rectangle_, fill_, select_;
};

} // namespace kwe
