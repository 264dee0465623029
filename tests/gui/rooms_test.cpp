/*
 * Drives the room tool in a running editor by pressing map cells, typing in the rooms window and
 * clicking its buttons, then checks the records, the terrain, the painted cells and the window's
 * fields. The first press is held in the workspace as a pending corner; the second turns it into a
 * room record, fills the rectangle with space and brings the room on view. The window's scroll bar
 * chooses the room that Command1 moves or Command2 deletes, and both turn the cells given up into
 * wall. Messages go to scripted dialogs, so an answer has to be queued before the click that asks
 * for it. Cells and room numbers count from 1.
 */
#include <array>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "map/map_painter.h"
#include "map/palette_window.h"
#include "placement/rooms_window.h"
#include "platform/twips.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

using Corners = std::array<QString, 4>;

// Corners are compared as the texts of the four boxes, in the order left X, top Y, right X, bottom
// Y, which is also the order of the numbers in RoomRec.
class RoomsTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // With Option2 checked, a press on a map cell gives a room's corner. drawRoom and the bare
        // pressCell calls below rely on it.
        main().Option2->setChecked(true);
    }

    Form13 &rooms() { return editor->roomsWindow(); }

    // Makes a room only if no corner is pending. Otherwise the first press would complete that
    // earlier room and the second would be left as a new pending corner.
    void drawRoom(int x1, int y1, int x2, int y2)
    {
        pressCell(x1, y1);
        pressCell(x2, y2);
    }

    Corners boxes()
    {
        return {rooms().Text1->text(), rooms().Text2->text(), rooms().Text3->text(), rooms().Text4->text()};
    }

    // Replaces the text of the four boxes by key presses, as a user would. The room on view takes
    // the new corners when Command1 is clicked, so choose the room first: moving the scroll bar
    // fills the boxes again.
    void typeCorners(const Corners &corners)
    {
        QLineEdit *const fields[] = {rooms().Text1, rooms().Text2, rooms().Text3, rooms().Text4};
        for (int i = 0; i < 4; ++i) {
            fields[i]->clear();
            QTest::keyClicks(fields[i], corners[static_cast<size_t>(i)]);
        }
    }

    // Takes the number the window shows, so room(1) reads element 0. The result is a copy and does
    // not follow later changes.
    RoomRec room(int n) { return ws().Rooms.at(static_cast<size_t>(n - 1)); }

    // Whether every cell of the rectangle holds the terrain.
    bool allTerrain(int x1, int y1, int x2, int y2, int16_t terrain)
    {
        // Both ends are included, so 7, 9, 7, 9 checks a single cell. With x1 > x2 or y1 > y2 the
        // loops check nothing and the answer is true, so pass the upper left corner first.
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if (ws().Terrain(x, y) != terrain)
                    return false;
        return true;
    }

    // Whether every control of the rooms window has the enabled state.
    bool allControls(bool enabled)
    {
        // A mixed window gives false for both arguments, so allControls(false) says more than
        // !allControls(true).
        for (QWidget *control : rooms().findChildren<QWidget *>())
            if (control->isEnabled() != enabled)
                return false;
        return true;
    }
};

