#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "map/map_painter.h"
#include "map/map_render.h"
#include "platform/drawing_surface.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"
#include "support/image_difference.h"

namespace kwe::test {
namespace {

// Adds to the editor fixture the means to place things in a question and to recognise a glyph by
// its colour. Strokes are antialiased, so they are matched within a tolerance, while flat
// backgrounds and grid lines are compared exactly.
class MapPaintingTest : public EditorTest
{
protected:
    MapPainter &painter() { return editor->painter(); }

    // Fills the kind, level and position of one monster entry and leaves its other fields as they
    // were. Entry 0 is the player, so monsters start at entry 1.
    static void placeMonster(Question &q, int entry, int kind, int level, int x, int y)
    {
        MonsterRec &m = q.Monsters[entry];
        m.Kind = static_cast<int16_t>(kind);
        m.Level = static_cast<int16_t>(level);
        m.X = static_cast<int16_t>(x);
        m.Y = static_cast<int16_t>(y);
        // The count is raised to the highest entry placed and never lowered: after entry 10,
        // placing entry 3 leaves it at 10.
        q.MonsterCount = std::max<int16_t>(q.MonsterCount, static_cast<int16_t>(entry));
    }

    // An item takes two writes: the record in the pool slot, and the slot's number in the cell. A
    // cell value of 0 means no item, so slots start at 1.
    static void placeItem(Question &q, int slot, int category, int x, int y)
    {
        q.Items[slot] = ItemRec{static_cast<int16_t>(category), 0, 0, 0};
        q.ItemAt(x, y) = static_cast<int16_t>(slot);
    }

    // PutCell on a cell marked first in a colour no cell has, so that what
    // shows is what PutCell painted, not what loading the set did. With the
    // grid on, the cell's grid lines are left as they are.
    void putCell(int x, int y)
    {
        // fillBox includes both corners. For column 2 the fill covers pixels 16 to 31 without the
        // grid, and 16 to 30 with it, which spares the line in the cell's last column; rows work
        // the same way.
        const int inside = main().mnuGrid->isChecked() ? 2 : 1;
        main().Picture1->canvas().fillBox((x - 1) * 16, (y - 1) * 16, x * 16 - inside, y * 16 - inside, qRgb(1, 2, 3));
        painter().PutCell(x, y);
    }

    // The colours of the glyph strokes in a cell: pixels that are neither the background nor grid.
    std::set<QRgb> inkColours(int x, int y)
    {
        std::set<QRgb> colours;
        // The top-left pixel stands for the background, which holds as long as no glyph reaches
        // that corner.
        const QRgb background = cellPixel(x, y, 0, 0);
        // Stopping at offset 14 leaves out the last column and row, where the grid lines lie.
        for (int dy = 0; dy < 15; ++dy)
            for (int dx = 0; dx < 15; ++dx)
                if (cellPixel(x, y, dx, dy) != background)
                    colours.insert(cellPixel(x, y, dx, dy));
        return colours;
    }

    // The glyph's colour: its strongest stroke pixel, compared with the full
    // colour within what antialiasing takes off.
    bool inkIs(int x, int y, QRgb colour)
    {
        const QRgb background = cellPixel(x, y, 0, 0);
        // Sums the differences of the three channels, giving 0 for equal colours and 765 for black
        // against white.
        auto distance = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        };
        // Starting from the background makes a cell without strokes end with no ink found, and the
        // function then returns false whatever colour was asked for. A black letter on black gives
        // false for the same reason.
        QRgb strongest = background;
        for (QRgb ink : inkColours(x, y))
            if (distance(ink, background) > distance(strongest, background))
                strongest = ink;
        // The limit of 240 allows about 80 for each channel. It still tells the letter colours
        // apart: white and green are 510 from each other.
        return strongest != background && distance(strongest, colour) < 3 * 80;
    }

