/*
 * Both edits overwrite the cell's trap code in place; removing one stores kNoTrap.
 */
#include "model/trap_edits.h"

namespace kwe {

void setTrap(Question &q, int x, int y, int16_t code)
{
    if (isMapCell(x, y))
        q.TrapAt(x, y) = code;
}

void removeTrap(Question &q, int x, int y)
{
    if (isMapCell(x, y))
        q.TrapAt(x, y) = kNoTrap;
}

} // namespace kwe