TEST_F(RoomsTest, WindowStartsWithItsLayoutAndDisabled)
{
    EXPECT_EQ(rooms().windowTitle(), QStringLiteral("部屋"));
    EXPECT_TRUE(rooms().windowFlags() & Qt::Tool);
    EXPECT_TRUE(rooms().isVisible());

    struct Control {
        QWidget *widget;
        QString caption;
        int left, top, width, height;
    };
    Form13 &f = rooms();
    // Places and sizes are in twips and are converted one by one below. The scroll bar's caption
    // is not compared, as it has no text.
    const Control controls[] = {
        {f.Label1, QStringLiteral("部屋"), 360, 240, 615, 255},
        {f.Label4, QStringLiteral("X          Y"), 1920, 360, 855, 255},
        {f.Label2, QStringLiteral("左上座標"), 360, 780, 735, 255},
        {f.Text1, QString(), 1560, 720, 495, 270},
        {f.Text2, QString(), 2280, 720, 495, 270},
        {f.Label3, QStringLiteral("右下座標"), 360, 1140, 735, 255},
        {f.Text3, QString(), 1560, 1080, 495, 270},
        {f.Text4, QString(), 2280, 1080, 495, 270},
        {f.HScroll1, QString(), 360, 1560, 2415, 255},
        {f.Command1, QStringLiteral("位置変更(&M)"), 120, 2040, 1335, 375},
        {f.Command2, QStringLiteral("部屋の消去(&R)"), 1680, 2040, 1335, 375},
    };
    for (const Control &c : controls) {
        SCOPED_TRACE(c.widget->metaObject()->className());
        EXPECT_EQ(c.widget->geometry(),
                  QRect(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width), twipsToPixels(c.height)));
        if (auto *label = qobject_cast<QLabel *>(c.widget)) {
            EXPECT_EQ(label->text(), c.caption);
        } else if (auto *box = qobject_cast<QLineEdit *>(c.widget)) {
            EXPECT_EQ(box->text(), c.caption);
        } else if (auto *button = qobject_cast<QPushButton *>(c.widget)) {
            EXPECT_EQ(button->text(), c.caption);
        }
    }
    // The bar's value is the number of the room on view, so it starts at 1 and not at 0.
    EXPECT_EQ(f.HScroll1->minimum(), 1);
    // The question reset at start-up disables every control.
    EXPECT_TRUE(allControls(false));
}

TEST_F(RoomsTest, ColumnHeadingStandsOverTheBoxes)
{
    // "X          Y" in the window's font: each letter whole inside the
    // heading and over its column of boxes.
    Form13 &f = rooms();
    const QFontMetrics metrics(f.Label4->font());
    const QString heading = f.Label4->text();
    const int left = f.Label4->x();
    // The bounding rectangle is relative to where the letter is drawn from, so it is moved to the
    // label's left edge to compare with the boxes, which lie in the same window.
    const QRect x = metrics.tightBoundingRect(QStringLiteral("X")).translated(left, 0);
    // Y is drawn after everything before it: the advance of the heading without its last letter,
    // that is X and ten spaces, gives its starting point.
    const QRect y = metrics.tightBoundingRect(QStringLiteral("Y"))
                        .translated(left + metrics.horizontalAdvance(heading.chopped(1)), 0);
    EXPECT_LE(y.right(), f.Label4->geometry().right()) << "Y cut off by the heading's width";
    EXPECT_GE(x.left(), f.Text1->x());
    EXPECT_LE(x.right(), f.Text1->geometry().right());
    EXPECT_GE(y.left(), f.Text2->x());
    EXPECT_LE(y.right(), f.Text2->geometry().right());
}