    // A copy of the cell's pixels, to compare glyphs.
    QImage cellImage(int x, int y) { return mapImage().copy((x - 1) * 16, (y - 1) * 16, 16, 16); }
};

TEST_F(MapPaintingTest, TerrainCodesPaintTheirColours)
{
    struct Case {
        int16_t terrain;
        QRgb colour;
    };
    const Case cases[] = {
        {0, kSpace}, {1, kWater}, {2, kWall}, {3, kTerrain3}, {4, kSpace}, {5, kWater}, {6, kWall}, {7, kTerrain3},
    };
    // Each case gets a column of its own, 2 to 9 in row 5, so no cell carries the colour of an
    // earlier case.
    int x = 2;
    for (const Case &c : cases) {
        arrange([&](Question &q) { q.Terrain(x, 5) = c.terrain; });
        putCell(x, 5);
        EXPECT_EQ(cellPixel(x, 5, 0, 0), c.colour) << "terrain " << c.terrain;
        // The last pixel is checked as well, because with the grid off the background has to reach
        // the cell's far corner. Codes 4 to 7 repeat the colours of 0 to 3, so the colour follows
        // the remainder by 4.
        EXPECT_EQ(cellPixel(x, 5, 15, 15), c.colour) << "terrain " << c.terrain;
        EXPECT_FALSE(cellHasGlyph(x, 5));
        ++x;
    }
}

TEST_F(MapPaintingTest, NegativeTerrainLeavesTheCellAsItWas)
{
    // Water first gives the cell a known colour that differs from the map's walls, so a skipped
    // paint can be told from a painted one.
    arrange([](Question &q) { q.Terrain(4, 4) = kTerrainWater; });
    // In C++ the remainder keeps the sign of the dividend: -6 % 4 is -2, which matches no terrain
    // colour.
    for (int16_t code : {-1, -2, -3, -6}) {
        // Neither the whole map nor the cell paints it.
        arrange([code](Question &q) { q.Terrain(4, 4) = code; });
        // PutCell is called directly here. The putCell helper would first cover the water with its
        // marking colour, and nothing would paint over that.
        painter().PutCell(4, 4);
        EXPECT_EQ(cellPixel(4, 4), kWater) << code;
    }
    // -4 has remainder 0 and paints like space.
    arrange([](Question &q) { q.Terrain(4, 4) = -4; });
    // This code does paint, so the marking helper can be used again to prove that the cell was
    // painted.
    putCell(4, 4);
    EXPECT_EQ(cellPixel(4, 4), kSpace);
}

TEST_F(MapPaintingTest, GlyphPriorityMonsterItemTrapStairs)
{
    // Build up one cell from the bottom: stairs, trap, item, monster, player.
    const int x = 10, y = 10;
    // Applies a change, repaints the cell and returns its pixels as a separate copy, which later
    // paints leave alone. The changes add up, since the question keeps what earlier calls put
    // there.
    const auto paintAfter = [&](auto change) {
        arrange(change);
        putCell(x, y);
        return cellImage(x, y);
    };
    const QImage blank = paintAfter([&](Question &q) { q.Terrain(x, y) = kTerrainSpace; });

    const QImage stairs = paintAfter([&](Question &q) {
        q.StairsX = x;
        q.StairsY = y;
    });
    EXPECT_NE(stairs, blank);

    const QImage trap = paintAfter([&](Question &q) { q.TrapAt(x, y) = 8; });
    // Each image is compared with the one taken just before it. A difference shows that the new
    // layer is drawn over the one below, which is still in the question.
    EXPECT_NE(trap, stairs);

    const QImage item = paintAfter([&](Question &q) { placeItem(q, 1, 6, x, y); });
    EXPECT_NE(item, trap);

    const QImage monster = paintAfter([&](Question &q) { placeMonster(q, 1, 7, 1, x, y); });
    EXPECT_NE(monster, item);
    EXPECT_TRUE(inkIs(x, y, 0xFF00FF00)) << "level 1 letters are green";

    // Monsters[0] is the player, who is moved onto the monster's cell rather than added to it.
    const QImage player = paintAfter([&](Question &q) {
        q.Monsters[0].X = x;
        q.Monsters[0].Y = y;
    });
    EXPECT_NE(player, monster);
    EXPECT_TRUE(inkIs(x, y, kWhite)) << "the player is white";

    // Taking them away again in the reverse order shows each lower one.
    EXPECT_EQ(paintAfter([](Question &q) {
                  q.Monsters[0].X = 1;
                  q.Monsters[0].Y = 1;
              }),
              monster);
    // Emptying the entry's kind is enough to uncover the item, though the entry keeps its
    // position.
    EXPECT_EQ(paintAfter([](Question &q) { q.Monsters[1].Kind = kEmptyKind; }), item);
    // Clearing the cell's slot number removes the item from the map; the record in the pool stays.
    EXPECT_EQ(paintAfter([&](Question &q) { q.ItemAt(x, y) = 0; }), trap);
    EXPECT_EQ(paintAfter([&](Question &q) { q.TrapAt(x, y) = kNoTrap; }), stairs);
    EXPECT_EQ(paintAfter([](Question &q) {
                  q.StairsX = 0;
                  q.StairsY = 0;
              }),
              blank)
        << "a blank cell loses its glyph";
}

TEST_F(MapPaintingTest, LevelColours)
{
    struct Case {
        int level;
        QRgb colour;
    };
    const Case cases[] = {
        {1, 0xFF00FF00}, {2, 0xFF00FFFF}, {3, 0xFFFF0000}, {4, 0xFFFF0000}, {0, 0xFF000000}, {-2, 0xFF000000},
    };
    int x = 3;
    for (const Case &c : cases) {
        // On water, so that a black letter shows.
        arrange([&](Question &q) {
            // The entry follows the column, so columns 3 to 8 use entries 1 to 6 and each letter
            // stays on the map beside the next.
            q.Terrain(x, 3) = kTerrainWater;
            placeMonster(q, x - 2, 4, c.level, x, 3);
        });
        putCell(x, 3);
        EXPECT_TRUE(inkIs(x, 3, c.colour)) << "level " << c.level;
        ++x;
    }
    // A black letter on open space cannot be told from the background.
    arrange([](Question &q) {
        q.Terrain(20, 3) = kTerrainSpace;
        placeMonster(q, 10, 4, 0, 20, 3);
    });
    // The monster is present, but its strokes have the colour of the space around them, so the
    // test for a glyph finds nothing.
    putCell(20, 3);
    EXPECT_FALSE(cellHasGlyph(20, 3));
}

TEST_F(MapPaintingTest, ValuesWithoutGlyphsDrawOnlyTheBackground)
{
    // The values lie outside the ranges that have a glyph, on both sides for kinds and categories.
    // They must leave a plain cell, not a wrong glyph or a failed lookup.
    struct Case {
        const char *what;
        std::function<void(Question &)> set;
    };
    const Case cases[] = {
        {"trap 19", [](Question &w) { w.TrapAt(5, 5) = 19; }},
        {"trap 20", [](Question &w) { w.TrapAt(5, 5) = 20; }},
        {"trap 300", [](Question &w) { w.TrapAt(5, 5) = 300; }},
        {"kind -5", [](Question &w) { w.Monsters[3] = MonsterRec{-5, 1, 5, 5, 0, 1, 0, 0}; }},
        {"kind 40", [](Question &w) { w.Monsters[3] = MonsterRec{40, 1, 5, 5, 0, 1, 0, 0}; }},
        {"category -3",
         [](Question &w) {
             w.Items[2] = ItemRec{-3, 0, 0, 0}, w.ItemAt(5, 5) = 2;
         }},
        {"category 30",
         [](Question &w) {
             w.Items[2] = ItemRec{30, 0, 0, 0}, w.ItemAt(5, 5) = 2;
         }},
    };
    for (const Case &c : cases) {
        // The cases share one cell, so the trap, the item and the monster entry are reset before
        // the case sets its own. Otherwise a value left by an earlier case could decide the
        // result.
        arrange([&](Question &q) {
            q.Terrain(5, 5) = kTerrainWater;
            q.TrapAt(5, 5) = kNoTrap;
            q.ItemAt(5, 5) = 0;
            q.Monsters[3].Kind = kEmptyKind;
            c.set(q);
        });
        putCell(5, 5);
        EXPECT_EQ(cellPixel(5, 5), kWater) << c.what;
        EXPECT_FALSE(cellHasGlyph(5, 5)) << c.what;
    }
}

// A cell can still name a pool slot that is marked free. It then shows a glyph rather than staying
// blank; the test asks for some glyph, not for a certain one.
TEST_F(MapPaintingTest, FreePoolSlotShowsTheFakeItemGlyph)
{
    arrange([](Question &q) {
        q.Terrain(6, 6) = kTerrainSpace;
        placeItem(q, 3, kFreeItem, 6, 6);
    });
    putCell(6, 6);
    EXPECT_TRUE(cellHasGlyph(6, 6));
}

TEST_F(MapPaintingTest, GridCommandDrawsAndRemovesTheLines)
{
    arrange([](Question &q) { q.Terrain(2, 2) = kTerrainSpace; });

    main().mnuGrid->trigger();
    EXPECT_TRUE(main().mnuGrid->isChecked());
    // A cell's lines run along its last column and its last row, at offset 15, and the pixels
    // inside keep the terrain colour.
    EXPECT_EQ(cellPixel(2, 2, 15, 5), kGrid);
    EXPECT_EQ(cellPixel(2, 2, 5, 15), kGrid);
    EXPECT_EQ(cellPixel(2, 2, 5, 5), kSpace);
    // No line along the map's left and top edges.
    EXPECT_EQ(cellPixel(1, 1, 0, 5), kWall);
    EXPECT_EQ(cellPixel(3, 1, 5, 0), kWall);

    // A repaint with the grid on keeps the cell's grid lines.
    arrange([](Question &q) { q.Terrain(2, 2) = kTerrainWater; });
    putCell(2, 2);
    EXPECT_EQ(cellPixel(2, 2, 5, 5), kWater);
    EXPECT_EQ(cellPixel(2, 2, 15, 5), kGrid);
    EXPECT_EQ(cellPixel(2, 2, 5, 15), kGrid);
    // A glyph drawn with the grid on gets its lines back over it.
    arrange([](Question &q) { q.TrapAt(2, 2) = 0; });
    putCell(2, 2);
    // Strokes may reach the last column, so the lines have to be drawn after the glyph. This pixel
    // lies halfway down the right-hand line.
    EXPECT_EQ(cellPixel(2, 2, 15, 8), kGrid);

    main().mnuGrid->trigger();
    EXPECT_FALSE(main().mnuGrid->isChecked());
    // Switching the grid off brings back the current terrain under the lines, here the water set
    // while the grid was on, and does so for distant cells too.
    EXPECT_EQ(cellPixel(2, 2, 15, 5), kWater);
    EXPECT_EQ(cellPixel(2, 2, 5, 15), kWater);
    EXPECT_EQ(cellPixel(30, 20, 15, 15), kWall);
}

// The regions of the paint events a widget receives.
class PaintRecorder : public QObject
{
public:
    // The recorder keeps a reference and unhooks itself when destroyed, so the widget must outlive
    // it.
    explicit PaintRecorder(QWidget &widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintRecorder() override { widget_.removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent *>(event)->region());
        // Returning false passes the event on, so the widget still paints itself while being
        // watched.
        return false;
    }

