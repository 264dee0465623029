#include "map/map_shift.h"

#include "shell/editor.h"

namespace kwe {

void MapShift::ShiftMap(int, int) {}

}  // namespace kwe
