#include "map/region_picture.h"

#include "editing/editor_state.h"
#include "model/region_edits.h"
#include "model/terrain_shapes.h"

namespace kwe {

RegionPicture::RegionPicture(const Catalogues &catalogues, const EditorState &state, int cellPixels)
    : state_(state), cellPixels_(cellPixels), canvas_(kMapColumns * cellPixels, kMapRows * cellPixels),
      painter_(catalogues, shown_, canvas_, state, cellPixels)
{
}

QRect RegionPicture::paint(const Region &region)
{
    // The player stands off the map unless the region brings it: a
    // question always has one, and it must not show where the region has none.
    shown_ = emptyQuestion();
    shown_.Monsters[0].X = 0;
    shown_.Monsters[0].Y = 0;
    const CellRect covered = placedRect(region, {1, 1});
    placeRegion(shown_, region, {1, 1});
    painter_.PutCells(rectangleCells(covered));
    if (state_.grid())
        painter_.DrawGrid();
    return QRect(0, 0, covered.width * cellPixels_, covered.height * cellPixels_);
}

} // namespace kwe