TEST_F(RoomsTest, CornersInEitherOrderGiveTheSameRoom)
{
    struct Case {
        QPoint first, second;
    };
    // The two diagonals of one rectangle, each pressed in both directions. All four must come out
    // as 4, 3, 10, 8.
    const Case cases[] = {
        {{4, 3}, {10, 8}},
        {{10, 8}, {4, 3}},
        {{4, 8}, {10, 3}},
        {{10, 3}, {4, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.x() << "," << c.first.y() << " then " << c.second.x() << ","
                                        << c.second.y());
        // Each case needs an empty question: a room left from the case before would make the count
        // 2 and its cells would already be space.
        arrange([](Question &q) { ClearQuestion(q); });

        pressCell(c.first.x(), c.first.y());
        EXPECT_EQ(workspace().RoomStartX, c.first.x());
        EXPECT_EQ(workspace().RoomStartY, c.first.y());
        // The first press only paints a mark. The terrain below stays wall and no room is counted
        // until the second press.
        EXPECT_EQ(cellPixel(c.first.x(), c.first.y(), 5, 5), kYellow);
        EXPECT_FALSE(cellHasGlyph(c.first.x(), c.first.y()));
        EXPECT_EQ(ws().RoomCount, 0);
        EXPECT_EQ(ws().Terrain(c.first.x(), c.first.y()), kTerrainWall);

        pressCell(c.second.x(), c.second.y());
        ASSERT_EQ(ws().RoomCount, 1);
        EXPECT_EQ(room(1), (RoomRec{4, 3, 10, 8}));
        EXPECT_EQ(boxes(), (Corners{"4", "3", "10", "8"}));
        EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 1"));
        EXPECT_EQ(rooms().HScroll1->maximum(), 1);
        EXPECT_EQ(rooms().HScroll1->value(), 1);
        EXPECT_TRUE(allControls(true));
        // Zero means that no corner is pending, which is possible because cells count from 1.
        EXPECT_EQ(workspace().RoomStartX, 0);
        EXPECT_EQ(workspace().RoomStartY, 0);

        EXPECT_TRUE(allTerrain(4, 3, 10, 8, kTerrainSpace));
        // The ring of cells around the room must stay wall: columns 3 and 11 with their ends in
        // rows 2 and 9, then rows 2 and 9 between them.
        EXPECT_TRUE(allTerrain(3, 2, 3, 9, kTerrainWall));
        EXPECT_TRUE(allTerrain(11, 2, 11, 9, kTerrainWall));
        EXPECT_TRUE(allTerrain(4, 2, 10, 2, kTerrainWall));
        EXPECT_TRUE(allTerrain(4, 9, 10, 9, kTerrainWall));
        // The corner's yellow mark is repainted with the room.
        EXPECT_EQ(cellPixel(c.first.x(), c.first.y(), 5, 5), kSpace);
        EXPECT_EQ(cellPixel(3, 3, 5, 5), kWall);
    }
}

TEST_F(RoomsTest, TwoPressesOnTheSameCellGiveARoomOfOneCell)
{
    // A second press on the pending cell completes a room; it does not take the corner back.
    drawRoom(7, 9, 7, 9);
    ASSERT_EQ(ws().RoomCount, 1);
    EXPECT_EQ(room(1), (RoomRec{7, 9, 7, 9}));
    EXPECT_EQ(ws().Terrain(7, 9), kTerrainSpace);
    EXPECT_EQ(cellPixel(7, 9, 5, 5), kSpace);
    EXPECT_TRUE(allTerrain(6, 8, 8, 8, kTerrainWall));
    EXPECT_EQ(boxes(), (Corners{"7", "9", "7", "9"}));
}

TEST_F(RoomsTest, RoomOverWaterKeepsTheObjectsInside)
{
    // Fills the 3 by 2 rectangle so that each cell but (5, 5), which is water, holds one object:
    // an item, a trap, the stairs and two monsters. MonsterCount is 1 for Monsters[1]; Monsters[0]
    // is placed beside that count.
    arrange([](Question &q) {
        q.Terrain(5, 5) = kTerrainWater;
        q.Items[1] = ItemRec{0, 2, 0, 0};
        q.ItemAt(6, 5) = 1;
        q.TrapAt(7, 5) = 3;
        q.StairsX = 5;
        q.StairsY = 6;
        q.Monsters[1] = MonsterRec{4, 1, 6, 6, 0, 1, 0, 1};
        q.MonsterCount = 1;
        q.Monsters[0].X = 7;
        q.Monsters[0].Y = 6;
    });

    drawRoom(5, 5, 7, 6);
    EXPECT_TRUE(allTerrain(5, 5, 7, 6, kTerrainSpace));
    EXPECT_EQ(ws().ItemAt(6, 5), 1);
    EXPECT_EQ(ws().TrapAt(7, 5), 3);
    EXPECT_EQ(ws().StairsX, 5);
    EXPECT_EQ(ws().StairsY, 6);
    EXPECT_EQ(ws().Monsters[1].X, 6);
    EXPECT_EQ(ws().Monsters[0].X, 7);
    // The water cell has become plain space, while the five others must still be drawn with their
    // objects on top of the new floor.
    EXPECT_EQ(cellPixel(5, 5, 0, 0), kSpace);
    for (QPoint cell : {QPoint(6, 5), QPoint(7, 5), QPoint(5, 6), QPoint(6, 6), QPoint(7, 6)})
        EXPECT_TRUE(cellHasGlyph(cell.x(), cell.y())) << cell.x() << "," << cell.y();
}

TEST_F(RoomsTest, PendingCornerSurvivesToolChanges)
{
    // Had a tool change dropped this corner, the press on (6, 5) would only begin a new one and
    // the count would stay 0.
    pressCell(3, 3);
    main().Option3->setChecked(true);
    main().Option1->setChecked(true);
    main().Option2->setChecked(true);
    pressCell(6, 5);
    ASSERT_EQ(ws().RoomCount, 1);
    EXPECT_EQ(room(1), (RoomRec{3, 3, 6, 5}));
}

TEST_F(RoomsTest, PendingCornerCompletesInTheQuestionThenLoaded)
{
    pressCell(3, 3);
    // The bar counts questions from 1 and CurrentQuestion from 0, so value 2 loads question index
    // 1.
    main().HScroll1->setValue(2);
    ASSERT_EQ(workspace().CurrentQuestion, 1);
    // The redraw of the loaded question removes the mark; the corner stays.
    EXPECT_EQ(cellPixel(3, 3, 5, 5), kWall);
    EXPECT_EQ(workspace().RoomStartX, 3);

    pressCell(5, 4);
    ASSERT_EQ(ws().RoomCount, 1);
    EXPECT_EQ(room(1), (RoomRec{3, 3, 5, 4}));
    // The room belongs to the question on view at the second press. Question 1, where the corner
    // was pressed, must gain neither a record nor space.
    EXPECT_EQ(bank()[0].RoomCount, 0);
    EXPECT_EQ(bank()[0].Terrain(3, 3), kTerrainWall);
}

TEST_F(RoomsTest, NewRoomsAreShownAndBrowsed)
{
    drawRoom(1, 1, 2, 2);
    drawRoom(4, 4, 6, 5);
    drawRoom(20, 10, 30, 20);
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 3"));
    EXPECT_EQ(rooms().HScroll1->maximum(), 3);
    EXPECT_EQ(rooms().HScroll1->value(), 3);
    EXPECT_EQ(boxes(), (Corners{"20", "10", "30", "20"}));

    rooms().HScroll1->setValue(2);
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 2"));
    EXPECT_EQ(boxes(), (Corners{"4", "4", "6", "5"}));
    // A single step goes from 2 to 1, which also checks that the bar's step is one room.
    rooms().HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 1"));
    EXPECT_EQ(boxes(), (Corners{"1", "1", "2", "2"}));
}

TEST_F(RoomsTest, MovingARoomWallsTheCellsGivenUpAndKeepsSharedTerrain)
{
    drawRoom(5, 5, 7, 7);
    // Water in the part that the old and new rectangles share shows whether the move refills cells
    // it should leave alone.
    arrange([](Question &q) { q.Terrain(6, 6) = kTerrainWater; });

    typeCorners({"6", "5", "8", "7"});
    rooms().Command1->click();

    EXPECT_EQ(room(1), (RoomRec{6, 5, 8, 7}));
    // The room goes from columns 5-7 to 6-8. Column 5 is only in the old rectangle and becomes
    // wall, column 8 is only in the new one and becomes space, and columns 6 and 7 keep what they
    // hold, the water at (6, 6) included.
    EXPECT_TRUE(allTerrain(5, 5, 5, 7, kTerrainWall));
    EXPECT_TRUE(allTerrain(8, 5, 8, 7, kTerrainSpace));
    EXPECT_TRUE(allTerrain(6, 5, 7, 5, kTerrainSpace));
    EXPECT_TRUE(allTerrain(6, 7, 7, 7, kTerrainSpace));
    EXPECT_EQ(ws().Terrain(7, 6), kTerrainSpace);
    EXPECT_EQ(ws().Terrain(6, 6), kTerrainWater);
    EXPECT_EQ(cellPixel(5, 6, 5, 5), kWall);
    EXPECT_EQ(cellPixel(8, 6, 5, 5), kSpace);
    EXPECT_EQ(cellPixel(6, 6, 5, 5), kWater);
}

TEST_F(RoomsTest, ReversedCornersAreSwappedAndWrittenBack)
{
    drawRoom(2, 2, 3, 3);
    // Both X and Y are reversed here. The record and the boxes must both end as 5, 5, 10, 10, and
    // the old room, which lies wholly outside, becomes wall.
    typeCorners({"10", "10", "5", "5"});
    rooms().Command1->click();
    EXPECT_EQ(room(1), (RoomRec{5, 5, 10, 10}));
    EXPECT_EQ(boxes(), (Corners{"5", "5", "10", "10"}));
    EXPECT_TRUE(allTerrain(2, 2, 3, 3, kTerrainWall));
    EXPECT_TRUE(allTerrain(5, 5, 10, 10, kTerrainSpace));
}

TEST_F(RoomsTest, CommandWithoutChangesChangesNoCell)
{
    drawRoom(5, 5, 9, 8);
    // If the command filled the room again, this water would turn to space.
    arrange([](Question &q) { q.Terrain(6, 6) = kTerrainWater; });
    const CellGrid terrain = ws().Terrain;
    // A deep copy, so that painting done by the click cannot reach the picture it is compared
    // with.
    const QImage image = mapImage().copy();

    rooms().Command1->click();
    EXPECT_EQ(ws().Terrain, terrain);
    EXPECT_EQ(mapImage(), image);
    EXPECT_EQ(room(1), (RoomRec{5, 5, 9, 8}));
}

TEST_F(RoomsTest, ShrinkingOverAnotherRoomWallsItsCells)
{
    drawRoom(2, 2, 8, 8);
    drawRoom(6, 6, 10, 10);
    // Drawing left room 2 on view. Room 1 has to be chosen before typing, or the new corners would
    // go to the wrong room.
    rooms().HScroll1->setValue(1);
    typeCorners({"2", "2", "4", "4"});
    rooms().Command1->click();

    EXPECT_EQ(room(1), (RoomRec{2, 2, 4, 4}));
    EXPECT_EQ(room(2), (RoomRec{6, 6, 10, 10}));
    EXPECT_TRUE(allTerrain(2, 2, 4, 4, kTerrainSpace));
    // The rooms shared cells 6-8 in both directions. Room 1 gives them up and they become wall
    // although room 2's record still covers them; the rest of room 2, checked last, stays space.
    EXPECT_TRUE(allTerrain(5, 2, 8, 8, kTerrainWall));
    EXPECT_TRUE(allTerrain(2, 5, 4, 8, kTerrainWall));
    EXPECT_TRUE(allTerrain(9, 6, 10, 10, kTerrainSpace));
    EXPECT_TRUE(allTerrain(6, 9, 8, 10, kTerrainSpace));
}

TEST_F(RoomsTest, BadCornersAreRefusedAndChangeNothing)
{
    struct Case {
        int box; // 0..3: Text1..Text4
        const char *text;
    };
    // Boxes 0 and 2 take an X, 1 and 3 a Y, so 37 and 25 try the upper limit of each direction.
    // 0.4 is refused because it rounds to 0, below the first cell.
    const Case cases[] = {
        {0, ""}, {1, "abc"}, {0, "0"}, {2, "37"}, {3, "25"}, {1, "99999"}, {3, "-3"}, {0, "6x"}, {1, "0.4"},
    };
    drawRoom(5, 5, 7, 7);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box + 1 << " \"" << c.text << "\"");
        // The other boxes are reversed, so a swap would show.
        Corners typed{"9", "9", "4", "4"};
        typed[static_cast<size_t>(c.box)] = QString::fromUtf8(c.text);
        typeCorners(typed);
        const CellGrid terrain = ws().Terrain;
        // Cleared in each round so that the one prompt expected below belongs to this click.
        dialogs.prompts.clear();

        rooms().Command1->click();
        ASSERT_EQ(dialogs.prompts.size(), 1u);
        EXPECT_EQ(dialogs.prompts[0].text, QStringLiteral("座標が正しくありません。"));
        EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("ＫＷＥ"));
        EXPECT_EQ(dialogs.prompts[0].buttons, MessageButtons::Ok);
        // The refused texts stay in the boxes as typed, not swapped and not set back to the room's
        // corners.
        EXPECT_EQ(boxes(), typed);
        EXPECT_EQ(ws().Terrain, terrain);
        EXPECT_EQ(ws().RoomCount, 1);
        EXPECT_EQ(room(1), (RoomRec{5, 5, 7, 7}));
    }
}

