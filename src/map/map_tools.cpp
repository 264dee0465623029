#include "map/map_tools.h"

#include "shell/editor.h"

namespace kwe {

void MapTools::Picture1_MouseDown(int, double, double) {}
void MapTools::Picture1_MouseMove(int, double, double) {}
void MapTools::Option1_DblClick() {}
void MapTools::Option6_DblClick() {}

}  // namespace kwe
