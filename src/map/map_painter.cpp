#include "map/map_painter.h"

#include <array>

#include "editing/editor_state.h"
#include "model/catalogues.h"
#include "model/puzzle.h"
#include "model/question.h"
#include "platform/canvas.h"
#include "platform/text.h"

namespace kwe {

namespace {

constexpr char16_t kBlank = u'\u3000';
constexpr char16_t kStairs = u'△';
constexpr char16_t kNoGlyph = 0;

} // namespace

MapPainter::MapPainter(const Catalogues &catalogues, const Question &question, Canvas &canvas, const EditorState &state,
                       int cellPixels)
    : catalogues_(catalogues), question_(question), canvas_(canvas), state_(state), cellPixels_(cellPixels)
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
    const QRgb background = terrainBackground(terrain);
    return background == kNoBackground ? std::nullopt : std::optional<QRgb>(background);
}

QRgb MapPainter::terrainBackground(int terrain)
{
    // By the remainder of the code divided by 4, which has the sign of the
    // code (division truncates); a negative remainder has no colour.
    static constexpr QRgb kByRemainder[7] = {kNoBackground, kNoBackground, kNoBackground, 0xFF000000,
                                             0xFF008080,    0xFFA00000,    0xFF800000};
    return kByRemainder[terrain % 4 + 3];
}

// The glyph and colour a cell shows; the glyph is 0 for none at all (a value
// without a glyph), kBlank for an empty cell. `shown` is the monster entry
// that stands there, or -1.
inline MapPainter::CellLook MapPainter::lookOf(int x, int y, int shown) const
{
    const Question &q = question_;
    if (shown == 0)
        return {glyphChar(KindGlyphs, q.Monsters[0].Kind + 1), kWhite};
    if (shown >= 1) {
        const MonsterRec &monster = q.Monsters[static_cast<size_t>(shown)];
        return {glyphChar(KindGlyphs, monster.Kind + 1), levelColor(monster.Level)};
    }
    const int slot = q.ItemAt(x, y);
    if (slot >= 1) {
        const int category = slot <= kMaxItems ? q.Items[static_cast<size_t>(slot)].Category : -1;
        return {glyphChar(CategoryGlyphs, category + 1), kWhite};
    }
    const int trap = q.TrapAt(x, y);
    if (trap >= 0) {
        const std::u16string *glyph =
            trap < kTrapEntries ? &catalogues_.TrapCatalog[static_cast<size_t>(trap)].Glyph : nullptr;
        return {glyph && !glyph->empty() ? glyph->front() : kNoGlyph, kWhite};
    }
    if (x == q.StairsX && y == q.StairsY)
        return {kStairs, kWhite};
    return {kBlank, kWhite};
}

void MapPainter::PutCell(int x, int y)
{
    putCell(x, y, state_.grid());
}

void MapPainter::PutCells(const CellList &cells)
{
    // Edits give each cell once: a list of them all is the whole map, which
    // the repaint of the whole map paints faster.
    if (cells.size() >= static_cast<size_t>(kMapColumns * kMapRows)) {
        RedrawMap();
        return;
    }
    // One screen update for the cells' bounds: a fill or a paste changes
    // hundreds of cells, whose rectangles one by one make a region that
    // costs more to paint than the whole map.
    const std::optional<Canvas::Batch> batch =
        cells.size() > 1 ? std::optional<Canvas::Batch>(std::in_place, canvas_) : std::nullopt;
    const bool grid = state_.grid();
    for (const Cell &cell : cells)
        putCell(cell.x, cell.y, grid);
}

void MapPainter::putCell(int x, int y, bool grid)
{
    if (!isMapCell(x, y))
        return;
    paintTerrainCell(lookOf(x, y, FindMonsterAt(question_, x, y)), x, y, grid);
}

void MapPainter::PaintCell(const QString &glyph, int x, int y, QRgb foreColor, QRgb backColor)
{
    paintCell(glyphOf(glyph), x, y, foreColor, backColor, state_.grid());
}