TEST_F(RoomsTest, CornersAreReadStrictly)
{
    drawRoom(5, 5, 7, 7);
    // Blanks around a number are ignored and halves go to the even neighbour: 8.5 and 7.5 both
    // give 8. Rounding halves up would give 9 for the first, cutting them off 7 for the second.
    typeCorners({" 6 ", "5", "8.5", "7.5"});
    rooms().Command1->click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(room(1), (RoomRec{6, 5, 8, 8}));
}

TEST_F(RoomsTest, DeletingTheMiddleRoomMovesTheLaterOnesDown)
{
    drawRoom(1, 1, 3, 3);
    drawRoom(10, 10, 12, 12);
    drawRoom(20, 5, 22, 6);
    // Room 2 of 3 is deleted, so the record of room 3 has to move into its place.
    rooms().HScroll1->setValue(2);
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    rooms().Command2->click();

    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].text, QStringLiteral("この部屋を消去してよろしいですか？"));
    EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("部屋の消去"));
    EXPECT_EQ(dialogs.prompts[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ws().RoomCount, 2);
    EXPECT_EQ(room(1), (RoomRec{1, 1, 3, 3}));
    EXPECT_EQ(room(2), (RoomRec{20, 5, 22, 6}));
    EXPECT_TRUE(allTerrain(10, 10, 12, 12, kTerrainWall));
    EXPECT_EQ(cellPixel(11, 11, 5, 5), kWall);
    EXPECT_TRUE(allTerrain(1, 1, 3, 3, kTerrainSpace));
    EXPECT_TRUE(allTerrain(20, 5, 22, 6, kTerrainSpace));
    // The view goes back to room 1, not to the room that now has the deleted one's number.
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 1"));
    EXPECT_EQ(boxes(), (Corners{"1", "1", "3", "3"}));
    EXPECT_EQ(rooms().HScroll1->value(), 1);
    EXPECT_EQ(rooms().HScroll1->maximum(), 2);
    EXPECT_TRUE(allControls(true));
}

