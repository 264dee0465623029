#pragma once

#include <QImage>

namespace kwe {

struct Catalogues;
struct Question;

// Paints a whole question into `image` exactly as the map surface shows it,
// with the grid lines when `grid` is set. The image becomes 576 x 384 pixels
// (36 by 24 cells of 16 pixels), whatever it was before. Needs a GUI
// application for the glyphs' font, and no widget.
void render(const Question &question, const Catalogues &catalogues, QImage &image, bool grid);

} // namespace kwe
