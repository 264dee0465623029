#include "map/monster_details.h"

#include <algorithm>
#include <array>
#include <string>

#include <QPainter>

#include "model/question.h"

namespace kwe {

namespace {

// Digits of 3 x 5 pixels, drawn pixel by pixel so that they are as sharp on
// every screen and in a picture as the map's own cells; a font at this size
// is a blur. Each glyph is five rows, top first.
struct SmallGlyph {
    char character;
    std::array<const char *, 5> rows;
};
constexpr std::array<SmallGlyph, 12> kSmallGlyphs = {{
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}},
    {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "###"}},
    {'-', {"...", "...", "###", "...", "..."}},
    // More than fits: the tooltip names the whole number.
    {'.', {"...", "...", "...", "...", "#.#"}},
}};
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
constexpr size_t kLongestOrder = 3;

const SmallGlyph *smallGlyph(char c)
{
    for (const SmallGlyph &glyph : kSmallGlyphs)
        if (glyph.character == c)
            return &glyph;
    return nullptr;
}

// The width of the ring along a cell's edges that the arrows keep to.
int ringOf(int cellPixels)
{
    return std::max(2, cellPixels * 3 / 16);
}

void fill(QPainter &painter, int x, int y, int width, int height, QRgb color)
{
    painter.fillRect(QRect(x, y, width, height), QColor::fromRgb(color));
}

// An arrow on the edge the monster faces: rows 2, 4, 6 ... pixels wide
// towards the middle of the edge; towards a corner, a wedge in the corner.
void paintFacingArrow(QPainter &painter, int ox, int oy, int dirX, int dirY, int c)
{
    const int ring = ringOf(c);
    const int middle = c / 2;
    if (dirX == 0 && dirY == 0)
        return;
    if (dirX == 0 || dirY == 0) {
        for (int r = 0; r < ring; ++r) {
            const int from = middle - 1 - r, length = 2 * (r + 1);
            if (dirY != 0)
                fill(painter, ox + from, oy + (dirY < 0 ? r : c - 1 - r), length, 1, kFacingArrowColor);
            else
                fill(painter, ox + (dirX < 0 ? r : c - 1 - r), oy + from, 1, length, kFacingArrowColor);
        }
        return;
    }
    const int wedge = ring + 1;
    for (int r = 0; r < wedge; ++r) {
        const int y = oy + (dirY < 0 ? r : c - 1 - r);
        const int length = wedge - r;
        fill(painter, dirX < 0 ? ox : ox + c - length, y, length, 1, kFacingArrowColor);
    }
}

// The action order right-aligned against the ring's inner edge, above it.
void paintOrder(QPainter &painter, int ox, int oy, int order, int c)
{
    std::string text = std::to_string(order);
    if (text.size() > kLongestOrder)
        text = ".";
    const int ring = ringOf(c);
    // A dark margin on the left, the right and below; above, the waiting
    // mark may need the room.
    const int width = static_cast<int>(text.size()) * (kGlyphWidth + 1) + 1;
    const int height = kGlyphHeight + 1;
    const int left = std::max(ox, ox + c - ring - width);
    const int top = oy + c - ring - height;
    fill(painter, left, top, width, height, kOrderBoxColor);
    for (size_t k = 0; k < text.size(); ++k) {
        const SmallGlyph *glyph = smallGlyph(text[k]);
        if (!glyph)
            continue;
        const int gx = left + 1 + static_cast<int>(k) * (kGlyphWidth + 1);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col)
                if (glyph->rows[static_cast<size_t>(row)][col] == '#')
                    fill(painter, gx + col, top + row, 1, 1, kOrderInkColor);
    }
}

// Two upright bars, a pause, on a dark box inside the ring at the upper
// left, above the order's digits.
void paintWaitingMark(QPainter &painter, int ox, int oy, int c)
{
    const int ring = ringOf(c);
    const int height = c - 2 * ring - kGlyphHeight - 1;
    fill(painter, ox + ring, oy + ring, 5, height, kOrderBoxColor);
    fill(painter, ox + ring + 1, oy + ring, 1, height, kWaitingMarkColor);
    fill(painter, ox + ring + 3, oy + ring, 1, height, kWaitingMarkColor);
}

} // namespace

void paintMonsterDetails(QPainter &painter, const Question &q, int cellPixels, const QRect &area)
{
    const int c = cellPixels;
    for (int i = 1; i < kMonsterEntries; ++i) {
        const MonsterRec &m = q.Monsters[static_cast<size_t>(i)];
        if (m.Kind == kEmptyKind || !isMapCell(m.X, m.Y))
            continue;
        // The first entry on a cell is the one the map shows there.
        const auto earlier = std::find_if(q.Monsters.begin() + 1, q.Monsters.begin() + i, [&m](const MonsterRec &o) {
            return o.Kind != kEmptyKind && o.X == m.X && o.Y == m.Y;
        });
        if (earlier != q.Monsters.begin() + i)
            continue;
        const int ox = (m.X - 1) * c, oy = (m.Y - 1) * c;
        if (!area.intersects(QRect(ox, oy, c, c)))
            continue;
        paintOrder(painter, ox, oy, m.Order, c);
        if (m.Waiting == kTrue)
            paintWaitingMark(painter, ox, oy, c);
        // A facing outside -1..1 (a file may hold one) points nowhere.
        if (m.DirX >= -1 && m.DirX <= 1 && m.DirY >= -1 && m.DirY <= 1)
            paintFacingArrow(painter, ox, oy, m.DirX, m.DirY, c);
    }
}

} // namespace kwe
