// What the map draws over its painted cells, onto a picture without any
// widget, as the export draws it: the monsters' details and the way to the
// stairs. And the pictures made one after another for views of the set.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QPainter>

#include "map/map_render.h"
#include "map/monster_details.h"
#include "map/way_overlay.h"
#include "model/catalogues.h"
#include "model/question.h"
#include "model/way_to_stairs.h"

namespace kwe::test {
namespace {

constexpr int kCell = 16;

class MapOverlaysTest : public ::testing::Test
{
protected:
    void SetUp() override { catalogues.InitCatalogues(); }

    // An open map with the player in the top-left corner.
    static Question openMap()
    {
        Question q = emptyQuestion();
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                q.Terrain(x, y) = kTerrainSpace;
        return q;
    }

    static void addMonster(Question &q, MonsterRec m)
    {
        ++q.MonsterCount;
        q.Monsters[static_cast<size_t>(q.MonsterCount)] = m;
    }

    // The picture of the question with the details over it.
    QImage withDetails(const Question &q) const
    {
        QImage image;
        render(q, catalogues, image, false);
        QPainter painter(&image);
        paintMonsterDetails(painter, q, kCell, image.rect());
        return image;
    }

    QImage plain(const Question &q) const
    {
        QImage image;
        render(q, catalogues, image, false);
        return image;
    }

    // The pixels of a cell, relative to its origin, that have `color`.
    static std::set<std::pair<int, int>> pixelsOf(const QImage &image, Cell cell, QRgb color)
    {
        std::set<std::pair<int, int>> found;
        for (int dy = 0; dy < kCell; ++dy)
            for (int dx = 0; dx < kCell; ++dx)
                if ((image.pixel((cell.x - 1) * kCell + dx, (cell.y - 1) * kCell + dy) | 0xFF000000) == color)
                    found.insert({dx, dy});
        return found;
    }

    // Whether two pictures differ only inside the given cells.
    static bool differOnlyIn(const QImage &a, const QImage &b, const std::vector<Cell> &cells)
    {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Cell cell{x / kCell + 1, y / kCell + 1};
                if (std::find(cells.begin(), cells.end(), cell) == cells.end() && a.pixel(x, y) != b.pixel(x, y))
                    return false;
            }
        return true;
    }

    Catalogues catalogues;
};

TEST_F(MapOverlaysTest, EachFacingIsAnArrowOnItsEdgeOrCorner)
{
    // Where the arrow's pixels may lie (columns and rows of the cell, both
    // ends included) and a pixel it must cover: the middle of the edge, or
    // the corner, the monster faces.
    struct Case {
        const char *facing;
        int dirX, dirY;
        int left, top, right, bottom;
        int mustX, mustY;
    };
    const Case cases[] = {
        {"up", 0, -1, 5, 0, 10, 2, 7, 0},          {"down", 0, 1, 5, 13, 10, 15, 8, 15},
        {"left", -1, 0, 0, 5, 2, 10, 0, 7},        {"right", 1, 0, 13, 5, 15, 10, 15, 8},
        {"up-left", -1, -1, 0, 0, 3, 3, 0, 0},     {"up-right", 1, -1, 12, 0, 15, 3, 15, 0},
        {"down-left", -1, 1, 0, 12, 3, 15, 0, 15}, {"down-right", 1, 1, 12, 12, 15, 15, 15, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.facing);
        Question q = openMap();
        addMonster(q, MonsterRec{7, 1, 10, 8, static_cast<int16_t>(c.dirX), static_cast<int16_t>(c.dirY), kFalse, 1});
        const QImage image = withDetails(q);
        const auto arrow = pixelsOf(image, {10, 8}, kFacingArrowColor);
        ASSERT_FALSE(arrow.empty());
        EXPECT_TRUE(arrow.count({c.mustX, c.mustY}));
        for (const auto &[dx, dy] : arrow) {
            EXPECT_GE(dx, c.left);
            EXPECT_LE(dx, c.right);
            EXPECT_GE(dy, c.top);
            EXPECT_LE(dy, c.bottom);
        }
        // Drawn over the cell only: the map around it is what the painter
        // painted.
        EXPECT_TRUE(differOnlyIn(image, plain(q), {{10, 8}}));
    }

    // No facing, or one outside the steps a facing takes: no arrow.
    for (const auto &[dirX, dirY] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{0, -5}}) {
        Question q = openMap();
        addMonster(q, MonsterRec{7, 1, 10, 8, static_cast<int16_t>(dirX), static_cast<int16_t>(dirY), kFalse, 1});
        EXPECT_TRUE(pixelsOf(withDetails(q), {10, 8}, kFacingArrowColor).empty()) << dirX << "," << dirY;
    }
}

