#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "document/document.h"
#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "support/written_set.h"

namespace kwe {
namespace {

using test::writtenBytes;

// Everything an undo must give back: the bank, the question being edited
// with every leftover field, and the editor state the steps touch.
struct SetState {
    QuestionBank bank;
    Question question;
    int16_t current = 0;
    int16_t roomStartX = 0;
    int16_t roomStartY = 0;
    bool operator==(const SetState &) const = default;
};

SetState stateOf(const Document &document)
{
    const Puzzle &p = document.puzzle();
    return {p.bank, p.ws.question, p.ws.CurrentQuestion, p.ws.RoomStartX, p.ws.RoomStartY};
}

// A question with something of every kind, monsters out of action order, and
// a different question in slot 4, arranged without any history.
void arrangeBusySet(Document &document)
{
    Puzzle &p = document.mutablePuzzle();
    Question &q = p.ws.question;
    q.Title = u"題";
    q.ClearCondition = 1;
    q.TurnLimit = 50;
    q.Difficulty = 3;
    for (int x = 3; x <= 8; ++x)
        for (int y = 3; y <= 6; ++y)
            q.Terrain(x, y) = kTerrainSpace;
    for (int x = 10; x <= 14; ++x)
        for (int y = 10; y <= 12; ++y)
            q.Terrain(x, y) = kTerrainSpace;
    q.Rooms[0] = {3, 3, 8, 6};
    q.Rooms[1] = {10, 10, 14, 12};
    q.Rooms[2] = {1, 2, 3, 4}; // unused, a leftover
    q.RoomCount = 2;
    q.Terrain(20, 5) = kTerrainWater;
    q.Monsters[1] = {4, 1, 4, 4, 0, 1, kFalse, 2};
    q.Monsters[2] = {9, 2, 12, 11, -1, 0, kTrue, 1};
    q.Monsters[3] = {2, 3, 20, 20, 1, 1, kFalse, 3};
    q.Monsters[4].DirX = -1; // the facing the next new monster starts from
    q.MonsterCount = 3;
    q.Items[1] = {3, 0, 12, kFalse};
    q.ItemAt(5, 5) = 1;
    q.Items[2] = {0, 2, 0, kTrue};
    q.ItemAt(13, 11) = 2;
    q.Items[3] = {5, 4, 7, kFalse}; // a free slot's leftovers
    q.Items[3].Category = kFreeItem;
    q.TrapAt(6, 4) = 3;
    q.StairsX = 7;
    q.StairsY = 5;
    q.Monsters[0].X = 2;
    q.Monsters[0].Y = 2;
    q.PlayerMaxHP = 7;

    Question other = q;
    other.Title = u"別";
    other.Terrain(30, 20) = kTerrainSpace;
    other.MonsterCount = 0;
    p.bank[3] = other;
    // Slot 1 holds an older state of the question being edited.
    p.bank[0].Title = u"前に保存した題";
}

class HistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document.fillCatalogues();
        document.startWithEmptySet();
        arrangeBusySet(document);
    }

    std::vector<std::string> record()
    {
        std::vector<std::string> events;
        auto *log = &events;
        QObject::connect(&document, &Document::cellsChanged, &guard, [log](const CellList &cells) {
            std::string text = "cells";
            for (const Cell &c : cells)
                text += " " + std::to_string(c.x) + "," + std::to_string(c.y);
            log->push_back(text);
        });
        QObject::connect(&document, &Document::questionChanged, &guard, [log] { log->push_back("question"); });
        QObject::connect(&document, &Document::roomsChanged, &guard, [log](RoomsChange change, int entry) {
            log->push_back("rooms " + std::to_string(static_cast<int>(change)) + " " + std::to_string(entry));
        });
        QObject::connect(&document, &Document::roomCornerMarked, &guard, [log](int x, int y) {
            log->push_back("corner " + std::to_string(x) + "," + std::to_string(y));
        });
        QObject::connect(&document, &Document::currentQuestionChanged, &guard,
                         [log](int slot) { log->push_back("current " + std::to_string(slot)); });
        return events;
    }

    const QUndoStack &history() const { return document.history(); }

    Document document;
    QObject guard;
};

using Events = std::vector<std::string>;

struct StepCase {
    const char *name; // the step's name in the Edit menu
    std::function<void(Document &)> act;
    // Done before the step and not part of it.
    std::function<void(Document &)> prepare = nullptr;
};

const MonsterChoice kOgre{int16_t{15}, int16_t{2}, 0, true};

