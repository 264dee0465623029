/*
 * Drives the map tools as a user would, through presses, moves and double-clicks on the map, the
 * tool buttons and the palette, and checks both the question's data and the pixels shown. The
 * tests that paint terrain choose it in the palette, act on cell centres and compare against a map
 * that starts out as walls. The stairs and player tests also compare images taken before and after
 * an action, so that a repaint of an unrelated cell is noticed. Other tests check that the
 * controls and the editor's state follow each other in both directions.
 */
#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>

#include <QUndoStack>

#include "map/map_painter.h"
#include "map/palette_window.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

// Adds two ways of reading the map image to the editor fixture: which cells changed, and whether a
// cell shows a colour. Both ask the editor for the cell size instead of assuming it.
class MapToolsTest : public EditorTest
{
protected:
    Form12 &palette() { return editor->palette(); }

    // The cells whose pixels differ between two images of the map.
    std::set<std::pair<int, int>> changedCells(const QImage &before, const QImage &after) const
    {
        // A set keeps one entry for a cell however many of its pixels differ, so it can be
        // compared directly with the expected cells. Both images must have the same size, since
        // the loops run over the bounds of the first.
        std::set<std::pair<int, int>> cells;
        const int c = editor->cellPixels();
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    cells.insert({x / c + 1, y / c + 1});
        return cells;
    }

    // Whether some pixel of the cell is this colour, give or take the
    // anti-aliasing of the glyph's edges.
    bool cellShows(int x, int y, QRgb color)
    {
        // The limit of 16 applies to each channel separately. That is tight enough to keep a green
        // letter and a white player apart, whose red and blue differ by 255.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 16; };
        const int c = editor->cellPixels();
        for (int dy = 0; dy < c; ++dy) {
            for (int dx = 0; dx < c; ++dx) {
                const QRgb p = cellPixel(x, y, dx, dy);
                if (near(qRed(p), qRed(color)) && near(qGreen(p), qGreen(color)) && near(qBlue(p), qBlue(color)))
                    return true;
            }
        }
        // Reached when no pixel matched. One match is enough above, because a thin stroke may have
        // few pixels at its full colour.
        return false;
    }
};

TEST_F(MapToolsTest, AnyMouseButtonAppliesTheTool)
{
    palette().Option2->click(); // water vein
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    // A fresh column for each button, so a cell painted by one cannot pass for the work of the
    // next.
    int x = 3;
    for (Qt::MouseButton button : buttons) {
        SCOPED_TRACE(int(button));
        pressCell(x, 5, button);
        EXPECT_EQ(ws().Terrain(x, 5), kTerrainWater);
        EXPECT_EQ(cellPixel(x, 5), kWater);
        ++x;
    }
}

TEST_F(MapToolsTest, MovesPaintOnlyWithTheLeftButtonAloneAndTheLabelAlwaysFollows)
{
    palette().Option1->click(); // space, on a map of walls
    struct Case {
        Qt::MouseButtons buttons;
        int x, y;
        bool paints;
        const char *label;
    };
    // The left button paints when held alone; adding the right button stops it. The first and last
    // cells of the map are included to check the label at both ends of its range.
    const Case cases[] = {
        {Qt::LeftButton, 5, 12, true, "( 5, 12)"},
        {Qt::RightButton, 6, 12, false, "( 6, 12)"},
        {Qt::LeftButton | Qt::RightButton, 7, 12, false, "( 7, 12)"},
        {Qt::MiddleButton, 8, 12, false, "( 8, 12)"},
        {Qt::NoButton, 9, 12, false, "( 9, 12)"},
        {Qt::LeftButton, 1, 1, true, "( 1, 1)"},
        {Qt::NoButton, 36, 24, false, "( 36, 24)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The label is checked on each pass, so a move that paints nothing must still update it.
        moveOver(cellCentre(c.x, c.y), c.buttons);
        EXPECT_EQ(main().Label5->text(), QString::fromUtf8(c.label));
        // A cell that was not painted keeps the wall it started with, in the data as well as on
        // the screen.
        EXPECT_EQ(ws().Terrain(c.x, c.y), c.paints ? kTerrainSpace : kTerrainWall);
        EXPECT_EQ(cellPixel(c.x, c.y), c.paints ? kSpace : kWall);
    }
}

TEST_F(MapToolsTest, MovesOtherToolsPaintNothing)
{
    // The stairs tool is chosen while the palette holds space. A drag that looked at the palette
    // alone would turn the wall into space.
    main().Option6->click();
    palette().Option1->click();
    moveOver(cellCentre(4, 4), Qt::LeftButton);
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainWall);
    EXPECT_EQ(main().Label5->text(), QStringLiteral("( 4, 4)"));
}

