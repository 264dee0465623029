// The map-parts tool's line, rectangle and fill, chosen by their keys and
// the ツール menu and drawn with the mouse, and the pointer's shape.
#include <set>
#include <utility>

#include <QUndoStack>

#include "map/map_pointer.h"
#include "map/palette_window.h"
#include "model/terrain_shapes.h"
#include "shell/area_editing.h"
#include "shell/tool_menu.h"
#include "support/area_fixture.h"

namespace kwe::test {
namespace {

using Cells = std::set<std::pair<int, int>>;

class ShapesTest : public AreaTest
{
protected:
    ToolMenu &menu() { return editor->areaEditing().menu(); }

    // The map cells whose terrain is `terrain`.
    Cells cellsOf(int16_t terrain)
    {
        Cells cells;
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x)
                if (ws().Terrain(x, y) == terrain)
                    cells.insert({x, y});
        return cells;
    }

    static Cells asSet(const CellList &list)
    {
        Cells cells;
        for (const Cell &c : list)
            cells.insert({c.x, c.y});
        return cells;
    }

    // Every cell of the set shows its terrain's colour on the canvas.
    void expectPainted(const Cells &cells, QRgb color)
    {
        for (const auto &[x, y] : cells)
            EXPECT_EQ(cellPixel(x, y, 1, 1), color) << x << "," << y;
    }
};

TEST_F(ShapesTest, TheKeysChooseTheShapeAndTheMapPartsTool)
{
    EXPECT_EQ(state().shape(), MapShape::Point); // the described pencil at start-up
    EXPECT_TRUE(menu().mnuPoint->isChecked());
    const struct {
        Qt::Key key;
        MapShape shape;
        QAction *item;
    } cases[] = {
        {Qt::Key_L, MapShape::Line, menu().mnuLine},
        {Qt::Key_R, MapShape::Rectangle, menu().mnuRectangle},
        {Qt::Key_F, MapShape::Fill, menu().mnuFill},
        {Qt::Key_B, MapShape::Point, menu().mnuPoint},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item->text().toStdString());
        click(main().Option5); // another tool first
        EXPECT_FALSE(c.item->isChecked());
        main().Picture1->setFocus();
        key(c.key);
        EXPECT_EQ(state().shape(), c.shape);
        EXPECT_EQ(state().tool(), MapTool::MapParts);
        EXPECT_TRUE(main().Option1->isChecked());
        EXPECT_TRUE(c.item->isChecked());
    }
    // The menu item does the same.
    click(main().Option3);
    menu().mnuRectangle->trigger();
    EXPECT_EQ(state().shape(), MapShape::Rectangle);
    EXPECT_TRUE(main().Option1->isChecked());
    // Triggering the checked item keeps it checked.
    menu().mnuRectangle->trigger();
    EXPECT_TRUE(menu().mnuRectangle->isChecked());
}

