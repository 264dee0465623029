/*
 * Undo steps for edits that reach too far to be undone value by value: copies of questions, slots
 * or monsters are taken at construction and put back by the undo. Most edits are functions handed
 * in by the caller, run anew for each redo, so they must give the same result from the same state.
 * The commands that write to the bank find out whether the set changes by trying the edit or its
 * store on copies and comparing the contents. What apply and restore return tells the views
 * whether some cells or the whole question must be shown anew.
 */
#include "document/question_commands.h"

#include <algorithm>
#include <utility>

namespace kwe {

// ---- QuestionEditCommand ----------------------------------------------------

QuestionEditCommand::QuestionEditCommand(Document &document, const QString &name,
                                         std::function<Change(Question &)> edit)
    : QuestionCommand(document, name), edit_(std::move(edit)), before_(document.question())
{
}

Change QuestionEditCommand::apply(Puzzle &puzzle)
{
    // Kept for restore, which puts the question back without working out where it differs; an undo
    // therefore relies on an apply before it.
    change_ = edit_(puzzle.ws.question);
    return change_;
}

Change QuestionEditCommand::restore(Puzzle &puzzle)
{
    puzzle.ws.question = before_;
    return change_;
}

// ---- StoredQuestionCommand --------------------------------------------------

StoredQuestionCommand::StoredQuestionCommand(Document &document, const QString &name,
                                             std::function<void(Puzzle &)> edit, RoomsChange rooms)
    : Command(document, name), edit_(std::move(edit)), rooms_(rooms), before_(document.question()),
      slotBefore_(document.bank()[static_cast<size_t>(document.currentQuestion())])
{
}

bool StoredQuestionCommand::changesSet(const Puzzle &puzzle) const
{
    // Done on a copy of the workspace and the bank; the catalogues stay out.
    Puzzle probe;
    probe.ws = puzzle.ws;
    probe.bank = puzzle.bank;
    edit_(probe);
    const auto slot = static_cast<size_t>(puzzle.ws.CurrentQuestion);
    // Either difference counts. An edit may leave the question as it is and still change the slot,
    // where the slot did not yet hold the latest content.
    return !sameContent(probe.ws.question, puzzle.ws.question) || !sameContent(probe.bank[slot], puzzle.bank[slot]);
}

Change StoredQuestionCommand::apply(Puzzle &puzzle)
{
    edit_(puzzle);
    return Change::ofWholeQuestion(rooms_);
}

Change StoredQuestionCommand::restore(Puzzle &puzzle)
{
    puzzle.ws.question = before_;
    // The slot is found by the current number, so this must be the number the document had when
    // the command was built.
    puzzle.bank[static_cast<size_t>(puzzle.ws.CurrentQuestion)] = slotBefore_;
    // `rooms_` tells only what the edit does to the rooms; the undo brings in a whole earlier
    // question, so they are told as replaced.
    return Change::ofWholeQuestion(RoomsChange::Replaced);
}

// ---- TransferCommand --------------------------------------------------------

TransferCommand::TransferCommand(Document &document, int target)
    : Command(document, QStringLiteral("転送")), target_(static_cast<int16_t>(target)),
      targetBefore_(document.bank()[static_cast<size_t>(target)]), monstersBefore_(document.question().Monsters)
{
}

bool TransferCommand::changesSet(const Puzzle &puzzle) const
{
    // Only the target slot decides. A new order of the monsters on view is no change of the set by
    // itself.
    Question slot = puzzle.bank[static_cast<size_t>(target_)];
    storeQuestionInto(slot, puzzle.ws.question);
    return !sameContent(slot, puzzle.bank[static_cast<size_t>(target_)]);
}

Change TransferCommand::apply(Puzzle &puzzle)
{
    // Taken before the transfer sorts the list in place, so that the two orders can be compared.
    const auto unsorted = puzzle.ws.question.Monsters;
    puzzle.TransferQuestion(target_);
    return Change::ofCells(monsterCells(unsorted, puzzle.ws.question.Monsters));
}

Change TransferCommand::restore(Puzzle &puzzle)
{
    puzzle.bank[static_cast<size_t>(target_)] = targetBefore_;
    Question &q = puzzle.ws.question;
    const auto sorted = q.Monsters;
    q.Monsters = monstersBefore_;
    return Change::ofCells(monsterCells(sorted, q.Monsters));
}

// ---- SlotsCommand -----------------------------------------------------------

SlotsCommand::SlotsCommand(Document &document, const QString &name, std::vector<int> written,
                           std::function<void(Puzzle &)> edit, Workspace workspace)
    : Command(document, name), edit_(std::move(edit)), workspace_(workspace), before_(document.question()),
      currentBefore_(static_cast<int16_t>(document.currentQuestion()))
{
    // Slots 4, 2, 4 become 2, 4, so each is copied once. The sort must come first, as unique drops
    // only equal neighbours.
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    for (const int slot : written)
        slotsBefore_.emplace_back(slot, document.bank()[static_cast<size_t>(slot)]);
}

bool SlotsCommand::changesSet(const Puzzle &puzzle) const
{
    // What a file of the set would hold, before and after the edit, done on
    // a copy of the workspace and the bank.
    Puzzle probe;
    probe.ws = puzzle.ws;
    probe.bank = puzzle.bank;
    edit_(probe);
    const QuestionBank before = puzzle.storedBank(), after = probe.storedBank();
    // Only the slots named at construction are compared. One that the edit writes but `written`
    // lacks would go unnoticed here and would not be put back by the undo.
    return std::any_of(slotsBefore_.begin(), slotsBefore_.end(), [&](const auto &slot) {
        return !sameContent(before[static_cast<size_t>(slot.first)], after[static_cast<size_t>(slot.first)]);
    });
}

Change SlotsCommand::apply(Puzzle &puzzle)
{
    const auto unsorted = puzzle.ws.question.Monsters;
    edit_(puzzle);
    // A recalled question can differ anywhere, so a list of cells would not do.
    if (workspace_ == Workspace::Replaced)
        return Change::ofWholeQuestion(RoomsChange::Replaced);
    Change change = Change::ofCells(monsterCells(unsorted, puzzle.ws.question.Monsters));
    // The number is read after the edit has moved it: for a question taken from slot 3 to slot 7,
    // the views are told 7 here and 3 by the undo.
    if (workspace_ == Workspace::MovesSlot)
        change.currentQuestion = puzzle.ws.CurrentQuestion;
    return change;
}

Change SlotsCommand::restore(Puzzle &puzzle)
{
    // The undo has shown the slot the question was edited in; where the
    // edit moved it away, that slot holds another question now.
    const auto shown = puzzle.ws.question.Monsters;
    for (const auto &[slot, question] : slotsBefore_)
        puzzle.bank[static_cast<size_t>(slot)] = question;
    puzzle.ws.question = before_;
    puzzle.ws.CurrentQuestion = currentBefore_;
    // Here the question kept its slot and only its monsters were sorted, so their cells are
    // enough.
    if (workspace_ == Workspace::Stays)
        return Change::ofCells(monsterCells(shown, puzzle.ws.question.Monsters));
    Change change = Change::ofWholeQuestion(RoomsChange::Replaced);
    change.currentQuestion = currentBefore_;
    return change;
}

} // namespace kwe
