#include "map/region_picture.h"

#include "editing/editor_state.h"
#include "model/region_edits.h"
#include "model/terrain_shapes.h"

namespace kwe {

RegionPicture::Surface::Surface(const Catalogues &catalogues, const Question &shown, const EditorState &state,
                                int cellPixels)
    : canvas(kMapColumns * cellPixels, kMapRows * cellPixels), painter(catalogues, shown, canvas, state, cellPixels)
{
}

RegionPicture::RegionPicture(const Catalogues &catalogues, const EditorState &state, int cellPixels)
    : catalogues_(catalogues), state_(state), cellPixels_(cellPixels)
{
}

const QImage &RegionPicture::image() const
{
    static const QImage none;
    return surface_ ? surface_->canvas.image() : none;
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
    if (!surface_)
        surface_ = std::make_unique<Surface>(catalogues_, shown_, state_, cellPixels_);
    surface_->painter.PutCells(rectangleCells(covered));
    if (state_.grid())
        surface_->painter.DrawGrid();
    return QRect(0, 0, covered.width * cellPixels_, covered.height * cellPixels_);
}

} // namespace kwe
