// The map's painting, view and tools with nothing but a GUI application:
// they read the tool, the terrain and the grid from the editor's state.
#include <gtest/gtest.h>
#include <optional>
#include <tuple>
#include <vector>

#include <QGuiApplication>
#include <QSignalSpy>

#include "document/document.h"
#include "editing/editor_state.h"
#include "map/map_painter.h"
#include "map/map_render.h"
#include "map/map_tools.h"
#include "map/map_view.h"
#include "model/records.h"
#include "platform/canvas.h"

namespace kwe::test {
namespace {

constexpr int kCell = 16;
constexpr QRgb kSpace = 0xFF000000;
constexpr QRgb kWater = 0xFF008080;
constexpr QRgb kWall = 0xFFA00000;
constexpr QRgb kGrid = 0xFF404040;

TEST(EditorStateTest, TellsOfAChangeOnlyWhenTheValueChanges)
{
    EditorState state;
    EXPECT_EQ(state.tool(), std::nullopt);
    EXPECT_EQ(state.terrain(), std::nullopt);
    EXPECT_FALSE(state.grid());
    QSignalSpy tools(&state, &EditorState::toolChanged);
    QSignalSpy terrains(&state, &EditorState::terrainChanged);
    QSignalSpy grids(&state, &EditorState::gridChanged);
    QSignalSpy details(&state, &EditorState::detailsChanged);
    QSignalSpy ways(&state, &EditorState::wayToStairsChanged);
    EXPECT_FALSE(state.details());
    EXPECT_FALSE(state.wayToStairs());

    state.setTool(MapTool::Traps);
    state.setTool(MapTool::Traps);
    state.setTerrain(kTerrainWater);
    state.setTerrain(kTerrainWater);
    state.setGrid(false);
    state.setGrid(true);
    state.setGrid(true);
    state.setDetails(true);
    state.setDetails(true);
    state.setWayToStairs(false);
    state.setWayToStairs(true);
    state.setWayToStairs(false);

    EXPECT_EQ(state.tool(), MapTool::Traps);
    EXPECT_EQ(state.terrain(), kTerrainWater);
    EXPECT_TRUE(state.grid());
    ASSERT_EQ(tools.count(), 1);
    EXPECT_EQ(tools[0][0].value<MapTool>(), MapTool::Traps);
    ASSERT_EQ(terrains.count(), 1);
    EXPECT_EQ(terrains[0][0].value<int16_t>(), kTerrainWater);
    ASSERT_EQ(grids.count(), 1);
    EXPECT_TRUE(grids[0][0].toBool());
    EXPECT_TRUE(state.details());
    ASSERT_EQ(details.count(), 1);
    EXPECT_TRUE(details[0][0].toBool());
    EXPECT_FALSE(state.wayToStairs());
    ASSERT_EQ(ways.count(), 2);
    EXPECT_FALSE(ways[1][0].toBool());
}

TEST(EditorStateTest, TellsOfTheShapeTheSelectionAndWhatIsOnItsWayOnlyWhenTheyChange)
{
    EditorState state;
    EXPECT_EQ(state.shape(), MapShape::Point);
    QSignalSpy shapes(&state, &EditorState::shapeChanged);
    QSignalSpy selections(&state, &EditorState::selectionChanged);
    QSignalSpy previews(&state, &EditorState::shapePreviewChanged);
    QSignalSpy floatings(&state, &EditorState::floatingChanged);
    QSignalSpy moves(&state, &EditorState::floatingMoved);

    state.setShape(MapShape::Point);
    state.setShape(MapShape::Fill);
    state.setShape(MapShape::Fill);
    EXPECT_EQ(shapes.count(), 1);

    // An empty rectangle is no selection.
    state.setSelection(CellRect{3, 3, 0, 5});
    EXPECT_EQ(state.selection(), std::nullopt);
    state.setSelection(CellRect{3, 3, 2, 5});
    state.setSelection(CellRect{3, 3, 2, 5});
    state.setSelection(std::nullopt);
    EXPECT_EQ(selections.count(), 2);

    const ShapePreview line{MapShape::Line, {1, 1}, {4, 2}, kTerrainWater};
    state.setShapePreview(line);
    state.setShapePreview(line);
    EXPECT_EQ(previews.count(), 1);

    // A new floating region is told even when it holds the same; moving it
    // to where it lies tells nothing.
    state.moveFloating({2, 2});
    state.setFloating(std::nullopt);
    state.setFloating(FloatingRegion{blankRegion(2, 2), {5, 5}, std::nullopt});
    state.setFloating(FloatingRegion{blankRegion(2, 2), {5, 5}, std::nullopt});
    state.moveFloating({5, 5});
    state.moveFloating({6, 5});
    EXPECT_EQ(floatings.count(), 2);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(state.floating()->topLeft, (Cell{6, 5}));
}

// A document with the empty set on view, its map painted into a canvas of
// its own by the map view, and the pointer tools; no widget anywhere.
class MapWithoutWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
        document.fillCatalogues();
        document.startWithEmptySet();
    }

    const Question &question() const { return document.question(); }
    QRgb pixel(int x, int y, int dx = 0, int dy = 0) const
    {
        return canvas.image().pixel((x - 1) * kCell + dx, (y - 1) * kCell + dy) | 0xFF000000;
    }
    // A press and its release at the centre of map cell (x, y).
    void press(int x, int y)
    {
        tools.Picture1_MouseDown(1, (x - 1) * kCell + kCell / 2, (y - 1) * kCell + kCell / 2);
        tools.Picture1_MouseUp(1, (x - 1) * kCell + kCell / 2, (y - 1) * kCell + kCell / 2);
    }

