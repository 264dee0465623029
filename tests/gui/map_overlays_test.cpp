// What the editor's map surface shows over its cells: the monsters'
// details and the way to the stairs from the 表示 menu, and the tooltip
// of a cell the pointer rests on. The canvas keeps the painter's pixels
// throughout; what the screen shows is the widget's own painting (grab).
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include "map/map_overlays.h"
#include "map/map_render.h"
#include "map/monster_details.h"
#include "map/way_overlay.h"
#include "model/cell_contents.h"
#include "model/way_to_stairs.h"
#include "platform/text.h"
#include "support/clean_question.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

class MapOverlaysTest : public EditorTest
{
protected:
    // Opens a set whose current question is `q`, as a file brings it.
    void show(const Question &q)
    {
        QuestionBank set = bank();
        set[static_cast<size_t>(workspace().CurrentQuestion)] = q;
        editor->document().replaceSet(set);
        QApplication::processEvents();
    }

    // What the map surface shows on screen, overlays included.
    QImage screen() { return main().Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage canvas() { return mapImage().convertToFormat(QImage::Format_RGB32); }
    QImage rendered()
    {
        QImage image;
        render(ws(), puzzle().catalogues, image, editor->state().grid());
        return image.convertToFormat(QImage::Format_RGB32);
    }

    static Question withMonsters()
    {
        Question q = cleanQuestion();
        q.MonsterCount = 3;
        q.Monsters[1] = MonsterRec{7, 1, 10, 5, 1, 0, kFalse, 2};
        q.Monsters[2] = MonsterRec{8, 2, 20, 12, 0, -1, kTrue, 1};
        q.Monsters[3] = MonsterRec{9, 3, 30, 20, -1, 1, kFalse, 3};
        return q;
    }

    // The tooltip the surface shows for a rest of the pointer on cell (x, y).
    QString toolTipOf(int x, int y)
    {
        DrawingSurface *surface = main().Picture1;
        const QPoint at = cellCentre(x, y);
        QHelpEvent rest(QEvent::ToolTip, at, surface->mapToGlobal(at));
        QApplication::sendEvent(surface, &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    void hideToolTip()
    {
        QToolTip::hideText();
        EXPECT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }));
    }
};

