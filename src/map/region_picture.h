#pragma once

#include <QImage>
#include <QRect>

#include "map/map_painter.h"
#include "model/question.h"
#include "platform/canvas.h"

namespace kwe {

class EditorState;
struct Catalogues;
struct Region;

// Paints a region as the map shows it, with the map's own painter: into a
// question of its own that holds nothing but the region, placed with its
// top-left cell on the map's. The canvas and its glyph tiles are kept from
// one region to the next. Needs a GUI application and no widget.
class RegionPicture
{
public:
    // The grid lines follow `state`, as the map's do.
    RegionPicture(const Catalogues &catalogues, const EditorState &state, int cellPixels);
    RegionPicture(const RegionPicture &) = delete;
    RegionPicture &operator=(const RegionPicture &) = delete;

    // Paints the region at the top-left of image(); the part it covers.
    QRect paint(const Region &region);
    const QImage &image() const { return canvas_.image(); }
    // The region's picture alone.
    QImage picture(const Region &region) { return image().copy(paint(region)); }

private:
    const EditorState &state_;
    const int cellPixels_;
    Question shown_;
    Canvas canvas_;
    MapPainter painter_;
};

} // namespace kwe
