#pragma once

#include <memory>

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
// top-left cell on the map's. The canvas and its glyph tiles are made at the
// first paint, as most sessions never paint a region, and kept from one
// region to the next. Needs a GUI application and no widget.
class RegionPicture
{
public:
    // The grid lines follow `state`, as the map's do.
    RegionPicture(const Catalogues &catalogues, const EditorState &state, int cellPixels);
    RegionPicture(const RegionPicture &) = delete;
    RegionPicture &operator=(const RegionPicture &) = delete;

    // Paints the region at the top-left of image(); the part it covers.
    QRect paint(const Region &region);
    // Empty until the first paint.
    const QImage &image() const;
    // The region's picture alone.
    QImage picture(const Region &region)
    {
        const QRect covered = paint(region);
        return image().copy(covered);
    }

private:
    struct Surface {
        Surface(const Catalogues &catalogues, const Question &shown, const EditorState &state, int cellPixels);
        Canvas canvas;
        MapPainter painter;
    };

    const Catalogues &catalogues_;
    const EditorState &state_;
    const int cellPixels_;
    Question shown_;
    std::unique_ptr<Surface> surface_;
};

} // namespace kwe