char16_t MapPainter::glyphOf(const QString &glyph)
{
    return glyph.isEmpty() ? kNoGlyph : glyph.front().unicode();
}

char16_t MapPainter::glyphChar(const std::u16string &glyphs, int position)
{
    return position >= 1 && position <= static_cast<int>(glyphs.size()) ? glyphs[static_cast<size_t>(position - 1)]
                                                                        : kNoGlyph;
}

void MapPainter::paintTerrainCell(CellLook look, int x, int y, bool grid)
{
    const QRgb background = terrainBackground(question_.Terrain(x, y));
    if (background == kNoBackground)
        return;
    paintCell(look.glyph, x, y, look.fore, background, grid);
}

void MapPainter::paintCell(char16_t glyph, int x, int y, QRgb foreColor, QRgb backColor, bool grid)
{
    const int ox = (x - 1) * cellPixels_;
    const int oy = (y - 1) * cellPixels_;
    const int e = grid ? cellPixels_ - 2 : cellPixels_ - 1;
    if (glyph == kBlank) {
        canvas_.fillBox(ox, oy, ox + e, oy + e, backColor);
        return;
    }
    if (glyph != kNoGlyph) {
        // Filling the whole cell instead of leaving the grid's column and row
        // makes no difference: the grid lines are drawn over them.
        canvas_.drawGlyphCell(QChar(glyph), ox, oy, cellPixels_, foreColor, backColor,
                              grid ? std::optional<QRgb>(kGridColor) : std::nullopt);
        return;
    }
    canvas_.fillBox(ox, oy, ox + e, oy + e, backColor);
    if (grid) {
        canvas_.drawLine(x * cellPixels_ - 1, oy, x * cellPixels_ - 1, y * cellPixels_ - 1, kGridColor);
        canvas_.drawLine(ox, y * cellPixels_ - 1, x * cellPixels_ - 1, y * cellPixels_ - 1, kGridColor);
    }
}

void MapPainter::RedrawMap()
{
    const bool grid = state_.grid();
    // Which entry each cell shows, as FindMonsterAt would find it: the first
    // entry on a cell wins, so the list is laid down from its end.
    std::array<int8_t, kGridColumns * kGridRows> shown;
    shown.fill(-1);
    const Question &q = question_;
    for (int i = kMonsterEntries - 1; i >= 0; --i) {
        const MonsterRec &m = q.Monsters[static_cast<size_t>(i)];
        if (m.Kind != kEmptyKind && isMapCell(m.X, m.Y))
            shown[static_cast<size_t>(m.X * kGridRows + m.Y)] = static_cast<int8_t>(i);
    }
    // Every cell as PutCell paints it, row by row, drawn in one pass. With
    // the grid on, each cell's tile carries its two grid lines, and a cell
    // that is not painted still gets them: together they are exactly the
    // lines DrawGrid would draw over the cells afterwards.
    std::array<uint64_t, kMapColumns * kMapRows> looks;
    uint64_t *look = looks.data();
    for (int y = 1; y <= kMapRows; ++y) {
        for (int x = 1; x <= kMapColumns; ++x, ++look) {
            const QRgb background = terrainBackground(q.Terrain(x, y));
            if (background == kNoBackground) {
                *look = Canvas::kCellLeftAlone;
                continue;
            }
            const CellLook cell = lookOf(x, y, shown[static_cast<size_t>(x * kGridRows + y)]);
            // The blank glyph is never drawn; neither is a value without one.
            *look = Canvas::cellLook(cell.glyph == kBlank ? kNoGlyph : cell.glyph, cell.fore, background);
        }
    }
    canvas_.drawCellGrid(looks.data(), kMapColumns, kMapRows, cellPixels_,
                         grid ? std::optional<QRgb>(kGridColor) : std::nullopt);
}

void MapPainter::DrawGrid()
{
    // All 60 lines in one screen update: updating each line on its own
    // makes a region of hundreds of rectangles to paint.
    canvas_.drawGridLines(kMapColumns, kMapRows, cellPixels_, kGridColor);
}

} // namespace kwe
