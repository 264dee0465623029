#include "map/region_overlay.h"

#include <QPainter>
#include <QPen>

#include "editing/editor_state.h"
#include "model/cell_rect.h"
#include "model/terrain_shapes.h"

namespace kwe {

namespace {

} // namespace

RegionOverlay::RegionOverlay(const EditorState &state, const Catalogues &catalogues, DrawingSurface &surface,
                             int cellPixels, QObject *parent)
    : QObject(parent), state_(state), surface_(surface), cellPixels_(cellPixels),
      picture_(catalogues, state, cellPixels)
{
    surface_.addOverlay(this);
    connect(&state_, &EditorState::selectionChanged, this, &RegionOverlay::followAll);
    connect(&state_, &EditorState::shapePreviewChanged, this, &RegionOverlay::followAll);
    connect(&state_, &EditorState::floatingMoved, this, &RegionOverlay::followAll);
    connect(&state_, &EditorState::floatingChanged, this, [this] {
        paintFloatingPicture();
        // The same place may show another region now.
        surface_.update(shownFloating_);
        followAll();
    });
    connect(&state_, &EditorState::gridChanged, this, [this] {
        if (!state_.floating())
            return;
        paintFloatingPicture();
        surface_.update(shownFloating_);
        surface_.update(shownVacated_);
    });
}

RegionOverlay::~RegionOverlay()
{
    surface_.removeOverlay(this);
}

QRect RegionOverlay::pixelsOf(const CellRect &rect) const
{
    if (rect.empty())
        return {};
    return QRect((rect.left - 1) * cellPixels_, (rect.top - 1) * cellPixels_, rect.width * cellPixels_,
                 rect.height * cellPixels_);
}

QRect RegionOverlay::selectionNow() const
{
    // While a drag moves the contents, the outline goes with them.
    const auto &floating = state_.floating();
    if (!state_.selection() || (floating && floating->movedFrom))
        return {};
    return pixelsOf(*state_.selection());
}

QRect RegionOverlay::previewNow() const
{
    const auto &preview = state_.shapePreview();
    return preview ? pixelsOf(clippedToMap(rectBetween(preview->from, preview->to))) : QRect();
}

QRect RegionOverlay::floatingNow() const
{
    const auto &floating = state_.floating();
    if (!floating)
        return {};
    return pixelsOf(
        clippedToMap({floating->topLeft.x, floating->topLeft.y, floating->region.width, floating->region.height}));
}

QRect RegionOverlay::vacatedNow() const
{
    const auto &floating = state_.floating();
    return floating && floating->movedFrom ? pixelsOf(clippedToMap(*floating->movedFrom)) : QRect();
}

void RegionOverlay::follow(QRect &shown, const QRect &now)
{
    if (shown == now)
        return;
    // Two updates rather than their union: a small rectangle that jumps
    // across the map repaints two small areas.
    surface_.update(shown);
    surface_.update(now);
    shown = now;
}

void RegionOverlay::followAll()
{
    follow(shownSelection_, selectionNow());
    follow(shownPreview_, previewNow());
    follow(shownVacated_, vacatedNow());
    follow(shownFloating_, floatingNow());
}

void RegionOverlay::paintFloatingPicture()
{
    const auto &floating = state_.floating();
    pictureRect_ = floating ? picture_.paint(floating->region) : QRect();
}

void RegionOverlay::paintOver(QPainter &painter, const QRect &exposed)
{
    if (shownVacated_.intersects(exposed))
        paintVacated(painter, shownVacated_);
    if (shownFloating_.intersects(exposed)) {
        const auto &floating = state_.floating();
        // The picture from the region's top-left cell, which may lie off the map.
        const QPoint origin((floating->topLeft.x - 1) * cellPixels_, (floating->topLeft.y - 1) * cellPixels_);
        painter.drawImage(origin, picture_.image(), pictureRect_);
        paintOutline(painter, shownFloating_);
    }
    if (shownPreview_.intersects(exposed))
        paintPreview(painter);
    if (shownSelection_.intersects(exposed))
        paintOutline(painter, shownSelection_);
}

void RegionOverlay::paintOutline(QPainter &painter, const QRect &pixels) const
{
    // A white line on the rectangle's outermost pixels and a black one inside
    // it: one of them shows on every colour the map has. Filled, not stroked:
    // a dashed pen around the whole map cost several repaints of it.
    const auto frame = [&painter](const QRect &r, const QColor &color) {
        painter.fillRect(r.left(), r.top(), r.width(), 1, color);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, color);
        painter.fillRect(r.left(), r.top(), 1, r.height(), color);
        painter.fillRect(r.right(), r.top(), 1, r.height(), color);
    };
    frame(pixels, Qt::white);
    if (pixels.width() > 2 && pixels.height() > 2)
        frame(pixels.adjusted(1, 1, -1, -1), Qt::black);
}

void RegionOverlay::paintPreview(QPainter &painter) const
{
    const ShapePreview &preview = *state_.shapePreview();
    // Opaque: blending the map through a preview of the whole map cost
    // several times a repaint of it at each step of the pointer.
    const QColor color = QColor::fromRgb(MapPainter::terrainColor(preview.terrain).value_or(MapPainter::kBlack));
    if (preview.shape == MapShape::Rectangle) {
        painter.fillRect(shownPreview_, color);
        paintOutline(painter, shownPreview_);
        return;
    }
    // A line: its cells, each outlined, so that it shows over cells of its
    // own colour too.
    for (const Cell &cell : lineCells(preview.from, preview.to)) {
        if (!isMapCell(cell.x, cell.y))
            continue;
        const QRect pixels = pixelsOf({cell.x, cell.y, 1, 1});
        painter.fillRect(pixels, color);
        paintOutline(painter, pixels);
    }
}

void RegionOverlay::paintVacated(QPainter &painter, const QRect &pixels) const
{
    // Wall with nothing on it, as the map paints such cells.
    painter.fillRect(pixels, QColor::fromRgb(*MapPainter::terrainColor(kTerrainWall)));
    if (!state_.grid())
        return;
    painter.setPen(QPen(QColor::fromRgb(MapPainter::kGridColor), 0));
    for (int x = pixels.left() + cellPixels_ - 1; x <= pixels.right(); x += cellPixels_)
        painter.drawLine(x, pixels.top(), x, pixels.bottom());
    for (int y = pixels.top() + cellPixels_ - 1; y <= pixels.bottom(); y += cellPixels_)
        painter.drawLine(pixels.left(), y, pixels.right(), y);
}

} // namespace kwe
