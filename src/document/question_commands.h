#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "document/command.h"

namespace kwe {

// An edit of the question being edited whose undo puts the whole question
// back as it was: for edits that reach anywhere in it (the shift). The edit
// is a model function, given with its arguments; what it returns is what
// the views are told, after the edit and again after its undo.
class QuestionEditCommand final : public QuestionCommand
{
public:
    QuestionEditCommand(Document &document, const QString &name, std::function<Change(Question &)> edit);

protected:
    Change edit(Question &q) const override { return edit_(q); }
    Change apply(Puzzle &puzzle) override;
    Change restore(Puzzle &puzzle) override;

private:
    std::function<Change(Question &)> edit_;
    Question before_;
    Change change_;
};

// An edit of the set that replaces the question being edited and stores it
// into its slot (clear, call): its undo puts both back.
class StoredQuestionCommand final : public Document::Command
{
public:
    // After the edit, the rooms are as `rooms` says.
    StoredQuestionCommand(Document &document, const QString &name, std::function<void(Puzzle &)> edit,
                          RoomsChange rooms);

    bool changesSet(const Puzzle &puzzle) const override;

protected:
    Change apply(Puzzle &puzzle) override;
    Change restore(Puzzle &puzzle) override;

private:
    std::function<void(Puzzle &)> edit_;
    RoomsChange rooms_;
    Question before_;
    Question slotBefore_;
};

// A transfer of the question being edited into another slot. The store
// sorts the monsters on view too; where two share a cell, another one may
// then show.
class TransferCommand final : public Document::Command
{
public:
    TransferCommand(Document &document, int target);

    bool changesSet(const Puzzle &puzzle) const override;

protected:
    Change apply(Puzzle &puzzle) override;
    Change restore(Puzzle &puzzle) override;

private:
    int16_t target_;
    Question targetBefore_;
    std::array<MonsterRec, kMonsterEntries> monstersBefore_;
};

// An edit of slots of the bank that stores the question being edited first
// (swap, copy): its undo puts the slots, the question being edited and its
// slot back. The edit is the model's, given with its arguments.
class SlotsCommand final : public Document::Command
{
public:
    // What the edit does to the question being edited, besides the store's
    // sorting of its monsters.
    enum class Workspace {
        Stays,     // it stays in its slot
        MovesSlot, // its content goes to another slot, and it with it
        Replaced,  // another question is recalled into it
    };

    // `written` are the slots the edit may write, the current one included.
    SlotsCommand(Document &document, const QString &name, std::vector<int> written, std::function<void(Puzzle &)> edit,
                 Workspace workspace);

    bool changesSet(const Puzzle &puzzle) const override;

protected:
    Change apply(Puzzle &puzzle) override;
    Change restore(Puzzle &puzzle) override;

private:
    std::function<void(Puzzle &)> edit_;
    Workspace workspace_;
    std::vector<std::pair<int, Question>> slotsBefore_;
    Question before_;
    int16_t currentBefore_;
};

} // namespace kwe
