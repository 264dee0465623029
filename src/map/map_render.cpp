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
    const int width = from.width() / 2, height = from.height() / 2;
    QImage half(width, height, QImage::Format_RGB32);
    // Red and blue summed in one word, green in another: four sums of 255
    // stay within ten bits, so the channels never reach each other.
    constexpr uint32_t kRedBlue = 0x00FF00FF, kGreen = 0x0000FF00;
    for (int y = 0; y < height; ++y) {
        const auto *upper = reinterpret_cast<const QRgb *>(from.constScanLine(2 * y));
        const auto *lower = reinterpret_cast<const QRgb *>(from.constScanLine(2 * y + 1));
        auto *line = reinterpret_cast<QRgb *>(half.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb a = upper[2 * x], b = upper[2 * x + 1], c = lower[2 * x], d = lower[2 * x + 1];
            const uint32_t redBlue = (a & kRedBlue) + (b & kRedBlue) + (c & kRedBlue) + (d & kRedBlue) + 0x00020002;
            const uint32_t green = (a & kGreen) + (b & kGreen) + (c & kGreen) + (d & kGreen) + 0x00000200;
            line[x] = 0xFF000000 | ((redBlue >> 2) & kRedBlue) | ((green >> 2) & kGreen);
        }
    }
    return half;
}

} // namespace kwe
