// The whole-map repaint and the grid draw all cells in one pass; their pixels
// must be exactly those of PutCell on every cell, row by row, followed by the
// grid's 60 lines drawn one by one over whatever the canvas held before.
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "editing/editor_state.h"
#include "map/map_painter.h"
#include "map/map_render.h"
#include "model/catalogues.h"
#include "model/question.h"
#include "platform/canvas.h"
#include "support/image_difference.h"

namespace kwe::test {
namespace {

constexpr int kCell = 16;
constexpr int kWidth = kMapColumns * kCell;
constexpr int kHeight = kMapRows * kCell;

// Stripes of many colours, so that a pixel a paint should leave alone, or
// one it should have drawn, shows.
void paintStripes(Canvas &canvas)
{
    for (int y = 0; y < canvas.height(); ++y)
        canvas.fillBox(0, y, canvas.width() - 1, y, qRgb(y % 256, (y * 7) % 256, 90));
}

// The grid's lines one by one, each over the whole map.
void drawGridLineByLine(Canvas &canvas)
{
    for (int i = 1; i <= kMapColumns; ++i)
        canvas.drawLine(i * kCell - 1, 0, i * kCell - 1, kMapRows * kCell - 1, MapPainter::kGridColor);
    for (int i = 1; i <= kMapRows; ++i)
        canvas.drawLine(0, i * kCell - 1, kMapColumns * kCell - 1, i * kCell - 1, MapPainter::kGridColor);
}

class MapRedrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogues.InitCatalogues();
        question = emptyQuestion();
        // Every terrain code from -6 to 9 (the negative ones leave their
        // cells alone), every trap code and some without a glyph, monsters of
        // every level, free and unknown item slots, the stairs and the
        // player, and plain cells between them.
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x) {
                question.Terrain(x, y) = static_cast<int16_t>((x + 3 * y) % 16 - 6);
                question.TrapAt(x, y) = static_cast<int16_t>((x * y) % 25 - 3);
            }
        for (int entry = 1; entry < kMonsterEntries; ++entry) {
            MonsterRec &m = question.Monsters[static_cast<size_t>(entry)];
            m.Kind = static_cast<int16_t>(entry % 29 - 1);
            m.Level = static_cast<int16_t>(entry % 5);
            m.X = static_cast<int16_t>(entry * 2 - 1);
            m.Y = static_cast<int16_t>(entry % kMapRows + 1);
        }
        question.Monsters[0].X = 4;
        question.Monsters[0].Y = 9;
        for (int slot = 1; slot <= 50; ++slot) {
            question.Items[static_cast<size_t>(slot)].Category = static_cast<int16_t>(slot % 14 - 1);
            question.ItemAt(kMapColumns - slot % 30, slot % 20 + 3) = static_cast<int16_t>(slot);
        }
        question.ItemAt(7, 7) = kMaxItems + 5;
        question.StairsX = 30;
        question.StairsY = 2;
    }

    // The map as PutCell paints every cell and the lines then drawn over it,
    // from the stripes or from a new canvas's black.
    QImage cellByCell(bool grid, bool fromStripes = true)
    {
        Canvas canvas(kWidth, kHeight);
        if (fromStripes)
            paintStripes(canvas);
        EditorState state;
        state.setGrid(grid);
        MapPainter painter(catalogues, question, canvas, state, kCell);
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x)
                painter.PutCell(x, y);
        if (grid)
            drawGridLineByLine(canvas);
        return canvas.image().copy();
    }

    Catalogues catalogues;
    Question question;
};

TEST_F(MapRedrawTest, RedrawMapGivesThePixelsOfPutCellOnEveryCellAndThenTheLines)
{
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid on" : "grid off");
        Canvas canvas(kWidth, kHeight);
        paintStripes(canvas);
        EditorState state;
        state.setGrid(grid);
        MapPainter painter(catalogues, question, canvas, state, kCell);
        painter.RedrawMap();
        EXPECT_EQ(firstDifference(canvas.image(), cellByCell(grid)), "") << "first repaint";
        // Once more over itself, from the tiles made by the first.
        painter.RedrawMap();
        EXPECT_EQ(firstDifference(canvas.image(), cellByCell(grid)), "") << "second repaint";
        // A picture starts black and is painted the same way.
        QImage picture;
        render(question, catalogues, picture, grid);
        EXPECT_EQ(firstDifference(picture, cellByCell(grid, false)), "") << "picture";
    }
}

TEST_F(MapRedrawTest, DrawGridDrawsTheLinesOverWhateverIsThere)
{
    Canvas canvas(kWidth, kHeight), reference(kWidth, kHeight);
    paintStripes(canvas);
    paintStripes(reference);
    EditorState state;
    MapPainter painter(catalogues, question, canvas, state, kCell);
    painter.DrawGrid();
    drawGridLineByLine(reference);
    EXPECT_EQ(firstDifference(canvas.image(), reference.image()), "");
}

