#include "map/map_render.h"

#include "map/map_painter.h"
#include "model/question.h"
#include "platform/drawing_surface.h"

namespace kwe {

namespace {

constexpr int kCellPixels = 16;

} // namespace

void render(const Question &question, const Catalogues &catalogues, QImage &image, bool grid)
{
    // A surface of its own, never shown: the same painting routines and glyph
    // tiles as the map on screen, so the pixels are the same.
    DrawingSurface surface(kMapColumns * kCellPixels, kMapRows * kCellPixels);
    MapPainter painter(
        catalogues, question, surface, [grid] { return grid; }, kCellPixels);
    painter.RedrawMap();
    image = surface.image();
}

} // namespace kwe