    Document document;
    EditorState state;
    Canvas canvas{kMapColumns * kCell, kMapRows *kCell};
    MapPainter painter{document.catalogues(), document.question(), canvas, state, kCell};
    MapView view{document, state, painter};
    MapTools tools{document, state, kCell};
};

TEST_F(MapWithoutWidgetsTest, EachPressAppliesTheToolAndTerrainTheStateHoldsThen)
{
    QSignalSpy handedOn(&tools, &MapTools::otherToolPressed);
    // Nothing chosen yet: a press does nothing.
    press(3, 3);
    EXPECT_EQ(question().Terrain(3, 3), kTerrainWall);
    EXPECT_EQ(handedOn.count(), 0);

    state.setTool(MapTool::MapParts);
    state.setTerrain(kTerrainWater);
    press(3, 3);
    EXPECT_EQ(question().Terrain(3, 3), kTerrainWater);
    EXPECT_EQ(pixel(3, 3), kWater);
    state.setTerrain(kTerrainSpace);
    press(4, 3);
    EXPECT_EQ(question().Terrain(4, 3), kTerrainSpace);

    state.setTool(MapTool::Stairs);
    press(6, 7);
    EXPECT_EQ(std::tie(question().StairsX, question().StairsY), std::make_tuple(int16_t{6}, int16_t{7}));
    state.setTool(MapTool::Player);
    press(8, 9);
    EXPECT_EQ(std::tie(question().Monsters[0].X, question().Monsters[0].Y), std::make_tuple(int16_t{8}, int16_t{9}));

    // The tools with windows of their own get the pressed cell.
    for (MapTool tool : {MapTool::Rooms, MapTool::Monsters, MapTool::Items, MapTool::Traps}) {
        state.setTool(tool);
        press(10, 11);
    }
    ASSERT_EQ(handedOn.count(), 4);
    EXPECT_EQ(handedOn[0][0].value<MapTool>(), MapTool::Rooms);
    EXPECT_EQ(handedOn[3][0].value<MapTool>(), MapTool::Traps);
    EXPECT_EQ(std::make_pair(handedOn[3][1].toInt(), handedOn[3][2].toInt()), std::make_pair(10, 11));
    EXPECT_EQ(question().Terrain(10, 11), kTerrainWall);
}

TEST_F(MapWithoutWidgetsTest, ADragPaintsOnlyWithTheMapPartsToolAndTheLeftButton)
{
    QSignalSpy pointer(&tools, &MapTools::pointerOverCell);
    state.setTool(MapTool::MapParts);
    state.setTerrain(kTerrainSpace);
    tools.Picture1_MouseDown(1, 8, 8);
    tools.Picture1_MouseMove(1, 4 * kCell + 8, 8); // to (5, 1): the cells between too
    tools.Picture1_MouseUp(1, 4 * kCell + 8, 8);
    for (int x = 1; x <= 5; ++x)
        EXPECT_EQ(question().Terrain(x, 1), kTerrainSpace) << x;

    // Another tool, or another button held, paints nothing; the pointer's
    // cell is told all the same, clamped to the map.
    state.setTool(MapTool::Stairs);
    tools.Picture1_MouseMove(1, 8, 2 * kCell + 8);
    state.setTool(MapTool::MapParts);
    tools.Picture1_MouseMove(2, 8, 3 * kCell + 8);
    tools.Picture1_MouseMove(0, -40.0, 1.0e9);
    EXPECT_EQ(question().Terrain(1, 3), kTerrainWall);
    EXPECT_EQ(question().Terrain(1, 4), kTerrainWall);
    ASSERT_EQ(pointer.count(), 4);
    EXPECT_EQ(std::make_pair(pointer[3][0].toInt(), pointer[3][1].toInt()), std::make_pair(1, kMapRows));
}

TEST_F(MapWithoutWidgetsTest, TheGridFollowsTheState)
{
    EXPECT_EQ(pixel(3, 3, kCell - 1, kCell - 1), kWall);
    // On: the lines are drawn over the cells as they are, and a cell
    // painted then keeps its lines.
    state.setGrid(true);
    EXPECT_EQ(pixel(3, 3, kCell - 1, 0), kGrid);
    EXPECT_EQ(pixel(3, 3, 0, kCell - 1), kGrid);
    state.setTool(MapTool::MapParts);
    state.setTerrain(kTerrainSpace);
    press(3, 3);
    EXPECT_EQ(pixel(3, 3), kSpace);
    EXPECT_EQ(pixel(3, 3, kCell - 1, 5), kGrid);

    // The picture of the question is what the view shows, without a widget.
    QImage picture;
    render(question(), document.catalogues(), picture, true);
    EXPECT_TRUE(picture == canvas.image());

    // Off: every cell is painted to its full size again.
    state.setGrid(false);
    EXPECT_EQ(pixel(3, 3, kCell - 1, 5), kSpace);
    EXPECT_EQ(pixel(4, 3, kCell - 1, kCell - 1), kWall);
    render(question(), document.catalogues(), picture, false);
    EXPECT_TRUE(picture == canvas.image());
}

} // namespace
} // namespace kwe::test