// Positions are rounded first, then divided into cells, then limited to columns 1 to 36 and rows 1
// to 24. For example 16.5 rounds to 16 and gives column 2, while 31.5 rounds to 32 and gives row
// 3.
TEST_F(MapToolsTest, PointerPositionRoundsHalfToEvenAndClampsToTheMap)
{
    struct Case {
        QPointF pos;
        const char *label;
    };
    // Cells are 16 pixels: 15.5 rounds to 16 (column 2), 14.5 to 14 (column 1).
    const Case cases[] = {
        {{15.5, 0}, "( 2, 1)"},        {{14.5, 0}, "( 1, 1)"},      {{16.5, 31.5}, "( 2, 3)"},
        {{47.5, 47.4}, "( 4, 3)"},     {{-40, -40}, "( 1, 1)"},     {{2000, 5000}, "( 36, 24)"},
        {{575.9, 383.9}, "( 36, 24)"}, {{1e12, -1e12}, "( 36, 1)"},
    };
    // The last positions need the limit: 575.9 rounds to 576, which would be column 37. A value of
    // 1e12 does not fit an int, so it has to be limited before it is narrowed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        moveOver(c.pos, Qt::NoButton);
        EXPECT_EQ(main().Label5->text(), QString::fromUtf8(c.label));
    }
}

TEST_F(MapToolsTest, DragAboveTheSurfacePaintsTheTopRow)
{
    palette().Option2->click();
    // A drag can leave the surface while the button is held. The row is then limited to 1 and the
    // column still follows the pointer.
    moveOver(QPointF(cellCentre(7, 1).x(), -30), Qt::LeftButton);
    EXPECT_EQ(ws().Terrain(7, 1), kTerrainWater);
    EXPECT_EQ(cellPixel(7, 1), kWater);
    EXPECT_EQ(main().Label5->text(), QStringLiteral("( 7, 1)"));
}

TEST_F(MapToolsTest, DragPaintsEachPaletteChoice)
{
    struct Case {
        OptionButton *choice;
        int16_t terrain;
        QRgb color;
    };
    // Wall comes last, when the row holds water from the pass before, so painting it is a visible
    // change and not the state the map began with.
    const Case cases[] = {
        {palette().Option1, kTerrainSpace, kSpace},
        {palette().Option2, kTerrainWater, kWater},
        {palette().Option3, kTerrainWall, kWall},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.terrain);
        c.choice->click();
        // The press paints the first cell and the moves paint the other four, so the row is
        // complete only if both work.
        QTest::mousePress(main().Picture1, Qt::LeftButton, {}, cellCentre(10, 8));
        for (int x = 11; x <= 14; ++x)
            moveOver(cellCentre(x, 8), Qt::LeftButton);
        QTest::mouseRelease(main().Picture1, Qt::LeftButton, {}, cellCentre(14, 8));
        for (int x = 10; x <= 14; ++x) {
            EXPECT_EQ(ws().Terrain(x, 8), c.terrain) << x;
            EXPECT_EQ(cellPixel(x, 8), c.color) << x;
        }
        // The cell after the last position shows that the stroke ends where the pointer did.
        EXPECT_EQ(ws().Terrain(15, 8), kTerrainWall);
    }
}