TEST_F(ShapesTest, ARectangleShowsAsAPreviewWhileDraggedAndIsPaintedAtTheRelease)
{
    palette().Option2->click(); // water vein, on a map of walls
    key(Qt::Key_R);
    const QImage before = mapImage();
    pressAndHold({3, 4}, {{5, 5}, {9, 7}});
    // The preview lies over the map; the map itself has not changed.
    ASSERT_TRUE(state().shapePreview());
    EXPECT_EQ(cellsOf(kTerrainWater), Cells{});
    EXPECT_EQ(mapImage(), before);
    const QImage shown = shownMap();
    for (const auto &[x, y] : asSet(rectangleCells(rectBetween({3, 4}, {9, 7}))))
        EXPECT_NE(shownPixel(shown, x, y, 5, 5), kWall) << x << "," << y;
    EXPECT_EQ(shownPixel(shown, 10, 7, 5, 5), kWall);
    EXPECT_EQ(shownPixel(shown, 2, 4, 5, 5), kWall);
    // Moving back shrinks it.
    moveOver(cellCentre(4, 5), Qt::LeftButton);
    EXPECT_EQ(shownPixel(shownMap(), 9, 7, 5, 5), kWall);
    moveOver(cellCentre(8, 6), Qt::LeftButton);
    releaseAt({8, 6});

    const Cells expected = asSet(rectangleCells(rectBetween({3, 4}, {8, 6})));
    EXPECT_EQ(cellsOf(kTerrainWater), expected);
    expectPainted(expected, kWater);
    EXPECT_FALSE(state().shapePreview());
    EXPECT_EQ(shownMap(), mapImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ShapesTest, ALineIsPaintedFromThePressToTheRelease)
{
    key(Qt::Key_L);
    palette().Option1->click(); // space
    drag({{2, 20}, {6, 18}, {14, 16}});
    const Cells expected = asSet(lineCells({2, 20}, {14, 16}));
    EXPECT_EQ(expected.size(), 13u);
    EXPECT_EQ(cellsOf(kTerrainSpace), expected);
    expectPainted(expected, kSpace);

    // The line reaches the map's last row and column and no further, also
    // when dragged beyond the surface.
    mouse(QEvent::MouseButtonPress, cellCentre(30, 20), Qt::LeftButton, Qt::LeftButton);
    moveOver(QPointF(2000, 2000), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(2000, 2000), Qt::LeftButton, Qt::NoButton);
    const Cells edge = asSet(lineCells({30, 20}, {36, 24}));
    for (const auto &cell : edge)
        EXPECT_TRUE(cellsOf(kTerrainSpace).count(cell)) << cell.first << "," << cell.second;
    EXPECT_EQ(ws().Terrain(37, 25), kTerrainWall);
    EXPECT_EQ(ws().Terrain(36, 25), kTerrainWall);
}

TEST_F(ShapesTest, EscapeDuringTheDragCancelsTheShape)
{
    palette().Option2->click();
    for (Qt::Key shape : {Qt::Key_L, Qt::Key_R}) {
        key(shape);
        pressAndHold({5, 5}, {{12, 9}});
        EXPECT_TRUE(state().shapePreview());
        key(Qt::Key_Escape);
        EXPECT_FALSE(state().shapePreview());
        // The rest of the drag and its release paint nothing.
        moveOver(cellCentre(13, 10), Qt::LeftButton);
        releaseAt({13, 10});
        EXPECT_EQ(cellsOf(kTerrainWater), Cells{});
        EXPECT_EQ(shownMap(), mapImage().convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(editor->document().history().count(), 0);
}

TEST_F(ShapesTest, OnlyTheLeftButtonDragsALineOrRectangle)
{
    palette().Option2->click();
    key(Qt::Key_R);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        mouse(QEvent::MouseButtonPress, cellCentre(3, 3), button, button);
        moveOver(cellCentre(6, 6), button);
        mouse(QEvent::MouseButtonRelease, cellCentre(6, 6), button, Qt::NoButton);
    }
    // A move with the left button alone paints nothing either: the pencil
    // does not paint while a shape is chosen.
    moveOver(cellCentre(8, 8), Qt::LeftButton);
    EXPECT_EQ(cellsOf(kTerrainWater), Cells{});
}

TEST_F(ShapesTest, AFillPaintsTheFourConnectedAreaOfThePressedCellsTerrain)
{
    // A ring of water around a pocket of wall, whose corner touches another
    // wall cell only diagonally.
    Question q = emptyQuestion();
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            q.Terrain(x, y) = kTerrainSpace;
    for (int x = 10; x <= 14; ++x)
        for (int y = 10; y <= 14; ++y)
            q.Terrain(x, y) = (x == 10 || x == 14 || y == 10 || y == 14) ? kTerrainWater : kTerrainWall;
    q.Terrain(15, 15) = kTerrainWall;
    q.Monsters[0].X = 12;
    q.Monsters[0].Y = 12;
    load(q);

    key(Qt::Key_F);
    palette().Option2->click();
    pressCell(12, 12, Qt::RightButton); // any button, as the pencil's press
    Cells water;
    for (int x = 10; x <= 14; ++x)
        for (int y = 10; y <= 14; ++y)
            water.insert({x, y});
    EXPECT_EQ(cellsOf(kTerrainWater), water);
    EXPECT_EQ(cellsOf(kTerrainWall), (Cells{{15, 15}}));
    expectPainted(water, kWater);
    EXPECT_TRUE(cellHasGlyph(12, 12)); // the player stays on its cell

    // The whole open map, from a corner: every cell but the pocket's, and
    // never the ring.
    palette().Option3->click();
    pressCell(1, 1);
    EXPECT_EQ(cellsOf(kTerrainSpace), Cells{});
    EXPECT_EQ(cellsOf(kTerrainWater), water);
    expectPainted({{1, 1}, {36, 24}, {20, 3}}, kWall);
}

TEST_F(ShapesTest, ThePointerSaysWhichShapeOrToolIsChosen)
{
    QWidget *map = main().Picture1;
    // The pencil and the described tools keep the ordinary pointer.
    EXPECT_EQ(map->cursor().shape(), Qt::ArrowCursor);
    const auto shows = [map](std::optional<MapShape> shape) {
        return map->cursor().shape() == Qt::BitmapCursor &&
               map->cursor().pixmap().toImage() == MapPointer::shapeCursor(shape).pixmap().toImage();
    };
    key(Qt::Key_L);
    EXPECT_TRUE(shows(MapShape::Line));
    key(Qt::Key_R);
    EXPECT_TRUE(shows(MapShape::Rectangle));
    key(Qt::Key_F);
    EXPECT_TRUE(shows(MapShape::Fill));
    key(Qt::Key_S);
    EXPECT_TRUE(shows(std::nullopt));
    // The four signs differ from each other.
    EXPECT_NE(MapPointer::shapeCursor(MapShape::Line).pixmap().toImage(),
              MapPointer::shapeCursor(MapShape::Rectangle).pixmap().toImage());
    EXPECT_NE(MapPointer::shapeCursor(MapShape::Fill).pixmap().toImage(),
              MapPointer::shapeCursor(std::nullopt).pixmap().toImage());
    // Over the selection, the four arrows: a drag moves its contents.
    drag({{4, 4}, {8, 8}});
    moveOver(cellCentre(6, 6), Qt::NoButton);
    EXPECT_EQ(map->cursor().shape(), Qt::SizeAllCursor);
    moveOver(cellCentre(20, 6), Qt::NoButton);
    EXPECT_TRUE(shows(std::nullopt));
    key(Qt::Key_B);
    EXPECT_EQ(map->cursor().shape(), Qt::ArrowCursor);
    key(Qt::Key_R);
    click(main().Option6); // a described tool: the ordinary pointer again
    EXPECT_EQ(map->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace kwe::test
