#include "map/map_view.h"

#include "document/document.h"
#include "map/map_painter.h"

namespace kwe {

MapView::MapView(Document &document, MapPainter &painter, QObject *parent) : QObject(parent)
{
    connect(&document, &Document::cellsChanged, this, [&painter](const CellList &cells) {
        for (const Cell &cell : cells)
            painter.PutCell(cell.x, cell.y);
    });
    connect(&document, &Document::questionChanged, this, [&painter] { painter.RedrawMap(); });
    // The first corner of a room: a yellow cell without a glyph; with the
    // grid on its grid lines stay.
    connect(&document, &Document::roomCornerMarked, this, [&painter](int x, int y) {
        painter.PaintCell(QStringLiteral("　"), x, y, MapPainter::kWhite, qRgb(255, 255, 0));
    });
}

} // namespace kwe