const StepCase kStepCases[] = {
    {"マップパーツ", [](Document &d) { d.paintTerrain(20, 5, kTerrainSpace); }},
    {"マップパーツ",
     [](Document &d) {
         d.beginStroke();
         d.paintTerrain(1, 1, kTerrainSpace);
         d.paintTerrain(2, 1, kTerrainSpace);
         d.paintTerrain(2, 1, kTerrainSpace);
         d.paintTerrain(1, 1, kTerrainWater);
         d.paintTerrain(3, 3, kTerrainWall);
         d.endStroke();
     }},
    {"階段の配置", [](Document &d) { d.placeStairs(30, 20); }},
    {"階段の消去", [](Document &d) { d.removeStairs(); }},
    {"プレイヤーの移動", [](Document &d) { d.placePlayer(9, 9); }},
    {"最大HP", [](Document &d) { d.setPlayerMaxHP(-3); }},
    {"部屋の作成", [](Document &d) { d.pressRoomsTool(18, 13); }, [](Document &d) { d.pressRoomsTool(20, 15); }},
    {"部屋の移動",
     [](Document &d) {
         d.moveRoom(0, RoomRec{4, 2, 9, 5});
     }},
    {"部屋の消去", [](Document &d) { d.deleteRoom(0); }},
    {"モンスターの配置",
     [](Document &d) {
         d.beginMonsterEdit();
         d.presetNewMonsterFacing(4);
         d.setSelection(4, 30, 3);
         d.setMonsterFacing(4, 1, -1);
         d.setMonster(4, 30, 3, kOgre);
         d.endMonsterEdit();
     }},
    {"モンスターの変更", [](Document &d) { d.setMonster(2, 12, 11, kOgre); }},
    // Facing picks stay after Cancel: they are a change of the monster.
    {"モンスターの変更",
     [](Document &d) {
         d.beginMonsterEdit();
         d.setMonsterFacing(1, -1, -1);
         d.endMonsterEdit();
     }},
    {"モンスターの削除", [](Document &d) { d.deleteMonster(1); }},
    {"アイテムの配置",
     [](Document &d) {
         d.placeItem(3, 25, 5, ItemRec{3, 0, 20, kFalse});
     }},
    {"アイテムの変更",
     [](Document &d) {
         d.placeItem(1, 5, 5, ItemRec{4, 1, 9, kFalse});
     }},
    {"アイテムの削除", [](Document &d) { d.deleteItem(2, 13, 11); }},
    {"ワナの配置", [](Document &d) { d.setTrap(25, 6, 4); }},
    {"ワナの変更", [](Document &d) { d.setTrap(6, 4, 5); }},
    {"ワナの削除", [](Document &d) { d.removeTrap(6, 4); }},
    {"シフト", [](Document &d) { d.shift(1, 0); }},
    {"タイトル",
     [](Document &d) {
         d.setTitle(u"新");
         d.setTitle(u"新し");
         d.setTitle(u"新しい");
     }},
    {"クリア条件", [](Document &d) { d.setClearCondition(0); }},
    {"制限ターン数",
     [](Document &d) {
         d.setTurnLimit(1);
         d.setTurnLimit(12);
         d.setTurnLimit(120);
     }},
    {"難易度", [](Document &d) { d.setDifficulty(6); }},
    {"この問題の初期化", [](Document &d) { d.clearQuestion(); }},
    {"転送", [](Document &d) { d.transferQuestion(3); }},
    {"呼び出し", [](Document &d) { d.callQuestion(3); }},
};

TEST_F(HistoryTest, EveryKindOfStepIsUndoneAndRedoneExactly)
{
    for (const StepCase &c : kStepCases) {
        SCOPED_TRACE(c.name);
        Document d;
        d.fillCatalogues();
        d.startWithEmptySet();
        arrangeBusySet(d);
        if (c.prepare)
            c.prepare(d);
        ASSERT_EQ(d.history().count(), 0);
        const SetState before = stateOf(d);
        const std::string bytesBefore = writtenBytes(d);

        c.act(d);
        ASSERT_EQ(d.history().count(), 1);
        EXPECT_EQ(d.history().undoText(), QString::fromUtf8(c.name));
        const SetState after = stateOf(d);
        const std::string bytesAfter = writtenBytes(d);
        EXPECT_NE(after, before);

        for (int round = 0; round < 2; ++round) {
            d.undo();
            EXPECT_FALSE(d.history().canUndo());
            EXPECT_EQ(d.history().redoText(), QString::fromUtf8(c.name));
            EXPECT_EQ(writtenBytes(d), bytesBefore);
            EXPECT_TRUE(stateOf(d) == before);
            d.redo();
            EXPECT_EQ(writtenBytes(d), bytesAfter);
            EXPECT_TRUE(stateOf(d) == after);
        }
    }
}

