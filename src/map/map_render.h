#pragma once

#include <memory>

#include <QImage>

namespace kwe {

class Canvas;
class EditorState;
struct Catalogues;
struct Question;

// Paints a whole question into `image` exactly as the map surface shows it,
// with the grid lines when `grid` is set. The image becomes 576 x 384 pixels
// (36 by 24 cells of 16 pixels), whatever it was before. Needs a GUI
// application for the glyphs' font, and no widget.
void render(const Question &question, const Catalogues &catalogues, QImage &image, bool grid);

// Paints one question after another as render does, into a canvas it keeps:
// the glyph tiles of one picture serve the next. For views of the whole set.
class MapRenderer
{
public:
    MapRenderer();
    ~MapRenderer();
    MapRenderer(const MapRenderer &) = delete;
    MapRenderer &operator=(const MapRenderer &) = delete;

    // The question's picture, the same pixels render gives; it stays until
    // the next call.
    const QImage &render(const Question &question, const Catalogues &catalogues, bool grid = false);

private:
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<EditorState> shown_;
};

// A picture at half its width and height, each pixel the mean of the four it
// stands for (rounded to the nearest): the map as its view paints it, made
// smaller without favouring any of the four.
QImage halfSize(const QImage &picture);

} // namespace kwe
