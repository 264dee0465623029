/*
 * Drives the document through its editing calls and checks the events its views would receive,
 * along with the state left behind. The fixture's log collects events as text, and each take hands
 * over those gathered since the last one, so a test makes a call, takes, and compares in order.
 * Coordinates and slot indexes matter throughout: the workspace holds the question being edited,
 * while the bank holds the stored slots and changes only on a store, a switch or a similar step.
 * Later fixtures build on the first, adding monsters that share a cell and then real files in a
 * temporary folder.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "document/document.h"
#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "support/question_difference.h"
#include "support/signal_log.h"

namespace kwe {
namespace {

using test::difference;
using test::Events;
using test::roomsEvent;
using test::SignalLog;

// Records what the document tells its views, in order.
class DocumentTest : public ::testing::Test
{
protected:
    // The log is attached last, so the events of filling the catalogues and starting the empty set
    // are not recorded and each test begins with an empty log.
    void SetUp() override
    {
        document.fillCatalogues();
        document.startWithEmptySet();
        log = std::make_unique<SignalLog>(document);
    }

    Events take() { return log->take(); }

    // An entry of -1 stands for a change to the rooms as a whole, such as Shifted or Replaced;
    // Added, Moved and Deleted give the index of the room.
    static std::string rooms(RoomsChange change, int entry = -1) { return roomsEvent(change, entry); }

    Document document;
    // Declared after the document so that it is destroyed first, while the document it was built
    // on still exists.
    std::unique_ptr<SignalLog> log;
};

TEST_F(DocumentTest, CellEditsReportTheirCells)
{
    document.paintTerrain(5, 6, kTerrainWater);
    EXPECT_EQ(take(), Events{"cells 5,6"});
    document.placeStairs(3, 3);
    document.placeStairs(4, 4);
    // The first placement has no old stairs to clear and reports one cell; the second reports the
    // cell left behind as well as the new one, so a view can repaint both.
    EXPECT_EQ(take(), (Events{"cells 3,3", "cells 3,3 4,4"}));
    document.placePlayer(9, 9);
    // The player of an empty question stands at 1,1, which is why that cell is reported as the one
    // left.
    EXPECT_EQ(take(), Events{"cells 1,1 9,9"});
    document.setTrap(2, 2, 5);
    document.removeTrap(2, 2);
    EXPECT_EQ(take(), (Events{"cells 2,2", "cells 2,2"}));
    document.removeStairs();
    document.removeStairs(); // none left: nothing to tell
    EXPECT_EQ(take(), Events{"cells 4,4"});
    EXPECT_EQ(document.question().Terrain(5, 6), kTerrainWater);
}

TEST_F(DocumentTest, TwoPressesOfTheRoomsToolMakeARoom)
{
    EXPECT_EQ(document.pressRoomsTool(3, 2), RoomPress::CornerMarked);
    EXPECT_EQ(take(), Events{"corner 3,2"});
    EXPECT_EQ(document.workspace().RoomStartX, 3);
    EXPECT_EQ(document.pressRoomsTool(2, 3), RoomPress::RoomAdded);
    // The presses at 3,2 and 2,3 are opposite corners in no particular order. The smaller x and y
    // become the first corner and the larger the second, giving 2,2 to 3,3, and the four cells are
    // listed column by column.
    EXPECT_EQ(take(), (Events{"cells 2,2 2,3 3,2 3,3", rooms(RoomsChange::Added, 0)}));
    EXPECT_EQ(document.workspace().RoomStartX, 0);
    EXPECT_EQ(document.question().Rooms[0], (RoomRec{2, 2, 3, 3}));

    document.moveRoom(0, RoomRec{2, 2, 4, 3});
    // Widening the right edge from 3 to 4 reports just the two cells newly covered; the four that
    // stay in the room need no repaint.
    EXPECT_EQ(take(), (Events{"cells 4,2 4,3", rooms(RoomsChange::Moved, 0)}));
    document.deleteRoom(0);
    EXPECT_EQ(take(), (Events{"cells 2,2 2,3 3,2 3,3 4,2 4,3", rooms(RoomsChange::Deleted, 0)}));
    // Room 0 no longer exists, so deleting it again must be harmless and silent.
    document.deleteRoom(0);
    EXPECT_EQ(take(), Events{});
}

TEST_F(DocumentTest, TheThirtyFourthRoomIsRefusedAndItsCornerCanBeGivenUp)
{
    // Pressing the same cell twice makes a room of one cell. The rooms lie side by side in row 1
    // until the limit is reached.
    for (int i = 0; i < kMaxRooms; ++i) {
        document.pressRoomsTool(1 + i, 1);
        document.pressRoomsTool(1 + i, 1);
    }
    take();
    document.pressRoomsTool(10, 10);
    EXPECT_EQ(document.pressRoomsTool(12, 12), RoomPress::TooManyRooms);
    // The refused second press sends no event of its own: what is logged is the corner mark of the
    // first press.
    EXPECT_EQ(take(), Events{"corner 10,10"});
    EXPECT_EQ(document.workspace().RoomStartX, 10); // until the window gives it up
    document.giveUpRoomCorner();
    EXPECT_EQ(take(), Events{"cells 10,10"});
    EXPECT_EQ(document.workspace().RoomStartX, 0);
}

TEST_F(DocumentTest, WholeQuestionChangesTellEveryView)
{
    document.placePlayer(5, 5);
    take();
    EXPECT_EQ(document.shift(1, 0), ShiftCheck::Allowed);
    EXPECT_EQ(take(), (Events{"question", rooms(RoomsChange::Shifted)}));
    document.placePlayer(1, 5);
    take();
    // The player now stands in column 1, so a move by -1 would carry it to column 0, off the map.
    // The shift is refused as a whole and nothing is told.
    EXPECT_EQ(document.shift(-1, 0), ShiftCheck::EdgeOccupied);
    EXPECT_EQ(take(), Events{});

    document.switchQuestion(4);
    // Header 15 is 1 + 2 + 4 + 8, all four header fields at once. The current question is
    // announced last, after the views have been told of its contents.
    EXPECT_EQ(take(), (Events{"header 15", "question", rooms(RoomsChange::Replaced), "current 4"}));
    document.clearQuestion();
    EXPECT_EQ(take(), (Events{"header 15", "question", rooms(RoomsChange::Cleared)}));
    document.callQuestion(0);
    // Calling a question brings its contents into the workspace without changing which question is
    // current, so no "current" event follows.
    EXPECT_EQ(take(), (Events{"header 15", "question", rooms(RoomsChange::Replaced)}));
    document.transferQuestion(7);
    EXPECT_EQ(take(), Events{});
}

TEST_F(DocumentTest, HeaderEditsNameTheirField)
{
    document.setTitle(u"題");
    document.setClearCondition(1);
    document.setTurnLimit(-3);
    document.setDifficulty(6);
    EXPECT_EQ(take(), (Events{"header 1", "header 2", "header 4", "header 8"}));
    const Question &q = document.question();
    EXPECT_EQ(q.Title, u"題");
    EXPECT_EQ(q.ClearCondition, 1);
    EXPECT_EQ(q.TurnLimit, -3);
    EXPECT_EQ(q.Difficulty, 6);
    document.storeCurrentQuestion();
    // The workspace keeps -3 as typed, but storing puts 0 in the bank for a negative limit.
    EXPECT_EQ(document.bank()[0].TurnLimit, 0);
}

TEST_F(DocumentTest, NewFromAnotherQuestionComesBackToQuestionOne)
{
    document.switchQuestion(5);
    document.placeStairs(2, 2);
    take();
    document.newSet();
    const Events events = take();
    // "set" must close the sequence, after the return to question 0 has been announced.
    EXPECT_EQ(events.back(), "set");
    EXPECT_EQ(events[events.size() - 2], "current 0");
    EXPECT_EQ(document.currentQuestion(), 0);
    EXPECT_EQ(document.question().StairsX, 0);
    for (const Question &q : document.bank())
        EXPECT_EQ(q.StairsX, 0);
}

TEST_F(DocumentTest, StartAndNewGiveEverySlotTheEmptyQuestionWithItsWholeBorderRing)
{
    const Question empty = emptyQuestion();
    const auto expectEmptySlots = [&] {
        for (const Question &q : document.bank()) {
            EXPECT_EQ(difference(q.Terrain, empty.Terrain), "");
            EXPECT_EQ(difference(q.ItemAt, empty.ItemAt), "");
            EXPECT_EQ(difference(q.TrapAt, empty.TrapAt), "");
            EXPECT_EQ(q.Monsters[0].Kind, kPlayerKind);
        }
    };
    expectEmptySlots();

    // A slot whose last column and row were never written, as a store
    // leaves them, is made whole again by New.
    QuestionBank bank = document.bank();
    for (int y = 0; y < kGridRows; ++y)
        bank[6].TrapAt(37, y) = 0;
    document.loadSet(bank, document.question(), 0);
    document.placeStairs(4, 4);
    document.newSet();
    expectEmptySlots();
}

TEST_F(DocumentTest, EditsUndoAndRedoSayTheSetWasEdited)
{
    int edits = 0;
    QObject::connect(&document, &Document::edited, [&edits] { ++edits; });
    document.paintTerrain(3, 3, kTerrainSpace);
    EXPECT_EQ(edits, 1);
    // Typing in one go merges into one step; each change is still an edit.
    {
        const Document::Edit typing(document);
        document.setTitle(u"a");
        document.setTitle(u"ab");
    }
    // One step for the paint and one for both titles, which the Edit object joined while it was in
    // scope.
    EXPECT_EQ(document.history().count(), 2);
    EXPECT_EQ(edits, 3);
    document.undo();
    document.redo();
    // Three edits so far, then one each for the undo and the redo. The redo also puts the typing
    // back, so the calls below start with nothing left to redo.
    EXPECT_EQ(edits, 5);

    // Nothing that leaves the set as it holds it.
    document.paintTerrain(3, 3, kTerrainSpace);
    document.switchQuestion(2);
    document.switchQuestion(0);
    document.storeCurrentQuestion();
    (void)document.storedSet();
    document.redo(); // nothing to redo
    EXPECT_EQ(edits, 5);
}

// Two monsters on one cell, as a file can hold them: the one on view (entry
// 1, action order 2) comes after the other (order 1) once sorted.
class StackedMonstersTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it creates the empty set that is changed here and the
        // log that take() empties.
        DocumentTest::SetUp();
        QuestionBank set = document.bank();
        Question &q = set[0];
        // Entry 0 belongs to the player, so the monsters start at entry 1 and MonsterCount leaves
        // the player out.
        q.Monsters[1] = MonsterRec{1, 1, 5, 5, 0, 1, kFalse, 2};
        q.Monsters[2] = MonsterRec{7, 2, 5, 5, 1, 0, kFalse, 1};
        q.Monsters[3] = MonsterRec{2, 1, 8, 3, 0, 1, kFalse, 3};
        q.MonsterCount = 3;
        document.replaceSet(set);
        take();
        unsorted = document.question().Monsters;
    }

    std::array<MonsterRec, kMonsterEntries> unsorted{};
};

TEST_F(StackedMonstersTest, StoringForAFileAndTheStoredCopyLeaveTheWorkspaceAsItIs)
{
    const QuestionBank stored = document.storedSet();
    EXPECT_EQ(stored[0].Monsters[1].Kind, 7);
    EXPECT_EQ(stored[0].Monsters[2].Kind, 1);
    EXPECT_EQ(document.question().Monsters, unsorted);
    // The bank is still unsorted too, which shows that the stored copy was sorted on its own and
    // not written back.
    EXPECT_EQ(document.bank()[0].Monsters, unsorted);

    document.storeCurrentQuestion();
    EXPECT_EQ(difference(document.bank(), stored), "");
    EXPECT_EQ(document.question().Monsters, unsorted);
    EXPECT_EQ(take(), Events{});
}

TEST_F(StackedMonstersTest, ATransferSortsTheWorkspaceAndRepaintsTheCellsWhoseMonsterChanged)
{
    document.transferQuestion(4);
    EXPECT_EQ(document.question().Monsters[1].Kind, 7);
    EXPECT_EQ(document.bank()[4].Monsters, document.question().Monsters);
    // Entries 1 and 2 changed places; entry 3 kept its own.
    EXPECT_EQ(take(), Events{"cells 5,5"});

    document.undo();
    EXPECT_EQ(document.question().Monsters, unsorted);
    EXPECT_EQ(take(), Events{"cells 5,5"});
    document.redo();
    EXPECT_EQ(document.question().Monsters[1].Kind, 7);
    EXPECT_EQ(take(), Events{"cells 5,5"});
}

// ---- Files through the document ----------------------------------------------

class DocumentFileTest : public DocumentTest
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Returns void because ASSERT_TRUE needs it; a failed assertion leaves this helper but does
    // not stop the calling test. The file is closed when f goes out of scope, so the bytes are
    // there for the next open.
    static void write(const QString &file, const std::string &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    QTemporaryDir dir;
    // Built on the base fixture's document, which is constructed before this member and outlives
    // it.
    FileCommands files{document};
};

TEST_F(DocumentFileTest, SaveStoresTheQuestionBeingEditedFirst)
{
    document.switchQuestion(2);
    document.setTitle(u"編集中");
    document.setTurnLimit(120);
    document.paintTerrain(4, 5, kTerrainWater);
    ASSERT_TRUE(files.saveAs(path("a.kw")).saved);
    EXPECT_EQ(document.bank()[2].Title, u"編集中");

    const ReadResult read = decodeQuestionFile(contents(path("a.kw")).toStdString());
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bank[2].Title, u"編集中");
    EXPECT_EQ(read.bank[2].TurnLimit, 120);
    EXPECT_EQ(read.bank[2].Terrain(4, 5), kTerrainWater);
    EXPECT_EQ(read.bank[0].Title, u"");
}

TEST_F(DocumentFileTest, SaveWritesTheMonstersSortedAndLeavesTheOnesOnViewAsTheyAre)
{
    QuestionBank set = document.bank();
    set[0].Monsters[1] = MonsterRec{1, 1, 5, 5, 0, 1, kFalse, 2};
    set[0].Monsters[2] = MonsterRec{7, 2, 5, 5, 1, 0, kFalse, 1};
    set[0].MonsterCount = 2;
    document.replaceSet(set);
    const auto onView = document.question().Monsters;
    take();

    ASSERT_TRUE(files.saveAs(path("d.kw")).saved);
    ASSERT_TRUE(files.save().saved);
    EXPECT_EQ(document.question().Monsters, onView);
    EXPECT_EQ(take(), Events{});

    const ReadResult read = decodeQuestionFile(contents(path("d.kw")).toStdString());
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bank[0].Monsters[1].Kind, 7);
    EXPECT_EQ(read.bank[0].Monsters[2].Kind, 1);
}

TEST_F(DocumentFileTest, ATitleTheFileCannotCarryIsReportedWithItsQuestion)
{
    document.switchQuestion(5);
    document.setTitle(u"한");
    const SaveResult result = files.saveAs(path("b.kw"));
    EXPECT_FALSE(result.saved);
    // Slot 5 is question 6 in the message, which counts from one.
    EXPECT_EQ(result.failure, QString::fromStdU16String(badTitleMessage(6)));
    EXPECT_FALSE(QFile::exists(path("b.kw")));
    EXPECT_TRUE(files.currentFileName().isEmpty());
}

TEST_F(DocumentFileTest, OpenReplacesTheSetAndShowsTheCurrentQuestion)
{
    QuestionBank loaded = document.bank();
    loaded[3].Title = u"読み込んだ";
    loaded[3].ClearCondition = 1;
    loaded[3].TurnLimit = 20;
    loaded[3].Difficulty = 6;
    loaded[3].Terrain(1, 1) = kTerrainSpace;
    write(path("c.kw"), encodeQuestionFile(loaded).bytes);

    document.switchQuestion(3);
    document.setTitle(u"unsaved");
    take();
    const OpenResult result = files.open(path("c.kw"));
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.failure.isEmpty());
    // There is no "current" event because opening stays on question 3; its contents are reloaded
    // from the file, and the unsaved title is gone.
    EXPECT_EQ(take(), (Events{"header 15", "question", rooms(RoomsChange::Replaced), "set"}));
    EXPECT_EQ(document.currentQuestion(), 3);
    EXPECT_EQ(document.question().Title, u"読み込んだ");
    EXPECT_EQ(document.question().Difficulty, 6);
    EXPECT_EQ(document.question().Terrain(1, 1), kTerrainSpace);
    EXPECT_EQ(files.currentFileName(), path("c.kw"));
}

TEST_F(DocumentFileTest, ARefusedFileChangesNothing)
{
    document.setTitle(u"unsaved");
    write(path("d.kw"), "not a question file\r\n");
    take();
    const OpenResult result = files.open(path("d.kw"));
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.failure, QString::fromStdU16String(wrongFormatMessage()));
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(document.question().Title, u"unsaved");
    EXPECT_TRUE(files.currentFileName().isEmpty());
}

TEST_F(DocumentFileTest, OpenThenSaveAfterVisitingEveryQuestionKeepsTheFile)
{
    // Monsters in an order no sort by kind or place would give: the stores
    // of the visits must keep it.
    QuestionBank set = document.bank();
    for (int q = 0; q < kQuestionCount; ++q) {
        Question &s = set[static_cast<size_t>(q)];
        s.Title = u"問" + std::u16string(1, static_cast<char16_t>(u'０' + q));
        // All three share the action order 0, so only a sort that keeps equal entries in place
        // preserves 9, 2, 5.
        const MonsterRec monsters[] = {
            {9, 1, 30, 3, 0, 1, kFalse, 0}, {2, 3, 1, 20, -1, 0, kTrue, 0}, {5, 2, 15, 9, 1, 1, kFalse, 0}};
        for (int m = 0; m < 3; ++m)
            s.Monsters[static_cast<size_t>(m + 1)] = monsters[m];
        s.MonsterCount = 3;
        s.StairsX = static_cast<int16_t>(q + 2);
        s.StairsY = 4;
    }
    const std::string file = encodeQuestionFile(set).bytes;
    write(path("e.kw"), file);
    ASSERT_TRUE(files.open(path("e.kw")).opened);
    // Each switch stores the question being left, and the save below stores the last one, so every
    // slot passes through a store before the bytes are compared.
    for (int q = 0; q < kQuestionCount; ++q)
        document.switchQuestion(q);
    ASSERT_TRUE(files.save().saved);
    EXPECT_EQ(contents(path("e.kw")).toStdString(), file);
    EXPECT_EQ(contents(path("e.old")).toStdString(), file); // the backup
}

} // namespace
} // namespace kwe