    std::vector<QRegion> regions;

private:
    QWidget &widget_;
};

TEST_F(MapPaintingTest, GridCommandUpdatesTheScreenInOnePaintOfOneRectangle)
{
    // A window that is not yet exposed may get no paint events, and its first paints must be over
    // before recording starts. Otherwise they would be counted with those of the grid command.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    QApplication::processEvents();
    PaintRecorder paints(*main().Picture1);
    const QRect map(0, 0, kMapColumns * 16, kMapRows * 16);
    for (bool on : {true, false}) {
        paints.regions.clear();
        main().mnuGrid->trigger();
        ASSERT_EQ(main().mnuGrid->isChecked(), on);
        QApplication::processEvents();
        // Has to stop the test on failure, because the next lines read the first element.
        ASSERT_EQ(paints.regions.size(), 1u) << "grid " << on;
        EXPECT_EQ(paints.regions[0].rectCount(), 1) << "grid " << on;
        EXPECT_EQ(paints.regions[0].boundingRect(), map) << "grid " << on;
    }
}

TEST_F(MapPaintingTest, RedrawMapPaintsEveryCell)
{
    arrange([](Question &q) {
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x)
                q.Terrain(x, y) = static_cast<int16_t>((x + y) % 3);
    });
    // Marks the whole surface, so a cell that RedrawMap skipped would keep this colour.
    main().Picture1->canvas().fillBox(0, 0, kMapColumns * 16 - 1, kMapRows * 16 - 1, qRgb(1, 2, 3));
    painter().RedrawMap();
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x) {
            // The index repeats the formula used to fill the map: cell (1, 1) gives 2, a wall, and
            // its right neighbour gives 0, space. Neighbours always differ, so a cell painted in
            // the wrong place shows up.
            const QRgb expected = std::array{kSpace, kWater, kWall}[(x + y) % 3];
            ASSERT_EQ(cellPixel(x, y, 7, 15), expected) << x << "," << y;
        }
}

