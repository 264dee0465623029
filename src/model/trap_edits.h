#pragma once

#include <cstdint>

#include "model/question.h"

namespace kwe {

// The trap dialog's edits on one map cell; a cell off the map is left alone.
void setTrap(Question &q, int x, int y, int16_t code);
void removeTrap(Question &q, int x, int y);

} // namespace kwe
