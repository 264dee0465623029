#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/catalogues.h"
#include "model/question.h"
#include "model/records.h"

namespace kwe {

class WorkspaceView;

// The question being edited. The title, clear condition and turn limit live
// in the main window's header fields (see WorkspaceView).
struct Workspace {
    CellGrid Terrain;
    CellGrid ItemAt;
    CellGrid TrapAt;
    std::array<MonsterRec, kMonsterEntries> Monsters{};
    int16_t MonsterCount = 0;
    int16_t PlayerMaxHP = 0;
    std::array<ItemRec, kScratchItem + 1> Items{}; // 1..127 the pool, 128 scratch
    std::vector<RoomRec> Rooms;                    // entries 0..RoomCount - 1 are read
    int16_t RoomCount = 0;
    int16_t StairsX = 0;
    int16_t StairsY = 0;
    int16_t Difficulty = 0;
    int16_t CurrentQuestion = 0;
    int16_t SelIndex = 0;
    int16_t SelX = 0;
    int16_t SelY = 0;

    ItemRec &ScratchItem() { return Items[kScratchItem]; }
    const ItemRec &ScratchItem() const { return Items[kScratchItem]; }
};

// The catalogues, the workspace and the bank, with the operations that reset,
// store, recall, order and search them.
class Puzzle
{
public:
    explicit Puzzle(WorkspaceView *view = nullptr) : view_(view) {}
    void setView(WorkspaceView *view) { view_ = view; }

    Catalogues catalogues;
    Workspace ws;
    QuestionBank bank{};

    void ClearQuestion();
    void ClearAllQuestions();
    void StoreQuestion(int slot);
    void RecallQuestion(int slot);
    void SortMonsters();
    int16_t FindMonsterAt(int x, int y) const;

    // "難易度　" followed by one star per level.
    static std::u16string difficultyCaption(int difficulty);

private:
    WorkspaceView *view_;
};

} // namespace kwe