TEST_F(RoomsTest, DeletingTheLastRoomOnViewShowsRoomOne)
{
    // The second room is left on view at bar value 2, which no longer exists once one room
    // remains.
    drawRoom(1, 1, 3, 3);
    drawRoom(10, 10, 12, 12);
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    rooms().Command2->click();
    EXPECT_EQ(ws().RoomCount, 1);
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 1"));
    EXPECT_EQ(boxes(), (Corners{"1", "1", "3", "3"}));
    EXPECT_EQ(rooms().HScroll1->value(), 1);
}

TEST_F(RoomsTest, AnsweringNoChangesNothing)
{
    drawRoom(1, 1, 3, 3);
    drawRoom(10, 10, 12, 12);
    const CellGrid terrain = ws().Terrain;
    dialogs.messageAnswers.push_back(MessageAnswer::No);
    rooms().Command2->click();
    EXPECT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(ws().RoomCount, 2);
    EXPECT_EQ(room(2), (RoomRec{10, 10, 12, 12}));
    EXPECT_EQ(ws().Terrain, terrain);
    // The refused deletion also leaves the view where it was.
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 2"));
}

TEST_F(RoomsTest, DeletingTheOnlyRoomDisablesTheWindow)
{
    drawRoom(4, 4, 5, 6);
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    rooms().Command2->click();
    EXPECT_EQ(ws().RoomCount, 0);
    EXPECT_TRUE(allTerrain(4, 4, 5, 6, kTerrainWall));
    EXPECT_TRUE(allControls(false));
    // With no room left the window is disabled but not emptied: the boxes still hold the corners
    // of the deleted room, and the label says 1 although the count is 0.
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 1"));
    EXPECT_EQ(boxes(), (Corners{"4", "4", "5", "6"}));

    // The next room starts the list afresh.
    drawRoom(8, 8, 9, 9);
    EXPECT_EQ(ws().RoomCount, 1);
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 1"));
    EXPECT_TRUE(allControls(true));
}

