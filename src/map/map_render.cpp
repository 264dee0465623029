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
    MapRenderer renderer;
    image = renderer.render(question, catalogues, grid);
}

MapRenderer::MapRenderer()
    : canvas_(std::make_unique<Canvas>(kMapColumns * kCellPixels, kMapRows * kCellPixels)),
      shown_(std::make_unique<EditorState>())
{
}

MapRenderer::~MapRenderer() = default;

const QImage &MapRenderer::render(const Question &question, const Catalogues &catalogues, bool grid)
{
    // A cell of a negative terrain code is left as it was: black, as in a
    // canvas of its own, and not the last picture's.
    canvas_->fillBox(0, 0, canvas_->width() - 1, canvas_->height() - 1, MapPainter::kBlack);
    shown_->setGrid(grid);
    MapPainter painter(catalogues, question, *canvas_, *shown_, kCellPixels);
    painter.RedrawMap();
    return canvas_->image();
}

QImage halfSize(const QImage &picture)
{
    const QImage from = picture.convertToFormat(QImage::Format_RGB32);
    QImage half(from.width() / 2, from.height() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y) {
        const auto *upper = reinterpret_cast<const QRgb *>(from.constScanLine(2 * y));
        const auto *lower = reinterpret_cast<const QRgb *>(from.constScanLine(2 * y + 1));
        auto *line = reinterpret_cast<QRgb *>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x) {
            const QRgb a = upper[2 * x], b = upper[2 * x + 1], c = lower[2 * x], d = lower[2 * x + 1];
            const auto mean = [](int p, int q, int r, int s) { return (p + q + r + s + 2) / 4; };
            line[x] = qRgb(mean(qRed(a), qRed(b), qRed(c), qRed(d)), mean(qGreen(a), qGreen(b), qGreen(c), qGreen(d)),
                           mean(qBlue(a), qBlue(b), qBlue(c), qBlue(d)));
        }
    }
    return half;
}

} // namespace kwe