TEST_F(MapOverlaysTest, TheOrderIsASmallNumberAndAWaitingMonsterIsMarked)
{
    Question q = openMap();
    addMonster(q, MonsterRec{7, 1, 3, 3, 0, 1, kFalse, 12});
    addMonster(q, MonsterRec{1, 2, 20, 10, 0, -1, kTrue, 12});
    addMonster(q, MonsterRec{2, 3, 30, 20, 1, 1, kFalse, 21});
    addMonster(q, MonsterRec{3, 1, 5, 20, -1, 0, kFalse, -123});
    const QImage image = withDetails(q);
    const auto digits = [&image](Cell cell) { return pixelsOf(image, cell, kOrderInkColor); };

    // The number stands in the lower right, inside the arrows' ring, and
    // the same number looks the same wherever it stands.
    const auto twelve = digits({3, 3});
    ASSERT_FALSE(twelve.empty());
    for (const auto &[dx, dy] : twelve) {
        EXPECT_LE(dx, 12);
        EXPECT_GE(dy, 7);
        EXPECT_LE(dy, 12);
    }
    EXPECT_EQ(digits({20, 10}), twelve);
    EXPECT_NE(digits({30, 20}), twelve);
    // A long number still stays within its cell.
    EXPECT_FALSE(digits({5, 20}).empty());
    EXPECT_TRUE(differOnlyIn(image, plain(q), {{3, 3}, {20, 10}, {30, 20}, {5, 20}}));

    // Only the waiting monster has the mark, in the upper left.
    EXPECT_TRUE(pixelsOf(image, {3, 3}, kWaitingMarkColor).empty());
    const auto mark = pixelsOf(image, {20, 10}, kWaitingMarkColor);
    ASSERT_FALSE(mark.empty());
    for (const auto &[dx, dy] : mark) {
        EXPECT_LE(dx, 7);
        EXPECT_LE(dy, 6);
    }
}

TEST_F(MapOverlaysTest, TheMonsterTheMapShowsIsDescribedAndNothingElse)
{
    Question q = openMap();
    // Two monsters on one cell: the map shows the first entry, facing left.
    addMonster(q, MonsterRec{7, 1, 8, 8, -1, 0, kFalse, 4});
    addMonster(q, MonsterRec{8, 1, 8, 8, 1, 0, kTrue, 5});
    // An item, a trap, the stairs and the player have no details.
    q.Items[1] = ItemRec{0, 0, 0, kFalse};
    q.ItemAt(12, 12) = 1;
    q.TrapAt(14, 12) = 3;
    q.StairsX = 16;
    q.StairsY = 12;
    const QImage image = withDetails(q);
    const auto arrow = pixelsOf(image, {8, 8}, kFacingArrowColor);
    ASSERT_FALSE(arrow.empty());
    for (const auto &[dx, dy] : arrow)
        EXPECT_LE(dx, 2);
    EXPECT_TRUE(pixelsOf(image, {8, 8}, kWaitingMarkColor).empty());
    EXPECT_TRUE(differOnlyIn(image, plain(q), {{8, 8}}));

    // A monster under the player is described too.
    q.Monsters[0].X = 8;
    q.Monsters[0].Y = 8;
    EXPECT_FALSE(pixelsOf(withDetails(q), {8, 8}, kFacingArrowColor).empty());
}