TEST_F(MapOverlaysTest, DetailsDrawOverTheMonstersCellsAndOffShowThePaintersPixels)
{
    show(withMonsters());
    ASSERT_FALSE(editor->state().details());
    EXPECT_EQ(screen(), rendered());

    // 詳細表示 from the menu (Ctrl+D): what the screen shows is the picture
    // with the details drawn over it, as the export draws them; the canvas
    // keeps the painter's pixels.
    QTest::keyClick(&main(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(editor->state().details());
    EXPECT_TRUE(main().mnuDetails->isChecked());
    QImage expected = rendered();
    {
        QPainter painter(&expected);
        paintMonsterDetails(painter, ws(), editor->cellPixels(), expected.rect());
    }
    EXPECT_EQ(screen(), expected);
    EXPECT_NE(screen(), rendered());
    EXPECT_EQ(canvas(), rendered());

    // An edit of a monster shows at once: the order written by the dialog's
    // OK, and a monster deleted leaves no details behind.
    editor->document().setMonster(1, 10, 5, MonsterChoice{7, 1, 15, true});
    editor->document().deleteMonster(3);
    expected = rendered();
    {
        QPainter painter(&expected);
        paintMonsterDetails(painter, ws(), editor->cellPixels(), expected.rect());
    }
    EXPECT_EQ(screen(), expected);

    // Off again: the screen is the painter's picture, pixel for pixel.
    main().mnuDetails->trigger();
    EXPECT_FALSE(editor->state().details());
    EXPECT_EQ(screen(), rendered());
}

TEST_F(MapOverlaysTest, TheOverlaysStayChosenThroughNewAndOpen)
{
    main().mnuDetails->trigger();
    main().mnuWay->trigger();
    editor->document().newSet();
    show(withMonsters());
    EXPECT_TRUE(editor->state().details());
    EXPECT_TRUE(editor->state().wayToStairs());
    EXPECT_TRUE(main().mnuDetails->isChecked());
    EXPECT_TRUE(main().mnuWay->isChecked());
    // The state written otherwise shows its check marks too.
    editor->state().setWayToStairs(false);
    EXPECT_FALSE(main().mnuWay->isChecked());
}

TEST_F(MapOverlaysTest, TheWayFollowsEveryEditAlongTheCheckersPath)
{
    Question q = cleanQuestion();
    q.StairsX = 20;
    q.StairsY = 2;
    show(q);
    QTest::keyClick(&main(), Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(editor->state().wayToStairs());

    const auto expectTheCheckersWay = [this](const char *when) {
        SCOPED_TRACE(when);
        const WayToStairs way = findWayToStairs(ws());
        EXPECT_EQ(editor->mapOverlays().way(), way);
        QImage expected = rendered();
        QPainter painter(&expected);
        paintWayToStairs(painter, way, ws(), editor->cellPixels(), expected.rect());
        painter.end();
        EXPECT_EQ(screen(), expected);
    };
    expectTheCheckersWay("straight along row 2");
    EXPECT_EQ(editor->mapOverlays().way().steps(), 18);

    // A wall painted across the way with the map-parts tool.
    main().Option1->setChecked(true);
    editor->state().setTerrain(kTerrainWall);
    for (int y = 1; y <= 20; ++y)
        pressCell(10, y);
    expectTheCheckersWay("round the wall");
    EXPECT_GT(editor->mapOverlays().way().steps(), 18);

    // A turn limit too short for it; then the stairs moved; then undone.
    typeInto(main().Text2, QStringLiteral("5"));
    expectTheCheckersWay("a short turn limit");
    const QRect caption = wayCaptionRect(wayCaption(editor->mapOverlays().way(), 5), 20, 2, editor->cellPixels());
    // The warning's box, inside its outline.
    EXPECT_EQ(screen().pixel(caption.topLeft() + QPoint(1, 1)) | 0xFF000000, 0xFFFFFF00);
    main().Option6->setChecked(true);
    pressCell(3, 2);
    expectTheCheckersWay("the stairs moved");
    main().mnuUndo->trigger();
    expectTheCheckersWay("the move undone");

    // Another question, and off.
    main().HScroll1->setValue(2);
    expectTheCheckersWay("an empty question");
    main().HScroll1->setValue(1);
    main().mnuWay->trigger();
    EXPECT_EQ(screen(), rendered());
}

TEST_F(MapOverlaysTest, ARestingPointerNamesWhatTheCellHolds)
{
    Question q = cleanQuestion();
    q.Terrain(30, 20) = kTerrainWall;
    q.Terrain(31, 20) = kTerrainWall;
    q.MonsterCount = 1;
    q.Monsters[1] = MonsterRec{7, 1, 8, 8, 0, 1, kTrue, 3};
    q.Items[1] = ItemRec{3, 0, 5, kFalse};
    q.ItemAt(9, 8) = 1;
    q.TrapAt(10, 8) = 0;
    q.RoomCount = 2;
    q.Rooms[0] = RoomRec{11, 7, 13, 9};
    q.Rooms[1] = RoomRec{12, 8, 14, 10};
    show(q);
    EXPECT_EQ(main().Picture1->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, main().Picture1),
              MapOverlays::kToolTipMilliseconds);

    struct Case {
        const char *what;
        Cell cell;
    };
    const Case cases[] = {
        {"the player", {2, 2}}, {"the stairs", {5, 2}}, {"a monster", {8, 8}},
        {"an item", {9, 8}},    {"a trap", {10, 8}},    {"two rooms", {12, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = qs(cellContentsText(ws(), puzzle().catalogues, c.cell));
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(toolTipOf(c.cell.x, c.cell.y), text);
    }
    EXPECT_EQ(toolTipOf(8, 8), QStringLiteral("モンスター名　ゴブリン　Lv 1　向き 下　行動順位 3　待機"));

    // Nothing on an empty wall cell, nor on an empty open one.
    for (const Cell cell : {Cell{30, 20}, Cell{20, 20}}) {
        hideToolTip();
        EXPECT_EQ(toolTipOf(cell.x, cell.y), QString()) << cell.x << "," << cell.y;
    }

    // The text follows an edit of the cell.
    main().Option6->setChecked(true);
    pressCell(30, 20);
    EXPECT_EQ(toolTipOf(30, 20), QStringLiteral("階段"));
}

} // namespace
} // namespace kwe::test
