#include "map/map_overlays.h"

#include <QPainter>

#include "document/document.h"
#include "editing/editor_state.h"
#include "map/monster_details.h"
#include "map/way_overlay.h"
#include "model/cell_contents.h"
#include "platform/drawing_surface.h"
#include "platform/text.h"

namespace kwe {

MapOverlays::MapOverlays(const Document &document, const EditorState &state, DrawingSurface &surface, int cellPixels,
                         QObject *parent)
    : QObject(parent), document_(document), state_(state), surface_(surface), cellPixels_(cellPixels)
{
    surface.addOverlay(this);

    // A monster's details lie inside its cell, which the map repaints when
    // the monster changes; only switching them on or off repaints them all.
    connect(&state, &EditorState::detailsChanged, this, [this] { surface_.update(); });
    connect(&state, &EditorState::wayToStairsChanged, this, &MapOverlays::followWay);
    // The way can change with any change of the question: a wall painted
    // across it, the player or the stairs moved, the turn limit.
    connect(&document, &Document::cellsChanged, this, &MapOverlays::followWay);
    connect(&document, &Document::questionChanged, this, &MapOverlays::followWay);
    connect(&document, &Document::headerChanged, this, &MapOverlays::followWay);

    surface.setToolTipDelay(kToolTipMilliseconds);
    surface.setToolTips([this](QPoint at) {
        const int c = cellPixels_;
        const Cell cell{at.x() / c + 1, at.y() / c + 1};
        if (at.x() < 0 || at.y() < 0 || !isMapCell(cell.x, cell.y))
            return DrawingSurface::ToolTip{};
        return DrawingSurface::ToolTip{
            qs(cellContentsText(document_.question(), document_.catalogues(), cell)),
            QRect((cell.x - 1) * c, (cell.y - 1) * c, c, c),
        };
    });
}

MapOverlays::~MapOverlays()
{
    surface_.removeOverlay(this);
    surface_.setToolTips({});
}

void MapOverlays::followWay()
{
    const QRegion was = wayArea_;
    const Question &q = document_.question();
    if (state_.wayToStairs()) {
        way_ = findWayToStairs(q);
        wayArea_ = wayArea(way_, q, cellPixels_);
    } else {
        way_ = WayToStairs{};
        wayArea_ = QRegion();
    }
    // The same way in the same place draws the same: most edits leave it.
    const QString caption = wayCaption(way_, q.TurnLimit);
    if (wayArea_ == was && caption == caption_)
        return;
    caption_ = caption;
    surface_.update(was + wayArea_);
}

void MapOverlays::paintOver(QPainter &painter, const QRect &exposed)
{
    const Question &q = document_.question();
    if (state_.details())
        paintMonsterDetails(painter, q, cellPixels_, exposed);
    if (state_.wayToStairs())
        paintWayToStairs(painter, way_, q, cellPixels_, exposed);
}

} // namespace kwe