TEST_F(RoomsTest, ShrinkingListNeverShowsARoomThatDoesNotExist)
{
    drawRoom(1, 1, 2, 2);
    drawRoom(4, 4, 5, 5);
    drawRoom(7, 7, 9, 8);
    // Position 3 is the one that falls outside the range when a question with fewer rooms is
    // loaded.
    ASSERT_EQ(rooms().HScroll1->value(), 3);

    // Question 2 has no rooms: the bar's range shrinks under its position.
    main().HScroll1->setValue(2);
    EXPECT_EQ(ws().RoomCount, 0);
    EXPECT_TRUE(allControls(false));
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 3"));
    EXPECT_EQ(boxes(), (Corners{"7", "7", "9", "8"}));

    // Back in question 1 the window shows room 1 again.
    main().HScroll1->setValue(1);
    EXPECT_EQ(ws().RoomCount, 3);
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 1"));
    EXPECT_EQ(boxes(), (Corners{"1", "1", "2", "2"}));
    EXPECT_TRUE(allControls(true));
}

TEST_F(RoomsTest, TheThirtyFourthRoomIsRefused)
{
    // Room k takes rows 1 and 2 of column k, so the rooms do not overlap and the count alone
    // decides the refusal.
    for (int k = 1; k <= kMaxRooms; ++k)
        drawRoom(k, 1, k, 2);
    ASSERT_EQ(ws().RoomCount, kMaxRooms);
    const CellGrid terrain = ws().Terrain;

    // A full list does not stop the first corner from being marked; the refusal comes with the
    // second press.
    pressCell(3, 10);
    EXPECT_EQ(cellPixel(3, 10, 5, 5), kYellow);
    pressCell(6, 12);
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].text, QStringLiteral("これ以上部屋を配置できません。"));
    EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("ＫＷＥ"));
    EXPECT_EQ(dialogs.prompts[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(ws().RoomCount, kMaxRooms);
    EXPECT_EQ(ws().Terrain, terrain);
    // The refusal also drops the pending corner and paints its mark over with wall. A corner left
    // behind would make the next press try to complete a room again.
    EXPECT_EQ(workspace().RoomStartX, 0);
    EXPECT_EQ(workspace().RoomStartY, 0);
    EXPECT_EQ(cellPixel(3, 10, 5, 5), kWall);
    EXPECT_EQ(rooms().Label1->text(), QStringLiteral("部屋 33"));

    // The next press starts a new corner rather than completing a room.
    pressCell(8, 8);
    EXPECT_EQ(workspace().RoomStartX, 8);
    EXPECT_EQ(ws().RoomCount, kMaxRooms);
}

TEST_F(RoomsTest, DoubleClickOnTheToolPlacesTheWindowBesideTheMainWindow)
{
    // Hidden first, so that the double click has to show the window as well as place it.
    rooms().hide();
    doubleClick(main().Option2);
    EXPECT_TRUE(rooms().isVisible());
    const QRect mainFrame = main().frameGeometry();
    // The expected corner lies one main window width to the right of its frame and one palette
    // height below its top. The sums are made in twips and turned into pixels once, so no part is
    // rounded alone.
    const double left = pixelsToTwips(mainFrame.x()) + outerSizeTwips(&main(), kDialogFrame).width();
    const double top = pixelsToTwips(mainFrame.y()) + outerSizeTwips(&editor->palette(), kToolWindowFrame).height();
    EXPECT_EQ(rooms().frameGeometry().topLeft(), QPoint(twipsToPixels(left), twipsToPixels(top)));
    // Checked apart from the sums above: the window begins beyond the main window's last column,
    // counted without its frame.
    EXPECT_GT(rooms().frameGeometry().x(), mainFrame.x() + main().width() - 1);
}

} // namespace
} // namespace kwe::test