TEST_F(MapPaintingTest, RenderPaintsAnyQuestionAsTheMapShowsIt)
{
    // Every kind of glyph over every kind of terrain, with a grid or without.
    arrange([](Question &q) {
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x) {
                // Terrain runs through 0 to 3 and traps through -2 to 20, so the values include
                // traps without a glyph.
                q.Terrain(x, y) = static_cast<int16_t>((x + 2 * y) % 4);
                q.TrapAt(x, y) = static_cast<int16_t>((x * y) % 23 - 2);
            }
        for (int entry = 1; entry <= kMaxMonsters; ++entry)
            placeMonster(q, entry, entry % 27, entry % 4, entry, entry % 24 + 1);
        // Columns run from 7 to 36 and rows from 3 to 22. The two cycles of 30 and 20 meet again
        // after 60 slots, so none of the 40 items share a cell.
        for (int slot = 1; slot <= 40; ++slot)
            placeItem(q, slot, slot % 12, 36 - slot % 30, slot % 20 + 3);
        q.StairsX = 30;
        q.StairsY = 2;
    });

    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid" : "no grid");
        main().mnuGrid->setChecked(grid);
        painter().RedrawMap();
        // The image starts at a wrong size on purpose: render has to give it the size of the map.
        QImage rendered(5, 5, QImage::Format_RGB32);
        render(ws(), editor->document().catalogues(), rendered, grid);
        EXPECT_EQ(rendered.size(), mapImage().size());
        // An empty result means that the images are equal; otherwise the text tells where they
        // part.
        EXPECT_EQ(firstDifference(rendered, mapImage()), "");
    }
    main().mnuGrid->setChecked(false);
}

