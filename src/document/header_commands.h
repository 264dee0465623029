#pragma once

#include <cstdint>
#include <string>

#include "document/command.h"

namespace kwe {

// One number of the question: a header value or the player's hit points.
// The turn limit, typed digit by digit, merges while its Edit is open.
class ValueCommand final : public QuestionCommand
{
public:
    enum class Of { HitPoints, ClearCondition, TurnLimit, Difficulty };
    ValueCommand(Document &document, Of of, int16_t value);

    int id() const override;

protected:
    Change edit(Question &q) const override;
    Change restore(Puzzle &puzzle) override;
    void absorb(const Command &later, const Puzzle &puzzle) override;

private:
    Of of_;
    int16_t value_;
    int16_t before_;
};

// The title, as typed in one go.
class TitleCommand final : public QuestionCommand
{
public:
    TitleCommand(Document &document, std::u16string title);

    int id() const override { return TitleCommandId; }

protected:
    Change edit(Question &q) const override;
    Change restore(Puzzle &puzzle) override;
    void absorb(const Command &later, const Puzzle &puzzle) override;

private:
    std::u16string title_;
    std::u16string before_;
};

} // namespace kwe