TEST_F(MapToolsTest, AQuickDragPaintsEveryCellOnTheLinesBetweenItsPositionsAsOneStep)
{
    using Cells = std::set<std::pair<int, int>>;
    // Water on walls makes the stroke easy to collect afterwards: any water found on the map was
    // painted by this drag.
    palette().Option2->click(); // water vein, on a map of walls
    // A quick hand: each move lands some cells from the last.
    QTest::mousePress(main().Picture1, Qt::LeftButton, {}, cellCentre(3, 10));
    moveOver(cellCentre(12, 10), Qt::LeftButton); // along the row
    moveOver(cellCentre(12, 16), Qt::LeftButton); // down the column
    moveOver(cellCentre(16, 20), Qt::LeftButton); // a diagonal
    // Four columns and two rows put the line halfway between rows at columns 17 and 19. Row 20.5
    // goes to 21 and row 21.5 goes to 22, so the halves go on towards the end of the line.
    moveOver(cellCentre(20, 22), Qt::LeftButton); // two columns for each row
    QTest::mouseRelease(main().Picture1, Qt::LeftButton, {}, cellCentre(20, 22));

    // These are the cells of the two slanting lines; the row and the column are added below. The
    // straight parts bring 10 and 6 cells, which makes 24 in all.
    Cells expected = {{13, 17}, {14, 18}, {15, 19}, {16, 20}, {17, 21}, {18, 21}, {19, 22}, {20, 22}};
    for (int x = 3; x <= 12; ++x)
        expected.insert({x, 10});
    for (int y = 11; y <= 16; ++y)
        expected.insert({12, y});
    Cells water;
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x)
            if (ws().Terrain(x, y) == kTerrainWater) {
                water.insert({x, y});
                EXPECT_EQ(cellPixel(x, y), kWater) << x << "," << y;
            }
    // Comparing whole sets catches a gap in the stroke as well as a cell painted beside it.
    EXPECT_EQ(water, expected);

    // The whole stroke is one step.
    const QUndoStack &history = editor->document().history();
    // The count covers the press and the four moves together, so they have to be merged into one
    // entry as they arrive.
    EXPECT_EQ(history.count(), 1);
    // A single undo must bring back the walls on the whole stroke, not just on its last line.
    editor->document().undo();
    for (const auto &[x, y] : expected)
        EXPECT_EQ(ws().Terrain(x, y), kTerrainWall) << x << "," << y;
}

TEST_F(MapToolsTest, OnlySuccessiveMovesOfOneDragAreJoined)
{
    palette().Option1->click(); // space, on a map of walls
    QTest::mousePress(main().Picture1, Qt::LeftButton, {}, cellCentre(2, 2));
    // Joined to the press, so the cells from column 3 to 5 are painted without the pointer having
    // stopped there.
    moveOver(cellCentre(6, 2), Qt::LeftButton);
    // A move with both buttons held paints nothing, and the next paint
    // starts where the pointer is then.
    moveOver(cellCentre(6, 8), Qt::LeftButton | Qt::RightButton);
    // Had the stroke gone on from an earlier position, cells between that position and this one
    // would be space too, such as columns 7 to 9 of row 8.
    moveOver(cellCentre(10, 8), Qt::LeftButton);
    QTest::mouseRelease(main().Picture1, Qt::LeftButton, {}, cellCentre(10, 8));
    // After the release a drag starts afresh.
    moveOver(cellCentre(20, 8), Qt::LeftButton);

    std::set<std::pair<int, int>> space;
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x)
            if (ws().Terrain(x, y) == kTerrainSpace)
                space.insert({x, y});
    // Columns 7 to 9 and 11 to 19 of row 8 are missing from the set: the first gap comes from the
    // move with both buttons, the second from the release.
    EXPECT_EQ(space, (std::set<std::pair<int, int>>{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {10, 8}, {20, 8}}));
}

TEST_F(MapToolsTest, SwatchClickSelectsItsPaletteButton)
{
    EXPECT_TRUE(palette().Option1->isChecked()); // the palette's load selects space
    struct Case {
        Label *swatch;
        OptionButton *button;
    };
    // The swatches are clicked from the last to the first, because the first button is already
    // checked and clicking its swatch at once would prove nothing.
    const Case cases[] = {
        {palette().Label3, palette().Option3},
        {palette().Label2, palette().Option2},
        {palette().Label1, palette().Option1},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(c.swatch, Qt::LeftButton);
        EXPECT_TRUE(c.button->isChecked()) << c.button->text().toStdString();
    }
}

