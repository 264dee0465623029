#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "document/document.h"
#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "support/question_difference.h"
#include "support/signal_log.h"
#include "support/written_set.h"

namespace kwe {
namespace {

using test::Events;
using test::roomsEvent;
using test::SignalLog;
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

// What differs between two states; empty when nothing does.
std::string difference(const SetState &a, const SetState &b)
{
    test::Difference d;
    d.bank("", a.bank, b.bank);
    d.question("workspace.", a.question, b.question);
    d.field("CurrentQuestion", a.current, b.current);
    d.field("RoomStartX", a.roomStartX, b.roomStartX);
    d.field("RoomStartY", a.roomStartY, b.roomStartY);
    return d.text();
}

// Loads a set with the question being edited as it stands and nothing done
// to it yet.
void load(Document &document, const Question &q, QuestionBank bank)
{
    document.loadSet(std::move(bank), q, document.currentQuestion());
}

// A question with something of every kind, monsters out of action order, and
// a different question in slot 4, loaded without any history.
void arrangeBusySet(Document &document)
{
    Question q = document.question();
    QuestionBank bank = document.bank();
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
    bank[3] = other;
    // Slot 1 holds an older state of the question being edited.
    bank[0].Title = u"前に保存した題";
    load(document, q, bank);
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

    const QUndoStack &history() const { return document.history(); }

    Document document;
};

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
         const Document::Edit stroke(d);
         d.paintTerrain(1, 1, kTerrainSpace);
         d.paintTerrain(2, 1, kTerrainSpace);
         d.paintTerrain(2, 1, kTerrainSpace);
         d.paintTerrain(1, 1, kTerrainWater);
         d.paintTerrain(3, 3, kTerrainWall);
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
         const Document::Edit dialog(d);
         d.presetNewMonsterFacing(4);
         d.setMonsterFacing(4, 1, -1);
         d.setMonster(4, 30, 3, kOgre);
     }},
    {"モンスターの変更", [](Document &d) { d.setMonster(2, 12, 11, kOgre); }},
    // Facing picks stay after Cancel: they are a change of the monster.
    {"モンスターの変更",
     [](Document &d) {
         const Document::Edit dialog(d);
         d.setMonsterFacing(1, -1, -1);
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
         const Document::Edit typing(d);
         d.setTitle(u"新");
         d.setTitle(u"新し");
         d.setTitle(u"新しい");
     }},
    {"クリア条件", [](Document &d) { d.setClearCondition(0); }},
    {"制限ターン数",
     [](Document &d) {
         const Document::Edit typing(d);
         d.setTurnLimit(1);
         d.setTurnLimit(12);
         d.setTurnLimit(120);
     }},
    {"難易度", [](Document &d) { d.setDifficulty(6); }},
    {"この問題の初期化", [](Document &d) { d.clearQuestion(); }},
    {"転送", [](Document &d) { d.transferQuestion(3); }},
    {"呼び出し", [](Document &d) { d.callQuestion(3); }},
    // The overview's drags: the question being edited moves with its
    // content, or two others trade places; a copy onto the question being
    // edited, of it, and between two others.
    {"問題の入れ替え", [](Document &d) { d.swapQuestions(0, 3); }},
    {"問題の入れ替え", [](Document &d) { d.swapQuestions(5, 3); }},
    {"問題のコピー", [](Document &d) { d.copyQuestion(3, 0); }},
    {"問題のコピー", [](Document &d) { d.copyQuestion(0, 6); }},
    {"問題のコピー", [](Document &d) { d.copyQuestion(3, 7); }},
};

// A document of its own for one case: started, the busy set loaded and the
// case's preparation done.
void startBusy(Document &d, const StepCase &c = {})
{
    d.fillCatalogues();
    d.startWithEmptySet();
    arrangeBusySet(d);
    if (c.prepare)
        c.prepare(d);
}

TEST_F(HistoryTest, EveryKindOfStepIsUndoneAndRedoneExactly)
{
    for (const StepCase &c : kStepCases) {
        SCOPED_TRACE(c.name);
        Document d;
        startBusy(d, c);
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
            EXPECT_EQ(difference(stateOf(d), before), "");
            d.redo();
            EXPECT_EQ(writtenBytes(d), bytesAfter);
            EXPECT_EQ(difference(stateOf(d), after), "");
        }
    }
}

