#pragma once

#include <cstdint>
#include <string>

#include "model/catalogues.h"
#include "model/question.h"
#include "model/workspace.h"

namespace kwe {

// The set in memory: the catalogues, the workspace and the ten-slot bank,
// with the operations that reset, store, recall, order and search them.
// Editing changes only the workspace; the bank is brought up to date only by
// StoreQuestion and read only by RecallQuestion.
class Puzzle
{
public:
    Catalogues catalogues;
    Workspace ws;
    QuestionBank bank{};

    // Resets the workspace's question to an empty one.
    void ClearQuestion();
    // Resets the workspace and stores it into all ten slots; each slot gets
    // the whole border ring, which a store alone leaves out in part.
    void ClearAllQuestions();
    // Copies the workspace's question into a slot, sorting its monsters: the
    // workspace's list is left in the order the slot holds.
    void StoreQuestion(int slot);
    // Copies a slot into the workspace's question.
    void RecallQuestion(int slot);
    // Copies the workspace into another slot; the workspace stays.
    void TransferQuestion(int slot);
    // Makes the current question a copy of another slot, in the workspace
    // and in its own slot.
    void CallQuestion(int slot);
    // Makes two slots trade their questions. The workspace is stored into
    // its slot first, as a switch stores it; the question being edited keeps
    // its content and follows it: when its slot is one of the two, the
    // workspace belongs to the other one afterwards.
    void SwapQuestions(int first, int second);
    // Copies the question in slot `from` over slot `to`, as a transfer copies
    // the workspace into another slot. The workspace is stored first; when
    // `to` is its slot, it is recalled and shows the copy.
    void CopyQuestion(int from, int to);
    // Replaces the bank with a set read from a file and recalls the current
    // slot; CurrentQuestion stays as it was. Should memory run out, the set
    // is left as it was: nothing changes before the last allocation.
    void ReplaceBank(QuestionBank loaded);

    // The bank as a store of the current question would leave it, made from
    // a copy: what a file of the set holds. The workspace and the bank stay
    // as they are.
    QuestionBank storedBank() const;

    Question &question() { return ws.question; }
    const Question &question() const { return ws.question; }
};

// Resets a question in place: the fields a reset names are set, every other
// field (leftover facings of empty monster entries, fields of free item
// slots) keeps its value.
void ClearQuestion(Question &q);

// Copies a question into a bank slot as a store does: the header (a negative
// turn limit as 0), the grids without column 37 and row 25, the monsters
// sorted by action order, the item pool, the rooms and the stairs. Only the
// slot's list is sorted; the question itself is not changed.
void storeQuestionInto(Question &slot, const Question &q);

// Puts the placed monsters first, in ascending action order, and the empty
// entries last; entry 0, the player, is never moved. The exact exchange order
// decides where leftover records end up.
void SortMonsters(Question &q);

// The first entry 0..19 that is not empty and stands on (x, y), or -1.
int16_t FindMonsterAt(const Question &q, int x, int y);

} // namespace kwe
