/*
 * Builds a fresh question, setting the player's kind itself because ClearQuestion leaves that
 * field alone.
 */
#include "model/question.h"

#include "model/puzzle.h"

namespace kwe {

Question emptyQuestion()
{
    Question q;
    q.Monsters[0].Kind = kPlayerKind;
    ClearQuestion(q);
    return q;
}

} // namespace kwe