// Squares beyond the image's edge are cut as drawGlyphCell cuts them, and a
// square left alone still gets its lines where they fall on the image.
TEST(CanvasGridTest, AGridLargerThanTheImageIsCutAtItsEdge)
{
    constexpr int kColumns = 4, kRows = 3, kSide = 16;
    const uint64_t looks[kColumns * kRows] = {
        Canvas::cellLook(u'Ａ', 0xFF00FF00, 0xFF000000),
        Canvas::kCellLeftAlone,
        Canvas::cellLook(0, 0xFFFFFFFF, 0xFF008080),
        Canvas::cellLook(u'嘘', 0xFFFFFFFF, 0xFFA00000),
        Canvas::kCellLeftAlone,
        Canvas::cellLook(u'△', 0xFFFFFFFF, 0xFF800000),
        Canvas::cellLook(u'＠', 0xFFFFFFFF, 0xFF000000),
        Canvas::kCellLeftAlone,
        Canvas::cellLook(u'Ｚ', 0xFFFF0000, 0xFF008080),
        Canvas::cellLook(0, 0xFFFFFFFF, 0xFF000000),
        Canvas::kCellLeftAlone,
        Canvas::cellLook(u'＄', 0xFF00FFFF, 0xFFA00000),
    };
    for (const std::optional<QRgb> lines : {std::optional<QRgb>(), std::optional<QRgb>(MapPainter::kGridColor)}) {
        SCOPED_TRACE(lines ? "with lines" : "without lines");
        Canvas canvas(55, 37), reference(55, 37);
        paintStripes(canvas);
        paintStripes(reference);
        canvas.drawCellGrid(looks, kColumns, kRows, kSide, lines);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const uint64_t look = looks[row * kColumns + column];
                const int x = column * kSide, y = row * kSide;
                if (look != Canvas::kCellLeftAlone) {
                    const auto glyph = static_cast<char16_t>(look >> 48);
                    reference.fillBox(x, y, x + kSide - 1, y + kSide - 1, 0xFF000000 | static_cast<QRgb>(look));
                    if (glyph != 0)
                        reference.drawGlyph(QChar(glyph), x, y, 0xFF000000 | static_cast<QRgb>(look >> 24));
                }
                if (lines) {
                    reference.drawLine(x + kSide - 1, y, x + kSide - 1, y + kSide - 1, *lines);
                    reference.drawLine(x, y + kSide - 1, x + kSide - 1, y + kSide - 1, *lines);
                }
            }
        EXPECT_EQ(firstDifference(canvas.image(), reference.image()), "");
    }
}

// A canvas inside another shares its pixels: it must draw exactly as a canvas
// of its own, leave the host's pixels outside it alone, and keep copies of
// either image as they were when taken.
TEST(CanvasInsideTest, DrawsAsACanvasOfItsOwnAndCopiesStayAsTaken)
{
    Canvas host(120, 90);
    paintStripes(host);
    const QImage hostBefore = host.image().copy();
    const QRect area(10, 12, 64, 48);
    Canvas inside(host, area), alone(area.width(), area.height());
    EXPECT_EQ(inside.image().size(), area.size());
    const QImage insideBefore = inside.image(); // a copy, sharing until drawn on
    const auto draw = [](Canvas &c) {
        c.fillBox(3, 4, 20, 30, 0xFF123456);
        c.drawGlyphCell(QChar(u'Ａ'), 16, 16, 16, 0xFF00FF00, 0xFF000000, MapPainter::kGridColor);
        const uint64_t looks[] = {Canvas::cellLook(u'＠', 0xFFFFFFFF, 0xFFA00000), Canvas::kCellLeftAlone,
                                  Canvas::cellLook(0, 0xFFFFFFFF, 0xFF008080), Canvas::cellLook(u'△', 0xFFFFFFFF, 0)};
        c.drawCellGrid(looks, 2, 2, 16, MapPainter::kGridColor);
        c.drawGridLines(4, 3, 16, MapPainter::kGridColor);
    };
    draw(inside);
    draw(alone);
    EXPECT_EQ(firstDifference(inside.image(), alone.image()), "");
    // A new canvas's image, black, outlives its canvas.
    const QImage black = Canvas(area.width(), area.height()).image();
    EXPECT_EQ(firstDifference(insideBefore, black), "") << "a copy taken before drawing keeps its pixels";
    for (int y = 0; y < host.height(); ++y) {
        for (int x = 0; x < host.width(); ++x) {
            if (!area.contains(x, y)) {
                ASSERT_EQ(host.image().pixel(x, y), hostBefore.pixel(x, y)) << x << "," << y;
            }
        }
    }

    // The host's image copied and drawn on: both go on drawing correctly.
    const QImage hostCopy = host.image();
    host.fillBox(0, 0, 119, 89, 0xFF222222);
    draw(inside);
    EXPECT_EQ(firstDifference(inside.image(), alone.image()), "");
    EXPECT_EQ(host.image().pixel(5, 5), 0xFF222222u);
    EXPECT_EQ(hostCopy.pixel(5, 5), hostBefore.pixel(5, 5));
}

} // namespace
} // namespace kwe::test