TEST_F(MapOverlaysTest, TheWayIsDrawnAlongTheCheckersPath)
{
    Question q = openMap();
    q.Monsters[0].X = 2;
    q.Monsters[0].Y = 5;
    q.StairsX = 12;
    q.StairsY = 9;
    // A wall across the straight way.
    for (int y = 1; y <= 8; ++y)
        q.Terrain(7, y) = kTerrainWall;
    const WayToStairs way = findWayToStairs(q);
    ASSERT_EQ(way.outcome, WayOutcome::Found);

    QImage image;
    render(q, catalogues, image, false);
    const QImage before = image;
    {
        QPainter painter(&image);
        paintWayToStairs(painter, way, q, kCell, image.rect());
    }
    // A dot on every cell between the player and the stairs, and none
    // elsewhere but under the caption.
    const QRect caption = wayCaptionRect(wayCaption(way, q.TurnLimit), q.StairsX, q.StairsY, kCell);
    for (int y = 1; y <= kMapRows; ++y) {
        for (int x = 1; x <= kMapColumns; ++x) {
            const QRect cell((x - 1) * kCell, (y - 1) * kCell, kCell, kCell);
            if (cell.intersects(caption))
                continue;
            const bool onWay = std::find(way.cells.begin() + 1, way.cells.end() - 1, Cell{x, y}) != way.cells.end() - 1;
            EXPECT_EQ(!pixelsOf(image, {x, y}, kWayDotColor).empty(), onWay) << x << "," << y;
            if (!onWay) {
                EXPECT_EQ(image.copy(cell), before.copy(cell)) << x << "," << y;
            }
        }
    }
    // The caption stands beside the stairs, on the map.
    EXPECT_TRUE(QRect(0, 0, kMapColumns * kCell, kMapRows * kCell).contains(caption));
    EXPECT_EQ(caption.left(), q.StairsX * kCell + 1);
    EXPECT_NE(image.copy(caption), before.copy(caption));
    // At the right edge of the map it goes on the left of the stairs.
    const QRect atEdge = wayCaptionRect(QStringLiteral("88歩"), kMapColumns, 1, kCell);
    EXPECT_EQ(atEdge.right(), (kMapColumns - 1) * kCell - 2);
    EXPECT_GE(atEdge.top(), 0);
}

TEST_F(MapOverlaysTest, TheCaptionSaysTheStepsAndAShortTurnLimit)
{
    Question q = openMap();
    q.Monsters[0].X = 1;
    q.Monsters[0].Y = 1;
    q.StairsX = 13;
    q.StairsY = 1;
    const WayToStairs way = findWayToStairs(q);
    ASSERT_EQ(way.steps(), 12);
    struct Case {
        int turnLimit;
        QString caption;
        bool warns;
    };
    for (const Case &c : {Case{0, QStringLiteral("12歩"), false}, Case{12, QStringLiteral("12歩"), false},
                          Case{11, QStringLiteral("12歩（制限 11）"), true}, Case{-3, QStringLiteral("12歩"), false}}) {
        EXPECT_EQ(wayCaption(way, c.turnLimit), c.caption) << c.turnLimit;
        EXPECT_EQ(wayCaptionWarns(way, c.turnLimit), c.warns) << c.turnLimit;
    }

    // No way, and nothing to look for.
    q.Terrain(13, 1) = kTerrainWall;
    EXPECT_EQ(wayCaption(findWayToStairs(q), 0), QStringLiteral("道なし"));
    EXPECT_TRUE(wayCaptionWarns(findWayToStairs(q), 0));
    q.StairsX = 0;
    EXPECT_EQ(wayCaption(findWayToStairs(q), 0), QString());
    EXPECT_TRUE(wayArea(findWayToStairs(q), q, kCell).isEmpty());
}

TEST_F(MapOverlaysTest, PicturesMadeOneAfterAnotherAreTheRendersOfTheirQuestions)
{
    // A busy question, then one whose negative terrain codes leave cells
    // unpainted, then the busy one with the grid: each as render makes it
    // in a canvas of its own.
    Question busy = openMap();
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            busy.TrapAt(x, y) = static_cast<int16_t>((x + y) % 19);
    addMonster(busy, MonsterRec{7, 2, 4, 4, 0, 1, kFalse, 1});
    Question unpainted = emptyQuestion();
    unpainted.Terrain(3, 3) = -1;
    unpainted.Terrain(4, 3) = -6;

    MapRenderer renderer;
    QImage expected;
    for (const auto &[question, grid] :
         {std::pair{&busy, false}, std::pair{&unpainted, false}, std::pair{&busy, true}}) {
        render(*question, catalogues, expected, grid);
        EXPECT_EQ(renderer.render(*question, catalogues, grid), expected);
    }
}

TEST_F(MapOverlaysTest, HalfSizeTakesTheMeanOfFourPixels)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    const QRgb pixels[2][4] = {{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(160, 0, 0), qRgb(160, 0, 0)},
                               {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 128, 128), qRgb(160, 0, 1)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, pixels[y][x]);
    const QImage half = halfSize(picture);
    ASSERT_EQ(half.size(), QSize(2, 1));
    // (0 + 255 + 255 + 0 + 2) / 4 rounds to 128; (160 * 3 + 0) / 4 = 120.
    EXPECT_EQ(half.pixel(0, 0) | 0xFF000000, qRgb(128, 128, 128));
    EXPECT_EQ(half.pixel(1, 0) | 0xFF000000, qRgb(120, 32, 32));

    QImage map;
    render(emptyQuestion(), catalogues, map, false);
    EXPECT_EQ(halfSize(map).size(), QSize(288, 192));
}

} // namespace
} // namespace kwe::test