// The buttons, the palette and the Grid item write the editor's state, and
// show what it holds when it is changed otherwise.
TEST_F(MapToolsTest, TheControlsWriteTheEditorStateAndShowIt)
{
    // Held by reference, so the checks below read the same state that the controls write.
    EditorState &state = editor->state();
    EXPECT_EQ(state.tool(), MapTool::MapParts); // chosen at start-up
    EXPECT_EQ(state.terrain(), kTerrainSpace);
    EXPECT_FALSE(state.grid());

    // The tool chosen at start-up stands last, so that each click in the forward pass moves to
    // another tool.
    const struct {
        OptionButton *button;
        MapTool tool;
    } tools[] = {
        {main().Option5, MapTool::Traps},    {main().Option2, MapTool::Rooms}, {main().Option7, MapTool::Player},
        {main().Option3, MapTool::Monsters}, {main().Option4, MapTool::Items}, {main().Option6, MapTool::Stairs},
        {main().Option1, MapTool::MapParts},
    };
    for (const auto &t : tools) {
        SCOPED_TRACE(t.button->text().toStdString());
        click(t.button);
        EXPECT_EQ(state.tool(), t.tool);
    }
    // The second pass goes the other way: the state is set directly, and the buttons have to
    // follow without being clicked.
    for (auto it = std::rbegin(tools); it != std::rend(tools); ++it) {
        SCOPED_TRACE(it->button->text().toStdString());
        state.setTool(it->tool);
        EXPECT_TRUE(it->button->isChecked());
        // Checks the whole group, so a button that stayed checked beside the new one would be
        // found.
        for (const auto &other : tools)
            EXPECT_EQ(other.button->isChecked(), other.button == it->button) << other.button->text().toStdString();
    }

    const struct {
        Label *swatch;
        OptionButton *button;
        int16_t terrain;
    } terrains[] = {
        {palette().Label3, palette().Option3, kTerrainWall},
        {palette().Label2, palette().Option2, kTerrainWater},
        {palette().Label1, palette().Option1, kTerrainSpace},
    };
    // A click on a swatch has to reach the state as well as the button beside it.
    for (const auto &t : terrains) {
        QTest::mouseClick(t.swatch, Qt::LeftButton);
        EXPECT_EQ(state.terrain(), t.terrain);
    }
    for (auto it = std::rbegin(terrains); it != std::rend(terrains); ++it) {
        // Sets the state without touching the palette, whose three buttons must then show the new
        // choice and no other.
        state.setTerrain(it->terrain);
        for (const auto &t : terrains)
            EXPECT_EQ(t.button->isChecked(), t.terrain == it->terrain) << it->terrain;
    }

    // The grid: the item's check mark and the lines on the map follow the state.
    main().mnuGrid->trigger();
    EXPECT_TRUE(state.grid());
    // The change bypasses the menu item, so its check mark and the drawn lines must both come from
    // the state.
    state.setGrid(false);
    EXPECT_FALSE(main().mnuGrid->isChecked());
    // The cell's last pixel is where its right and bottom lines meet, so it shows the grid when
    // that is on and the wall when it is off.
    EXPECT_EQ(cellPixel(3, 3, 15, 15), kWall);
    state.setGrid(true);
    EXPECT_TRUE(main().mnuGrid->isChecked());
    EXPECT_EQ(cellPixel(3, 3, 15, 15), kGrid);
}