TEST_F(MapPaintingTest, PositionsOffTheMapAreNeverPainted)
{
    // A real copy is needed, since an image still shared with the canvas could follow its changes.
    const QImage before = mapImage().copy();
    // Takes the ring just outside the map, such as column 37 and row 25, and positions far beyond
    // it.
    for (auto [x, y] : {std::pair{0, 0}, {37, 5}, {5, 25}, {-3, 2}, {400, -7}})
        painter().PutCell(x, y);
    EXPECT_EQ(mapImage(), before);
}

TEST_F(MapPaintingTest, FrameAndCentreMarksSurroundTheMap)
{
    // The coordinates follow from the map's place in the client area. A width of 576 and a centre
    // mark at 298 put its left edge at 10; a height of 384 and a mark at 266 put its top at 74.
    const QImage &client = main().clientArea->image();
    // The expected shades come from the window's own palette, so the test does not depend on the
    // desktop's colours.
    const QRgb dark = main().palette().color(QPalette::Shadow).rgb();
    const QRgb light = main().palette().color(QPalette::Midlight).rgb();
    EXPECT_EQ(client.pixel(8, 72), dark);               // top-left corner of the top band
    EXPECT_EQ(client.pixel(8, 400), dark);              // left band
    EXPECT_EQ(client.pixel(300, 460), light);           // bottom band
    EXPECT_EQ(client.pixel(588, 200), light);           // right band
    EXPECT_EQ(client.pixel(298, 65), qRgb(255, 0, 0));  // mark above, at L + W / 2
    EXPECT_EQ(client.pixel(298, 466), qRgb(255, 0, 0)); // mark below
    EXPECT_EQ(client.pixel(1, 266), qRgb(255, 0, 0));   // mark left, at T + H / 2
    EXPECT_EQ(client.pixel(594, 266), qRgb(255, 0, 0)); // mark right
}

