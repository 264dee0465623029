#include "map/map_render.h"

#include "editing/editor_state.h"
#include "map/map_painter.h"
#include "model/question.h"
#include "platform/canvas.h"

namespace kwe {

namespace {

constexpr int kCellPixels = 16;

} // namespace

void render(const Question &question, const Catalogues &catalogues, QImage &image, bool grid)
{
    // A canvas of its own, and the picture's own choice of the grid: the
    // same painting routines and glyph tiles as the map on screen, so the
    // pixels are the same. No widget is made.
    Canvas canvas(kMapColumns * kCellPixels, kMapRows * kCellPixels);
    EditorState shown;
    shown.setGrid(grid);
    MapPainter painter(catalogues, question, canvas, shown, kCellPixels);
    painter.RedrawMap();
    image = canvas.image();
}

} // namespace kwe
