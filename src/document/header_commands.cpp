/*
 * Changes one number of the question or its title, and takes the change back. Each command reads
 * the old value when it is built, writes the new one in edit and the old one in restore. Both
 * return a Change naming the header field concerned. Later commands of the same run are folded in
 * by absorb, which keeps the first old value.
 */
#include "document/header_commands.h"

#include "model/map_edits.h"

namespace kwe {

namespace {

struct ValueField {
    int16_t Question::*field;
    int headerField; // 0: not a header field
};

// Maps a choice to a member pointer, so that the constructor, edit and restore all address the
// same field. Difficulty leaves the switch and is served by the last return.
ValueField valueField(ValueCommand::Of of)
{
    switch (of) {
    case ValueCommand::Of::HitPoints:
        return {&Question::PlayerMaxHP, 0};
    case ValueCommand::Of::ClearCondition:
        return {&Question::ClearCondition, ClearConditionField};
    case ValueCommand::Of::TurnLimit:
        return {&Question::TurnLimit, TurnLimitField};
    case ValueCommand::Of::Difficulty:
        break;
    }
    return {&Question::Difficulty, DifficultyField};
}

// The names are literals, so that a step holds no copy of its name.
QString valueName(ValueCommand::Of of)
{
    switch (of) {
    case ValueCommand::Of::HitPoints:
        return QStringLiteral("最大HP");
    case ValueCommand::Of::ClearCondition:
        return QStringLiteral("クリア条件");
    case ValueCommand::Of::TurnLimit:
        return QStringLiteral("制限ターン数");
    case ValueCommand::Of::Difficulty:
        break;
    }
    return QStringLiteral("難易度");
}

} // namespace

// before_ is read from the document here, so the command must be built before its edit is applied.
ValueCommand::ValueCommand(Document &document, Of of, int16_t value)
    : QuestionCommand(document, valueName(of)), of_(of), value_(value),
      before_(document.question().*valueField(of).field)
{
}

int ValueCommand::id() const
{
    return of_ == Of::TurnLimit ? TurnLimitCommandId : -1;
}

Change ValueCommand::edit(Question &q) const
{
    const ValueField f = valueField(of_);
    if (of_ == Of::HitPoints)
        setPlayerMaxHP(q, value_);
    else
        q.*f.field = value_;
    return Change::ofHeader(f.headerField);
}

Change ValueCommand::restore(Puzzle &puzzle)
{
    const ValueField f = valueField(of_);
    puzzle.ws.question.*f.field = before_;
    return Change::ofHeader(f.headerField);
}

// Takes only the later value and leaves before_ alone. With a limit of 20, typing 1 and then 15
// leaves one command from 20 to 15.
void ValueCommand::absorb(const Command &later, const Puzzle &)
{
    value_ = static_cast<const ValueCommand &>(later).value_;
    // Typed back to what it was: nothing is left to undo.
    setObsolete(value_ == before_);
}

TitleCommand::TitleCommand(Document &document, std::u16string title)
    : QuestionCommand(document, QStringLiteral("タイトル")), title_(std::move(title)),
      before_(document.question().Title)
{
}

Change TitleCommand::edit(Question &q) const
{
    q.Title = title_;
    return Change::ofHeader(TitleField);
}

Change TitleCommand::restore(Puzzle &puzzle)
{
    puzzle.ws.question.Title = before_;
    return Change::ofHeader(TitleField);
}

void TitleCommand::absorb(const Command &later, const Puzzle &)
{
    title_ = static_cast<const TitleCommand &>(later).title_;
    setObsolete(title_ == before_);
}

} // namespace kwe