// What the views were told, whatever the order and however often: each
// cell, each header field, and every other notice.
std::set<std::string> told(const Events &events)
{
    std::set<std::string> notices;
    for (const std::string &event : events) {
        std::istringstream words(event);
        std::string kind, word;
        words >> kind;
        if (kind == "cells") {
            while (words >> word)
                notices.insert("cell " + word);
        } else if (kind == "header") {
            int fields = 0;
            words >> fields;
            for (int field = 1; field <= AllHeaderFields; field <<= 1)
                if (fields & field)
                    notices.insert("header " + std::to_string(field));
        } else {
            notices.insert(event);
        }
    }
    return notices;
}

// A redo after an undo runs the edit's own code again: it makes the same
// set and tells the views the same as the edit did.
TEST_F(HistoryTest, ARedoAfterAnUndoDoesAndTellsWhatTheEditDid)
{
    for (const StepCase &c : kStepCases) {
        SCOPED_TRACE(c.name);
        Document d;
        startBusy(d, c);
        SignalLog log(d, true);
        c.act(d);
        const std::set<std::string> toldByTheEdit = told(log.take());
        const SetState after = stateOf(d);
        EXPECT_TRUE(toldByTheEdit.count("edited"));

        d.undo();
        log.take();
        d.redo();
        EXPECT_EQ(told(log.take()), toldByTheEdit);
        EXPECT_EQ(difference(stateOf(d), after), "");
        EXPECT_EQ(d.history().count(), 1);
        EXPECT_FALSE(d.history().canRedo());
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
             const Document::Edit dialog(d);
             d.presetNewMonsterFacing(4);
             d.setMonsterFacing(4, 1, 1);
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
             Question q = d.question();
             q.Monsters[0].X = 1;
             load(d, q, d.bank());
             EXPECT_EQ(d.shift(-1, 0), ShiftCheck::EdgeOccupied);
         }},
        {"no shift step", [](Document &d) { EXPECT_EQ(d.shift(2, 0), ShiftCheck::NotAStep); }},
        {"the same title", [](Document &d) { d.setTitle(u"題"); }},
        {"a title typed back",
         [](Document &d) {
             const Document::Edit typing(d);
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
        {"a question swapped with itself", [](Document &d) { d.swapQuestions(3, 3); }},
        {"two empty questions swapped", [](Document &d) { d.swapQuestions(5, 6); }},
        {"a question copied onto itself", [](Document &d) { d.copyQuestion(3, 3); }},
        {"a copy repeated",
         [](Document &d) {
             d.copyQuestion(3, 7);
             d.copyQuestion(3, 7);
         },
         1},
        {"a slot out of the set", [](Document &d) { d.swapQuestions(0, 10); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Document d;
        startBusy(d);
        c.act(d);
        EXPECT_EQ(d.history().count(), c.steps);
    }
}

TEST_F(HistoryTest, ADragIsOneStepAndItsUndoRepaintsOnlyTheCellsItChanged)
{
    {
        const Document::Edit stroke(document);
        for (int x = 1; x <= 5; ++x)
            document.paintTerrain(x, 1, kTerrainSpace);
        document.paintTerrain(3, 3, kTerrainSpace); // space already: no change
        document.paintTerrain(2, 1, kTerrainWater);
    }
    document.paintTerrain(9, 9, kTerrainSpace); // after the release: a step of its own
    ASSERT_EQ(history().count(), 2);

    SignalLog log(document);
    document.undo();
    document.undo();
    EXPECT_EQ(log.take(), (Events{"cells 9,9", "cells 1,1 2,1 3,1 4,1 5,1"}));
    EXPECT_EQ(document.question().Terrain(2, 1), kTerrainWall);

    // A drag that paints everything back leaves no step; as a new edit it
    // ends the steps that were undone.
    {
        const Document::Edit stroke(document);
        document.paintTerrain(20, 5, kTerrainSpace);
        document.paintTerrain(20, 5, kTerrainWater);
    }
    EXPECT_EQ(history().count(), 0);
    EXPECT_EQ(document.question().Terrain(20, 5), kTerrainWater);
}

TEST_F(HistoryTest, TypingIsOneStepUntilItEnds)
{
    {
        const Document::Edit typing(document);
        document.setTitle(u"あ");
        document.setTitle(u"あい");
    }
    {
        const Document::Edit typing(document);
        document.setTitle(u"あいう");
        document.setTurnLimit(9);
        document.setTitle(u"あいうえ"); // another step came between
    }
    ASSERT_EQ(history().count(), 4);
    document.undo();
    document.undo();
    document.undo();
    EXPECT_EQ(document.question().Title, u"あい");
    document.undo();
    EXPECT_EQ(document.question().Title, u"題");

    // A redo in the middle of typing ends the step being typed: the typing
    // after it does not reach into the step below.
    const Document::Edit typing(document);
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
    SignalLog log(document);

    document.undo(); // the player, on question 6
    document.undo(); // the stairs, on question 3
    EXPECT_EQ(log.take(), (Events{"cells 6,6 1,1", "header 15", "question", roomsEvent(RoomsChange::Replaced),
                                  "current 2", "cells 4,4"}));
    EXPECT_EQ(document.currentQuestion(), 2);
    EXPECT_EQ(document.question().StairsX, 0);
    // The question left was stored as a switch stores it.
    EXPECT_EQ(document.bank()[5].Monsters[0].X, 1);

    document.redo();
    document.redo();
    EXPECT_EQ(log.take(), (Events{"cells 4,4", "header 15", "question", roomsEvent(RoomsChange::Replaced), "current 5",
                                  "cells 1,1 6,6"}));
    EXPECT_EQ(document.bank()[2].StairsX, 4);
}

TEST_F(HistoryTest, TheQuestionBeingEditedFollowsItsSwapAndComesBackWithItsUndo)
{
    const SetState before = stateOf(document);
    const std::string bytesBefore = writtenBytes(document);
    SignalLog log(document, true);
    document.swapQuestions(3, 0);
    // Its content stays on view, now as question 4; the store sorted its
    // monsters, which repaints the cells where that shows another one.
    EXPECT_EQ(document.currentQuestion(), 3);
    EXPECT_EQ(document.question().Title, u"題");
    EXPECT_EQ(document.bank()[0].Title, u"別");
    EXPECT_EQ(document.bank()[3].Title, u"題");
    const Events swapped = log.take();
    EXPECT_EQ(swapped.back(), "edited");
    EXPECT_TRUE(std::find(swapped.begin(), swapped.end(), "current 3") != swapped.end());
    EXPECT_TRUE(std::find(swapped.begin(), swapped.end(), "question") == swapped.end());
    const std::string bytesAfter = writtenBytes(document);

    // Edited on, and another question on view when it is undone.
    document.placeStairs(30, 3);
    document.switchQuestion(8);
    document.undo();
    document.undo();
    EXPECT_EQ(writtenBytes(document), bytesBefore);
    EXPECT_EQ(difference(stateOf(document), before), "");
    document.redo();
    EXPECT_EQ(document.currentQuestion(), 3);
    EXPECT_EQ(writtenBytes(document), bytesAfter);
}

TEST_F(HistoryTest, UndoingARoomGivesBackTheCornerAndTheRoomOnView)
{
    document.pressRoomsTool(20, 15);
    document.pressRoomsTool(22, 16);
    document.moveRoom(1, RoomRec{11, 10, 14, 12});
    document.deleteRoom(0);
    SignalLog log(document);

    document.undo();
    EXPECT_EQ(log.take().back(), roomsEvent(RoomsChange::Added, 0)); // the deleted room is back
    EXPECT_EQ(document.question().Rooms[0], (RoomRec{3, 3, 8, 6}));
    document.undo();
    // Only the cells the move changed, then the moved room.
    EXPECT_EQ(log.take(), (Events{"cells 10,10 10,11 10,12", roomsEvent(RoomsChange::Moved, 1)}));
    document.undo();
    const Events events = log.take();
    EXPECT_EQ(events.back(), roomsEvent(RoomsChange::Deleted, 2));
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
