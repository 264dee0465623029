#include "platform/canvas.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QPainter>

#include "platform/fonts.h"

namespace kwe {

namespace {

constexpr int kGlyphCell = 16;

// Stores `color` as it is into every pixel of the box, which lies inside the image.
void fillPixels(QImage &image, const QRect &box, QRgb color)
{
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + box.left(), line + box.right() + 1, color);
    }
}

// Blends `color` into the image through the alpha mask placed at (x, y), with
// the mask's transparent pixels left alone; returns the changed rectangle.
QRect blendGlyph(QImage &image, const QImage &mask, int x, int y, QRgb color)
{
    const QRect target = QRect(x, y, mask.width(), mask.height()).intersected(image.rect());
    const int fr = qRed(color), fg = qGreen(color), fb = qBlue(color);
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        const uchar *alpha = mask.constScanLine(ty - y);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(ty));
        for (int tx = target.left(); tx <= target.right(); ++tx) {
            const int a = alpha[tx - x];
            if (a == 0)
                continue;
            const QRgb back = line[tx];
            const auto blend = [a](int f, int b) { return (f * a + b * (255 - a) + 127) / 255; };
            line[tx] = qRgb(blend(fr, qRed(back)), blend(fg, qGreen(back)), blend(fb, qBlue(back)));
        }
    }
    return target;
}

} // namespace

Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(Qt::black);
    width_ = image_.width();
    height_ = image_.height();
    stride_ = image_.bytesPerLine();
    glyphAscent_ = QFontMetrics(mapGlyphFont()).ascent();
}

void Canvas::fillBox(int x0, int y0, int x1, int y1, QRgb color)
{
    const QRect box = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)))
                          .intersected(image_.rect());
    if (box.isEmpty())
        return;
    fillPixels(image_, box, color);
    changed(box);
}

void Canvas::drawLine(int x0, int y0, int x1, int y1, QRgb color)
{
    if (x0 == x1 || y0 == y1) {
        fillBox(x0, y0, x1, y1, color);
        return;
    }
    QPainter painter(&image_);
    painter.setPen(QColor(color));
    painter.drawLine(x0, y0, x1, y1);
    changed(QRect(QPoint(x0, y0), QPoint(x1, y1)).normalized());
}

const QImage &Canvas::glyphMask(QChar glyph)
{
    auto it = glyphs_.find(glyph.unicode());
    if (it != glyphs_.end())
        return *it;
    // Rendered once per character; a blit of the mask is much faster than
    // drawText and gives the same pixels.
    QImage mask(kGlyphCell, kGlyphCell, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setFont(mapGlyphFont());
        painter.setPen(Qt::white);
        painter.drawText(QPointF(0, glyphAscent_), QString(glyph));
    }
    return *glyphs_.insert(glyph.unicode(), mask.convertToFormat(QImage::Format_Alpha8));
}

void Canvas::drawGlyph(QChar glyph, int x, int y, QRgb color)
{
    changed(blendGlyph(image_, glyphMask(glyph), x, y, color));
}

void Canvas::drawGlyphCell(QChar glyph, int x, int y, int side, QRgb fore, QRgb back, std::optional<QRgb> edgeLines)
{
    const uchar *tile = tilePixels({glyph.unicode(), side, fore, back, edgeLines.value_or(0), edgeLines.has_value()});
    const bool inside = x >= 0 && y >= 0 && x + side <= width_ && y + side <= height_;
    const QRect target = inside ? QRect(x, y, side, side) : QRect(x, y, side, side).intersected(image_.rect());
    // No tile when its image could not be made.
    if (target.isEmpty() || !tile)
        return;
    constexpr qsizetype kPixel = sizeof(QRgb);
    const qsizetype toStride = stride_, fromStride = side * kPixel;
    uchar *to = (batchBits_ ? batchBits_ : image_.bits()) + target.top() * toStride + target.left() * kPixel;
    const uchar *pixels = tile + (target.top() - y) * fromStride + (target.left() - x) * kPixel;
    if (target.width() == kGlyphCell) {
        // The map's cells: a copy of known length compiles to a few moves.
        for (int row = 0; row < target.height(); ++row, to += toStride, pixels += fromStride)
            std::memcpy(to, pixels, kGlyphCell * kPixel);
    } else {
        const auto bytes = static_cast<size_t>(target.width() * kPixel);
        for (int row = 0; row < target.height(); ++row, to += toStride, pixels += fromStride)
            std::memcpy(to, pixels, bytes);
    }
    changed(target);
}

const uchar *Canvas::tilePixels(const TileKey &key)
{
    const uint32_t mixed = key.glyph * 0x9E3779B1u ^ key.fore * 0x85EBCA77u ^ key.back * 0xC2B2AE3Du ^
                           static_cast<uint32_t>(key.side) * 0x27D4EB2Fu ^ (key.hasLines ? key.lines : 0x165667B1u);
    RecentTile &recent = recentTiles_[(mixed ^ (mixed >> 16)) % recentTiles_.size()];
    if (!recent.pixels || !(recent.key == key)) {
        auto it = tiles_.find(key);
        if (it == tiles_.end())
            it = tiles_.insert(key, makeTile(key));
        recent.key = key;
        recent.pixels = it->constBits();
    }
    return recent.pixels;
}

QImage Canvas::makeTile(const TileKey &key)
{
    // The same pixels as fillBox, drawGlyph and the two drawLine calls would
    // leave in a square of the image, made in the tile itself.
    const int side = key.side;
    QImage tile(side, side, QImage::Format_RGB32);
    fillPixels(tile, tile.rect(), key.back);
    blendGlyph(tile, glyphMask(QChar(key.glyph)), 0, 0, key.fore);
    if (key.hasLines) {
        fillPixels(tile, QRect(side - 1, 0, 1, side), key.lines);
        fillPixels(tile, QRect(0, side - 1, side, 1), key.lines);
    }
    return tile;
}

void Canvas::changed(const QRect &rect)
{
    if (batchDepth_ == 0) {
        tell(rect);
        return;
    }
    // The bounds of a batch, kept as plain edges: a QRect union per cell
    // costs more than the cell's copy.
    if (batchedBounds_.isNull()) {
        batchedBounds_ = rect;
        return;
    }
    batchedBounds_.setLeft(std::min(batchedBounds_.left(), rect.left()));
    batchedBounds_.setTop(std::min(batchedBounds_.top(), rect.top()));
    batchedBounds_.setRight(std::max(batchedBounds_.right(), rect.right()));
    batchedBounds_.setBottom(std::max(batchedBounds_.bottom(), rect.bottom()));
}

} // namespace kwe
