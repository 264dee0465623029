#include "map/map_painter.h"

#include "model/catalogues.h"
#include "model/puzzle.h"
#include "model/question.h"
#include "platform/drawing_surface.h"
#include "platform/text.h"

namespace kwe {

namespace {

const QString kBlankGlyph = QStringLiteral("　");
const QString kStairsGlyph = QStringLiteral("△");

} // namespace

MapPainter::MapPainter(const Catalogues &catalogues, const Question &question, DrawingSurface &surface,
                       std::function<bool()> gridOn, int cellPixels)
    : catalogues_(catalogues), question_(question), surface_(surface), gridOn_(std::move(gridOn)),
      cellPixels_(cellPixels)
{
}

QRgb MapPainter::levelColor(int level)
{
    if (level < 1)
        return qRgb(0, 0, 0);
    if (level == 1)
        return qRgb(0, 255, 0);
    if (level == 2)
        return qRgb(0, 255, 255);
    return qRgb(255, 0, 0);
}

std::optional<QRgb> MapPainter::terrainColor(int terrain)
{
    switch (terrain % 4) { // truncating: the remainder takes the code's sign
    case 0:
        return qRgb(0, 0, 0);
    case 1:
        return qRgb(0, 128, 128);
    case 2:
        return qRgb(160, 0, 0);
    case 3:
        return qRgb(128, 0, 0);
    default:
        return std::nullopt;
    }
}

void MapPainter::PutCell(int x, int y)
{
    if (!isMapCell(x, y))
        return;
    const Question &q = question_;
    const Catalogues &cat = catalogues_;

    const int m = FindMonsterAt(q, x, y);
    if (m == 0) {
        PaintTerrainCell(qs(glyphAt(KindGlyphs, q.Monsters[0].Kind + 1)), x, y);
        return;
    }
    if (m >= 1) {
        const MonsterRec &monster = q.Monsters[m];
        PaintTerrainCell(qs(glyphAt(KindGlyphs, monster.Kind + 1)), x, y, levelColor(monster.Level));
        return;
    }
    const int slot = q.ItemAt(x, y);
    if (slot >= 1) {
        const int category = slot <= kMaxItems ? q.Items[static_cast<size_t>(slot)].Category : -1;
        PaintTerrainCell(qs(glyphAt(CategoryGlyphs, category + 1)), x, y);
        return;
    }
    const int trap = q.TrapAt(x, y);
    if (trap >= 0) {
        PaintTerrainCell(qs(cat.trapGlyph(trap)), x, y);
        return;
    }
    if (x == q.StairsX && y == q.StairsY) {
        PaintTerrainCell(kStairsGlyph, x, y);
        return;
    }
    PaintTerrainCell(kBlankGlyph, x, y);
}

void MapPainter::PaintTerrainCell(const QString &glyph, int x, int y, QRgb foreColor)
{
    const auto background = terrainColor(question_.Terrain(x, y));
    if (!background)
        return;
    PaintCell(glyph, x, y, foreColor, *background);
}

void MapPainter::PaintCell(const QString &glyph, int x, int y, QRgb foreColor, QRgb backColor)
{
    const bool grid = gridOn_();
    const int ox = (x - 1) * cellPixels_;
    const int oy = (y - 1) * cellPixels_;
    const int e = grid ? cellPixels_ - 2 : cellPixels_ - 1;
    if (glyph == kBlankGlyph) {
        surface_.fillBox(ox, oy, ox + e, oy + e, backColor);
        return;
    }
    if (!glyph.isEmpty()) {
        // Filling the whole cell instead of leaving the grid's column and row
        // makes no difference: the grid lines are drawn over them.
        surface_.drawGlyphCell(glyph.front(), ox, oy, cellPixels_, foreColor, backColor,
                               grid ? std::optional<QRgb>(kGridColor) : std::nullopt);
        return;
    }
    surface_.fillBox(ox, oy, ox + e, oy + e, backColor);
    if (grid) {
        surface_.drawLine(x * cellPixels_ - 1, oy, x * cellPixels_ - 1, y * cellPixels_ - 1, kGridColor);
        surface_.drawLine(ox, y * cellPixels_ - 1, x * cellPixels_ - 1, y * cellPixels_ - 1, kGridColor);
    }
}

void MapPainter::RedrawMap()
{
    const DrawingSurface::Batch wholeMap(surface_);
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x)
            PutCell(x, y);
    if (gridOn_())
        DrawGrid();
}

void MapPainter::DrawGrid()
{
    // One screen update for all 60 lines: updating each line on its own
    // makes a region of hundreds of rectangles to paint.
    const DrawingSurface::Batch wholeGrid(surface_);
    for (int i = 1; i <= kMapColumns; ++i)
        surface_.drawLine(i * cellPixels_ - 1, 0, i * cellPixels_ - 1, kMapRows * cellPixels_ - 1, kGridColor);
    for (int i = 1; i <= kMapRows; ++i)
        surface_.drawLine(0, i * cellPixels_ - 1, kMapColumns * cellPixels_ - 1, i * cellPixels_ - 1, kGridColor);
}

} // namespace kwe