TEST_F(HistoryTest, RefusalsAndEditsThatChangeNothingRecordNoStep)
{
    struct Case {
        const char *what;
        std::function<void(Document &)> act;
        int steps = 0; // the steps the case makes before the one that records nothing
    };
    const Case cases[] = {
        {"paint wall on wall", [](Document &d) { d.paintTerrain(1, 1, kTerrainWall); }},
        {"paint the border ring", [](Document &d) { d.paintTerrain(0, 5, kTerrainSpace); }},
        {"stairs where they are", [](Document &d) { d.placeStairs(7, 5); }},
        {"player where it is", [](Document &d) { d.placePlayer(2, 2); }},
        {"the same hit points", [](Document &d) { d.setPlayerMaxHP(7); }},
        {"a first corner", [](Document &d) { d.pressRoomsTool(5, 5); }},
        {"a room moved onto itself",
         [](Document &d) {
             d.moveRoom(0, RoomRec{3, 3, 8, 6});
         }},
        {"a room moved off the map",
         [](Document &d) {
             d.moveRoom(0, RoomRec{0, 3, 8, 6});
         }},
        {"a room that is not there", [](Document &d) { d.deleteRoom(5); }},
        {"OK without a change",
         [](Document &d) {
             d.setMonster(2, 12, 11, {int16_t{9}, int16_t{2}, 1, true});
         }},
        {"Delete for a new monster", [](Document &d) { d.deleteMonster(4); }},
        {"Cancel for a new monster after facing picks",
         [](Document &d) {
             // The picks live in the free entry, which no file holds.
             d.beginMonsterEdit();
             d.presetNewMonsterFacing(4);
             d.setMonsterFacing(4, 1, 1);
             d.endMonsterEdit();
         }},
        {"an item stored unchanged",
         [](Document &d) {
             d.placeItem(1, 5, 5, ItemRec{3, 0, 12, kFalse});
         }},
        {"Delete on a cell without an item", [](Document &d) { d.deleteItem(3, 25, 5); }},
        {"no trap removed", [](Document &d) { d.removeTrap(25, 6); }},
        {"the same trap", [](Document &d) { d.setTrap(6, 4, 3); }},
        {"a refused shift",
         [](Document &d) {
             d.mutablePuzzle().ws.question.Monsters[0].X = 1;
             EXPECT_EQ(d.shift(-1, 0), ShiftCheck::EdgeOccupied);
         }},
        {"no shift step", [](Document &d) { EXPECT_EQ(d.shift(2, 0), ShiftCheck::NotAStep); }},
        {"the same title", [](Document &d) { d.setTitle(u"題"); }},
        {"a title typed back",
         [](Document &d) {
             d.setTitle(u"題を");
             d.setTitle(u"題");
         }},
        {"the same difficulty", [](Document &d) { d.setDifficulty(3); }},
        {"a transfer repeated",
         [](Document &d) {
             d.transferQuestion(3);
             d.transferQuestion(3);
         },
         1},
        {"an empty question cleared",
         [](Document &d) {
             d.clearQuestion();
             d.clearQuestion();
         },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Document d;
        d.fillCatalogues();
        d.startWithEmptySet();
        arrangeBusySet(d);
        c.act(d);
        EXPECT_EQ(d.history().count(), c.steps);
    }
}

TEST_F(HistoryTest, ADragIsOneStepAndItsUndoRepaintsOnlyTheCellsItChanged)
{
    document.beginStroke();
    for (int x = 1; x <= 5; ++x)
        document.paintTerrain(x, 1, kTerrainSpace);
    document.paintTerrain(3, 3, kTerrainSpace); // space already: no change
    document.paintTerrain(2, 1, kTerrainWater);
    document.endStroke();
    document.paintTerrain(9, 9, kTerrainSpace); // after the release: a step of its own
    ASSERT_EQ(history().count(), 2);

    Events events = record();
    document.undo();
    document.undo();
    EXPECT_EQ(events, (Events{"cells 9,9", "cells 1,1 2,1 3,1 4,1 5,1"}));
    EXPECT_EQ(document.question().Terrain(2, 1), kTerrainWall);

    // A drag that paints everything back leaves no step; as a new edit it
    // ends the steps that were undone.
    document.beginStroke();
    document.paintTerrain(20, 5, kTerrainSpace);
    document.paintTerrain(20, 5, kTerrainWater);
    document.endStroke();
    EXPECT_EQ(history().count(), 0);
    EXPECT_EQ(document.question().Terrain(20, 5), kTerrainWater);
}

TEST_F(HistoryTest, TypingIsOneStepUntilItEnds)
{
    document.setTitle(u"あ");
    document.setTitle(u"あい");
    document.endTyping();
    document.setTitle(u"あいう");
    document.setTurnLimit(9);
    document.setTitle(u"あいうえ"); // another step came between
    ASSERT_EQ(history().count(), 4);
    document.undo();
    document.undo();
    document.undo();
    EXPECT_EQ(document.question().Title, u"あい");
    document.undo();
    EXPECT_EQ(document.question().Title, u"題");

    // Typing after an undo does not reach into the step below.
    document.redo();
    document.setTitle(u"あいX");
    EXPECT_EQ(history().count(), 2);
    document.undo();
    EXPECT_EQ(document.question().Title, u"あい");
}

TEST_F(HistoryTest, UndoFirstShowsTheQuestionOfTheStep)
{
    document.switchQuestion(2);
    document.placeStairs(4, 4);
    document.switchQuestion(5);
    document.placePlayer(6, 6);
    Events events = record();

    document.undo(); // the player, on question 6
    document.undo(); // the stairs, on question 3
    EXPECT_EQ(events, (Events{"cells 6,6 1,1", "question", "rooms 0 -1", "current 2", "cells 4,4"}));
    EXPECT_EQ(document.currentQuestion(), 2);
    EXPECT_EQ(document.question().StairsX, 0);
    // The question left was stored as a switch stores it.
    EXPECT_EQ(document.bank()[5].Monsters[0].X, 1);

    events.clear();
    document.redo();
    document.redo();
    EXPECT_EQ(events, (Events{"cells 4,4", "question", "rooms 0 -1", "current 5", "cells 1,1 6,6"}));
    EXPECT_EQ(document.bank()[2].StairsX, 4);
}

TEST_F(HistoryTest, UndoingARoomGivesBackTheCornerAndTheRoomOnView)
{
    document.pressRoomsTool(20, 15);
    document.pressRoomsTool(22, 16);
    document.moveRoom(1, RoomRec{11, 10, 14, 12});
    document.deleteRoom(0);
    Events events = record();

    document.undo();
    EXPECT_EQ(events.back(), "rooms 6 0"); // the deleted room shows again
    EXPECT_EQ(document.question().Rooms[0], (RoomRec{3, 3, 8, 6}));
    events.clear();
    document.undo();
    // Only the cells the move changed, then the moved room.
    EXPECT_EQ(events, (Events{"cells 10,10 10,11 10,12", "rooms 6 1"}));
    events.clear();
    document.undo();
    EXPECT_EQ(events.back(), "rooms 4 2");
    EXPECT_EQ(events[events.size() - 2], "corner 20,15");
    EXPECT_EQ(document.workspace().RoomStartX, 20);
    EXPECT_EQ(document.question().RoomCount, 2);
    document.redo();
    EXPECT_EQ(document.workspace().RoomStartX, 0);
    EXPECT_EQ(document.question().RoomCount, 3);
}

TEST_F(HistoryTest, NewAndOpenStartANewHistoryAndSaveMarksTheSavedSet)
{
    QTemporaryDir dir;
    FileCommands files(document);
    const QString path = dir.filePath(QStringLiteral("a.kw"));

    document.placeStairs(1, 1);
    ASSERT_TRUE(files.saveAs(path).saved);
    EXPECT_TRUE(history().isClean());
    EXPECT_EQ(history().count(), 1); // saving ends no history
    document.placePlayer(4, 4);
    EXPECT_FALSE(history().isClean());
    document.undo();
    EXPECT_TRUE(history().isClean());

    ASSERT_TRUE(files.open(path).opened);
    EXPECT_EQ(history().count(), 0);
    document.placePlayer(4, 4);
    document.newSet();
    EXPECT_EQ(history().count(), 0);

    // A file the reader refuses changes nothing, the history included.
    document.placePlayer(4, 4);
    const QString broken = dir.filePath(QStringLiteral("b.kw"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a set\r\n");
    file.close();
    EXPECT_FALSE(files.open(broken).opened);
    EXPECT_EQ(history().count(), 1);
}

} // namespace
} // namespace kwe
