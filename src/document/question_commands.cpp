#include "document/question_commands.h"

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
    puzzle.bank[static_cast<size_t>(puzzle.ws.CurrentQuestion)] = slotBefore_;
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
    Question slot = puzzle.bank[static_cast<size_t>(target_)];
    storeQuestionInto(slot, puzzle.ws.question);
    return !sameContent(slot, puzzle.bank[static_cast<size_t>(target_)]);
}

Change TransferCommand::apply(Puzzle &puzzle)
{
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

} // namespace kwe
