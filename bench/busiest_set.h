#pragma once

#include "model/question.h"

namespace kwe::bench {

// The busiest set the editor meets, built in code: ten questions, each with
// 33 rooms, 19 monsters, 127 items, a trap on every one of the 864 cells and a
// title of 300 full-width characters. Something stands on every cell, so every
// cell shows a glyph.
QuestionBank busiestSet();

// The busiest question that can still be shifted right, and afterwards back
// left: the same tables, and a trap on every cell, in columns 1..35 only, so
// that column 36 is the free edge line that a shift right needs.
Question busiestShiftableQuestion();

} // namespace kwe::bench