// A glyph cell is copied from a tile made at its first paint; the tile must
// hold exactly what filling the square, drawing the glyph and drawing the two
// edge lines would leave, and making it must leave the rest of the image as
// it was.
TEST(CanvasTest, GlyphCellsHoldTheFillTheGlyphAndTheLines)
{
    constexpr int kWidth = kMapColumns * 16, kHeight = kMapRows * 16;
    // An empty lines value means a cell without grid lines. The side is the cell's size, which
    // need not be that of the glyph.
    struct Case {
        const char *what;
        char16_t glyph;
        QRgb fore, back;
        std::optional<QRgb> lines;
        int x, y, side;
    };
    const Case cases[] = {
        {"player at the origin", u'＠', kWhite, kSpace, std::nullopt, 0, 0, 16},
        {"monster on water", u'Ａ', 0xFF00FF00, kWater, std::nullopt, 48, 32, 16},
        {"black letter on wall", u'Ｋ', 0xFF000000, kWall, kGrid, 16, 16, 16},
        {"item in the last cell", u'嘘', kWhite, kTerrain3, kGrid, kWidth - 16, kHeight - 16, 16},
        {"stairs by the rooms tool colour", u'△', kWhite, 0xFFFFFF00, std::nullopt, 300, 200, 16},
        {"beyond the right edge", u'＋', kWhite, kSpace, kGrid, kWidth - 7, 50, 16},
        {"beyond the bottom edge", u'＄', 0xFF00FFFF, kWater, std::nullopt, 40, kHeight - 9, 16},
        {"a square larger than the glyph", u'Ｚ', 0xFFFF0000, kWall, kGrid, 100, 100, 21},
        {"a square smaller than the glyph", u'＝', kWhite, kWater, kGrid, 200, 150, 11},
    };
    for (const Case &c : cases) {
        // Both canvases are new for each case and start with equal stripes, so nothing from an
        // earlier case can hide a difference.
        Canvas cells(kWidth, kHeight), reference(kWidth, kHeight);
        // Stripes, so that a pixel changed outside the square shows.
        for (int y = 0; y < kHeight; ++y) {
            cells.fillBox(0, y, kWidth - 1, y, qRgb(y % 256, (y * 7) % 256, 90));
            reference.fillBox(0, y, kWidth - 1, y, qRgb(y % 256, (y * 7) % 256, 90));
        }
        const QImage stripes = cells.image().copy();

        // The reference follows the order that the tile must reproduce: fill, then glyph, then
        // lines over the strokes.
        reference.fillBox(c.x, c.y, c.x + c.side - 1, c.y + c.side - 1, c.back);
        reference.drawGlyph(QChar(c.glyph), c.x, c.y, c.fore);
        if (c.lines) {
            reference.drawLine(c.x + c.side - 1, c.y, c.x + c.side - 1, c.y + c.side - 1, *c.lines);
            reference.drawLine(c.x, c.y + c.side - 1, c.x + c.side - 1, c.y + c.side - 1, *c.lines);
        }
        // The square from the reference, everything else as it was.
        QImage expected = stripes;
        // The glyph may stray outside a small square in the reference, so just the square is taken
        // over. Clipping keeps the pixel access inside the image: a cell starting 7 pixels before
        // the right edge gives 7 columns.
        const QRect square = QRect(c.x, c.y, c.side, c.side).intersected(expected.rect());
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                expected.setPixel(x, y, reference.image().pixel(x, y));

        cells.drawGlyphCell(QChar(c.glyph), c.x, c.y, c.side, c.fore, c.back, c.lines);
        EXPECT_EQ(firstDifference(cells.image(), expected), "") << c.what << ", a new tile";
        // Wipes the square with another colour, so the second call has to restore every pixel of
        // it from the tile.
        cells.fillBox(c.x, c.y, c.x + c.side - 1, c.y + c.side - 1, 0xFF123456);
        cells.drawGlyphCell(QChar(c.glyph), c.x, c.y, c.side, c.fore, c.back, c.lines);
        EXPECT_EQ(firstDifference(cells.image(), expected), "") << c.what << ", the cached tile";
    }
}

// The main window's client area is a surface with controls over it, so the
// part of it that paints is no rectangle: every pixel around the controls
// must still be the canvas's, on each of the parts the region falls into.
TEST(DrawingSurfaceTest, ShowsItsCanvasAroundTheControlsOverIt)
{
    DrawingSurface surface(120, 90);
    for (int y = 0; y < 90; ++y)
        surface.canvas().fillBox(0, y, 119, y, qRgb(y * 2, (y * 7) % 256, 90));
    const QRect controls[] = {{10, 10, 30, 20}, {60, 40, 40, 15}, {20, 60, 15, 25}};
    for (const QRect &place : controls) {
        auto *control = new QWidget(&surface);
        control->setGeometry(place);
        control->setAutoFillBackground(true);
        control->setPalette(QPalette(QColor(1, 2, 3)));
    }
    // As the screen shows it: grab() would paint the whole rectangle.
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    surface.repaint();
    const QImage shown = surface.screen()->grabWindow(surface.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), surface.image().size());
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool covered = std::any_of(std::begin(controls), std::end(controls),
                                             [&](const QRect &place) { return place.contains(x, y); });
            const QRgb expected = covered ? qRgb(1, 2, 3) : surface.image().pixel(x, y);
            ASSERT_EQ(shown.pixel(x, y), expected) << "at " << x << ", " << y;
        }
}

} // namespace
} // namespace kwe::test
