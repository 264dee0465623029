#include "map/map_view.h"

#include "document/document.h"
#include "editing/editor_state.h"
#include "map/map_painter.h"

namespace kwe {

MapView::MapView(Document &document, const EditorState &state, MapPainter &painter, QObject *parent) : QObject(parent)
{
    connect(&document, &Document::cellsChanged, this, [&painter](const CellList &cells) { painter.PutCells(cells); });
    connect(&document, &Document::questionChanged, this, [&painter] { painter.RedrawMap(); });
    // The first corner of a room: a yellow cell without a glyph; with the
    // grid on its grid lines stay.
    connect(&document, &Document::roomCornerMarked, this, [&painter](int x, int y) {
        painter.PaintCell(QStringLiteral("　"), x, y, MapPainter::kWhite, qRgb(255, 255, 0));
    });
    // Switching the grid on draws its lines over the cells as they are;
    // switching it off repaints every cell to its full size.
    connect(&state, &EditorState::gridChanged, this, [&painter](bool on) {
        if (on)
            painter.DrawGrid();
        else
            painter.RedrawMap();
    });
}

} // namespace kwe
