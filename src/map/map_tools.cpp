#include "map/map_tools.h"

#include <algorithm>

#include "document/document.h"
#include "model/common.h"
#include "model/map_edits.h"
#include "model/terrain_shapes.h"
#include "platform/text.h"

namespace kwe {

MapTools::MapTools(Document &document, EditorState &state, int cellPixels, QObject *parent)
    : QObject(parent), document_(document), state_(state), cellPixels_(cellPixels), area_(document, state)
{
}

int MapTools::cellOf(double pixels) const
{
    // A pointer far off the surface still fits an int; the clamping that
    // follows makes it an edge cell anyway.
    const double rounded = std::clamp(roundHalfEven(pixels), -1.0e6, 1.0e6);
    const int cell = std::max(cellPixels_, 1);
    return static_cast<int>(rounded) / cell + 1; // truncates toward zero
}

void MapTools::Picture1_MouseDown(int button, double px, double py)
{
    const int x = std::min(cellOf(px), kMapColumns);
    const int y = std::min(cellOf(py), kMapRows);
    // A press on the surface always lies on the map; anything else would
    // write into the border ring or outside the grids.
    if (!isMapCell(x, y))
        return;

    strokeCell_.reset();
    if (area_.press(button, {x, y}))
        return;
    const std::optional<MapTool> tool = state_.tool();
    if (!tool)
        return;
    switch (*tool) {
    case MapTool::MapParts:
        // The press and the drag that follows, up to the release, are one step.
        stroke_.emplace(document_);
        paintTerrain(x, y);
        strokeCell_ = Cell{x, y};
        break;
    case MapTool::Stairs:
        document_.placeStairs(x, y);
        break;
    case MapTool::Player:
        document_.placePlayer(x, y);
        break;
    default:
        emit otherToolPressed(*tool, x, y);
        break;
    }
}

void MapTools::Picture1_MouseMove(int buttons, double px, double py)
{
    // Beyond an edge of the surface the pointer counts as the nearest edge cell.
    const int x = std::clamp(cellOf(px), 1, kMapColumns);
    const int y = std::clamp(cellOf(py), 1, kMapRows);

    if (area_.move(buttons, {x, y})) {
        strokeCell_.reset();
    } else if (buttons == 1 && state_.tool() == MapTool::MapParts) {
        // A release of another button ended the stroke while the left one
        // stayed down: the rest of the drag is a stroke of its own.
        if (!stroke_) {
            stroke_.emplace(document_);
            strokeCell_.reset();
        }
        // A quick pointer skips cells between two moves: the stroke paints
        // the line between them, so that it has no gaps.
        const CellList cells = strokeCell_ ? lineCells(*strokeCell_, {x, y}) : CellList{{x, y}};
        for (size_t i = strokeCell_ ? 1 : 0; i < cells.size(); ++i)
            paintTerrain(cells[i].x, cells[i].y);
        strokeCell_ = Cell{x, y};
    } else {
        // Moves that paint nothing break the line.
        strokeCell_.reset();
    }
    emit pointerOverCell(x, y);
}

QString MapTools::cellCaption(int x, int y)
{
    return QStringLiteral("(") + qs(formatSigned(x)) + QStringLiteral(",") + qs(formatSigned(y)) + QStringLiteral(")");
}

void MapTools::Picture1_MouseUp(int button, double px, double py)
{
    if (area_.release(button, {std::clamp(cellOf(px), 1, kMapColumns), std::clamp(cellOf(py), 1, kMapRows)}))
        return;
    stroke_.reset();
    strokeCell_.reset();
}

void MapTools::paintTerrain(int x, int y)
{
    // With no terrain chosen the cell keeps its terrain, painted as it is:
    // it is repainted all the same, and no step is made.
    if (const std::optional<int16_t> terrain = state_.terrain())
        document_.paintTerrain(x, y, *terrain);
    else
        document_.paintTerrain(x, y, document_.question().Terrain(x, y));
}

void MapTools::Option6_DblClick()
{
    document_.removeStairs();
}

} // namespace kwe