TEST_F(MapToolsTest, PaletteLayout)
{
    struct Case {
        QWidget *control;
        // A twip measure of 240 gives 16 pixels.
        QRect pixels; // twips / 15
        QString caption;
    };
    const Case cases[] = {
        {palette().Option1, {16, 16, 49, 17}, QStringLiteral("空間")},
        {palette().Option2, {16, 48, 49, 17}, QStringLiteral("水脈")},
        {palette().Option3, {16, 80, 49, 20}, QStringLiteral("壁")},
        {palette().Label1, {96, 16, 17, 17}, QString()},
        {palette().Label2, {96, 48, 17, 17}, QString()},
        {palette().Label3, {96, 80, 17, 17}, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.control->geometry(), c.pixels) << c.caption.toStdString();
    // The loop uses the captions just to label a failure, so the buttons' texts are compared here.
    EXPECT_EQ(palette().Option1->text(), cases[0].caption);
    EXPECT_EQ(palette().Option2->text(), cases[1].caption);
    EXPECT_EQ(palette().Option3->text(), cases[2].caption);
    // The wall swatch is darker than the map's walls.
    EXPECT_EQ(palette().Label1->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(palette().Label2->palette().color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_EQ(palette().Label3->palette().color(QPalette::Window), QColor(128, 0, 0));
}

TEST_F(MapToolsTest, MapPartsDoubleClickPlacesThePaletteBesideTheMainWindow)
{
    // Moving the window away from its first place shows that the palette follows the window and
    // does not open at a fixed position.
    main().move(40, 30);
    // Hidden first, so that its being visible later is the work of the double-click.
    palette().hide();
    // Another tool is chosen first; otherwise the map-parts button would be checked before the
    // double-click.
    main().Option3->click();
    doubleClick(main().Option1);
    QApplication::processEvents();

    const QRect outer = main().frameGeometry();
    EXPECT_TRUE(main().Option1->isChecked());
    EXPECT_TRUE(palette().isVisible());
    EXPECT_FALSE(palette().isModal());
    // The left edge plus the width is the first column outside the window. QRect's right() would
    // be one pixel less, since it names the last column inside.
    EXPECT_EQ(palette().frameGeometry().topLeft(), QPoint(outer.left() + outer.width(), outer.top()));
}

TEST_F(MapToolsTest, StairsRepaintOnlyTheCellsTheyLeaveAndReach)
{
    main().Option6->click();

    // The image is copied before each action, because the comparison needs the pixels as they
    // were.
    QImage before = mapImage().copy();
    pressCell(3, 4);
    EXPECT_EQ(ws().StairsX, 3);
    EXPECT_EQ(ws().StairsY, 4);
    EXPECT_TRUE(cellHasGlyph(3, 4));
    // There were no stairs before, so the new cell alone may change.
    EXPECT_EQ(changedCells(before, mapImage()), (std::set<std::pair<int, int>>{{3, 4}}));

    before = mapImage().copy();
    pressCell(10, 12, Qt::RightButton);
    EXPECT_EQ(ws().StairsX, 10);
    EXPECT_EQ(ws().StairsY, 12);
    EXPECT_FALSE(cellHasGlyph(3, 4));
    EXPECT_TRUE(cellHasGlyph(10, 12));
    // The old cell must be repainted to lose its glyph, and the new one to gain it; a full repaint
    // is not needed, and no other cell may look different.
    EXPECT_EQ(changedCells(before, mapImage()), (std::set<std::pair<int, int>>{{3, 4}, {10, 12}}));

    // The double-click removes them.
    before = mapImage().copy();
    // Double-clicking the tool's button, not the map, takes the stairs away by setting both
    // coordinates to 0.
    doubleClick(main().Option6);
    EXPECT_EQ(ws().StairsX, 0);
    EXPECT_EQ(ws().StairsY, 0);
    EXPECT_FALSE(cellHasGlyph(10, 12));
    EXPECT_EQ(changedCells(before, mapImage()), (std::set<std::pair<int, int>>{{10, 12}}));
}

TEST_F(MapToolsTest, StairsDoubleClickWithoutStairsChangesNothing)
{
    arrange([](Question &q) { q.StairsY = 7; }); // a leftover row without a column is not a staircase
    const QImage before = mapImage().copy();
    doubleClick(main().Option6);
    EXPECT_EQ(ws().StairsX, 0);
    // The leftover row stays at 7: with column 0 there is nothing to remove, so the data is not
    // tidied either.
    EXPECT_EQ(ws().StairsY, 7);
    EXPECT_EQ(mapImage(), before);
}

TEST_F(MapToolsTest, PlayerCoversAMonsterAndUncoversItAgain)
{
    const MonsterRec monster{3, 1, 6, 6, 0, 1, kFalse, 1};
    arrange([&](Question &q) {
        q.Monsters[1] = monster;
        q.MonsterCount = 1;
    });
    const QRgb green = MapPainter::levelColor(1);
    const QRgb white = MapPainter::kWhite;
    // Stops the test if the monster is not visible at the start, since the later checks for green
    // would then mean nothing.
    ASSERT_TRUE(cellShows(6, 6, green));

    main().Option7->click();
    QImage before = mapImage().copy();
    pressCell(6, 6);
    EXPECT_EQ(ws().Monsters[0].X, 6);
    EXPECT_EQ(ws().Monsters[0].Y, 6);
    EXPECT_TRUE(cellShows(6, 6, white));
    EXPECT_FALSE(cellShows(6, 6, green));
    EXPECT_FALSE(cellHasGlyph(1, 1)); // the start cell is left empty
    // The player leaves (1, 1) and reaches (6, 6), so exactly these two cells are repainted.
    EXPECT_EQ(changedCells(before, mapImage()), (std::set<std::pair<int, int>>{{1, 1}, {6, 6}}));

    pressCell(8, 9, Qt::MiddleButton);
    // The monster shows again because it was covered just in the picture; its record stayed in the
    // question all along.
    EXPECT_TRUE(cellShows(6, 6, green));
    EXPECT_FALSE(cellShows(6, 6, white));
    EXPECT_TRUE(cellShows(8, 9, white));
    EXPECT_EQ(ws().Monsters[1], monster);
}

TEST_F(MapToolsTest, PositionsFromAFileOffTheMapAreNeverRepainted)
{
    struct Case {
        int16_t x, y;
    };
    // Positions a question file may bring, on the border ring and far outside.
    const Case cases[] = {{0, 0}, {37, 25}, {-1, 5}, {40, 30}, {5, -32768}, {32767, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        arrange([&](Question &q) {
            q.StairsX = c.x;
            q.StairsY = c.y;
            q.Monsters[0].X = c.x;
            q.Monsters[0].Y = c.y;
        });

        main().Option6->click();
        // Taken after arrange, so that whatever the changed question repainted is not counted as
        // the work of the press.
        QImage before = mapImage().copy();
        pressCell(2, 2);
        // The stairs' old position has no cell to repaint, so the new cell stands alone in the
        // set.
        EXPECT_EQ(changedCells(before, mapImage()), (std::set<std::pair<int, int>>{{2, 2}}));
        doubleClick(main().Option6);
        EXPECT_EQ(ws().StairsX, 0);
        EXPECT_FALSE(cellHasGlyph(2, 2));

        main().Option7->click();
        before = mapImage().copy();
        pressCell(4, 3);
        // The same holds for the player: leaving a position off the map repaints nothing there,
        // and the new position is stored as usual.
        EXPECT_EQ(changedCells(before, mapImage()), (std::set<std::pair<int, int>>{{4, 3}}));
        EXPECT_EQ(ws().Monsters[0].X, 4);
        EXPECT_EQ(ws().Monsters[0].Y, 3);
    }
}

TEST_F(MapToolsTest, EachPressOfADoubleClickActsOnce)
{
    // A display delivers a double-click as press, release, double-click,
    // release; the double-click event is the second press.
    const auto doubleClick = [this](QPoint first, QPoint second) { doubleClickAt(main().Picture1, first, second); };

    // The rooms tool: both presses on one cell give a room of that cell, and
    // no corner is left pending.
    main().Option2->setChecked(true);
    // A single press would set a corner and leave RoomCount at 0, while a third would leave a new
    // corner pending after the room. One room and no corner therefore means exactly two presses.
    doubleClick(cellCentre(3, 3), cellCentre(3, 3));
    ASSERT_EQ(ws().RoomCount, 1);
    EXPECT_EQ(ws().Rooms[0], (RoomRec{3, 3, 3, 3}));
    // A start column of 0 means that no corner is waiting for its opposite.
    EXPECT_EQ(workspace().RoomStartX, 0);
    EXPECT_EQ(cellPixel(3, 3), kSpace);

    // The map-parts tool: two quick presses on neighbouring cells paint both.
    main().Option1->setChecked(true);
    palette().Option2->click();
    // The second cell turns to water only if the double-click event is handled as a press of its
    // own.
    doubleClick(cellCentre(8, 6), cellCentre(9, 6));
    EXPECT_EQ(ws().Terrain(8, 6), kTerrainWater);
    EXPECT_EQ(ws().Terrain(9, 6), kTerrainWater);
    EXPECT_EQ(cellPixel(9, 6), kWater);

    // The stairs tool: the second press moves them on.
    main().Option6->setChecked(true);
    doubleClick(cellCentre(12, 2), cellCentre(13, 2));
    EXPECT_EQ(ws().StairsX, 13);
    EXPECT_EQ(ws().StairsY, 2);
    // The stairs really moved twice: the cell of the first press has lost its glyph again.
    EXPECT_FALSE(cellHasGlyph(12, 2));
}

} // namespace
} // namespace kwe::test

namespace kwe::test {
namespace {

TEST_F(MapToolsTest, AClickAnywhereOnAToolButtonChoosesIt)
{
    // Far right of each button, beyond its caption, then its left edge.
    OptionButton *const buttons[] = {main().Option2, main().Option5, main().Option7, main().Option1};
    for (OptionButton *button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        // Two pixels from the right edge and halfway down, a point that belongs to the button but
        // not to its text.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 2, button->height() / 2));
        EXPECT_TRUE(button->isChecked());
    }
    // The top-left corner is tried on a button that the loop left out, so it is not checked
    // beforehand.
    QTest::mouseClick(main().Option3, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(main().Option3->isChecked());
}

} // namespace
} // namespace kwe::test
