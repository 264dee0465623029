#include "platform/canvas.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <QFontMetrics>
#include <QPainter>

#include "platform/fonts.h"

namespace kwe {

namespace {

constexpr int kGlyphCell = 16;
constexpr qsizetype kPixel = sizeof(QRgb);

// A tile's rows into the square of the image at `to`.
template <typename Side> inline void copyTile(const uchar *tile, uchar *to, qsizetype stride, Side side)
{
    const auto bytes = static_cast<size_t>(side * kPixel);
    for (int row = 0; row < side; ++row, to += stride, tile += bytes)
        std::memcpy(to, tile, bytes);
}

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

// An image over `first`, a place in `pixels`, which it keeps alive, copies
// of the image included, until the last of them goes.
QImage imageIn(std::shared_ptr<uchar[]> pixels, const uchar *first, int width, int height, qsizetype stride)
{
    auto *kept = new std::shared_ptr<uchar[]>(std::move(pixels));
    return QImage(
        const_cast<uchar *>(first), width, height, stride, QImage::Format_RGB32,
        [](void *info) { delete static_cast<std::shared_ptr<uchar[]> *>(info); }, kept);
}

} // namespace

Canvas::Canvas(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const qsizetype stride = static_cast<qsizetype>(width) * kPixel;
    pixels_.reset(new uchar[static_cast<size_t>(std::max<qsizetype>(stride * height, 1))]);
    image_ = imageIn(pixels_, pixels_.get(), width, height, stride);
    start();
}

Canvas::Canvas(Canvas &host, const QRect &area) : pixels_(host.pixels_)
{
    const QRect inside = area.intersected(host.image_.rect());
    const uchar *hostBits = host.image_.constBits();
    if (hostBits != pixels_.get()) {
        // The host's image was copied and drawn on since: it has left the
        // shared pixels, and this canvas takes pixels of its own.
        pixels_.reset(new uchar[static_cast<size_t>(std::max(inside.width() * inside.height(), 1)) * kPixel]);
        image_ = imageIn(pixels_, pixels_.get(), inside.width(), inside.height(), inside.width() * kPixel);
    } else {
        image_ = imageIn(pixels_, hostBits + inside.top() * host.stride_ + inside.left() * kPixel, inside.width(),
                         inside.height(), host.stride_);
    }
    start();
}

uchar *Canvas::bitsToDraw()
{
    if (batchBits_)
        return batchBits_;
    // A copy of the image may be kept somewhere: drawing then gives this
    // canvas pixels of its own, whose rows may be closer together.
    uchar *bits = image_.bits();
    stride_ = image_.bytesPerLine();
    return bits;
}

void Canvas::start()
{
    image_.fill(Qt::black);
    width_ = image_.width();
    height_ = image_.height();
    stride_ = image_.bytesPerLine();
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
        // The font is loaded at the first glyph: a canvas may draw none, and
        // the map of an empty set shows none.
        const QFont font = mapGlyphFont();
        if (glyphAscent_ < 0)
            glyphAscent_ = QFontMetrics(font).ascent();
        QPainter painter(&mask);
        painter.setFont(font);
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
    const uchar *tile = tilePixels({cellLook(glyph.unicode(), fore, back), shapeNumber(side, edgeLines)});
    const bool inside = x >= 0 && y >= 0 && x + side <= width_ && y + side <= height_;
    const QRect target = inside ? QRect(x, y, side, side) : QRect(x, y, side, side).intersected(image_.rect());
    // No tile when its image could not be made.
    if (target.isEmpty() || !tile)
        return;
    uchar *bits = bitsToDraw();
    if (inside && side == kGlyphCell) {
        // The map's cells: a copy of known length compiles to a few moves.
        copyTile(tile, bits + y * stride_ + x * kPixel, stride_, std::integral_constant<int, kGlyphCell>());
    } else {
        const qsizetype fromStride = side * kPixel;
        uchar *to = bits + target.top() * stride_ + target.left() * kPixel;
        const uchar *pixels = tile + (target.top() - y) * fromStride + (target.left() - x) * kPixel;
        const auto bytes = static_cast<size_t>(target.width() * kPixel);
        for (int row = 0; row < target.height(); ++row, to += stride_, pixels += fromStride)
            std::memcpy(to, pixels, bytes);
    }
    changed(target);
}

void Canvas::fillEdgeLines(uchar *bits, int x, int y, int side, QRgb color) const
{
    auto *line = reinterpret_cast<QRgb *>(bits + y * stride_) + x + side - 1;
    for (int row = 0; row < side; ++row, line = reinterpret_cast<QRgb *>(reinterpret_cast<uchar *>(line) + stride_))
        *line = color;
    auto *bottom = reinterpret_cast<QRgb *>(bits + (y + side - 1) * stride_) + x;
    std::fill(bottom, bottom + side, color);
}

void Canvas::drawCellGrid(const uint64_t *looks, int columns, int rows, int side, std::optional<QRgb> edgeLines)
{
    if (columns <= 0 || rows <= 0 || side <= 0)
        return;
    if (columns * side > width_ || rows * side > height_) {
        // Squares cut by the image's edge take the clipping path.
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const uint64_t look = looks[row * columns + column];
                const int x = column * side, y = row * side;
                if (look != kCellLeftAlone)
                    drawGlyphCell(QChar(static_cast<char16_t>(look >> 48)), x, y, side,
                                  0xFF000000u | static_cast<QRgb>(look >> 24), 0xFF000000u | static_cast<QRgb>(look),
                                  edgeLines);
                else if (edgeLines) {
                    drawLine(x + side - 1, y, x + side - 1, y + side - 1, *edgeLines);
                    drawLine(x, y + side - 1, x + side - 1, y + side - 1, *edgeLines);
                }
            }
        }
        return;
    }
    // The tiles first, then the copies: the look-ups keep their table in the
    // cache, and the copies run as from a list of tiles.
    const uint32_t shape = shapeNumber(side, edgeLines);
    RecentTiles &recent = *recentTiles_[shape];
    std::vector<const uchar *> &tiles = gridTiles_;
    tiles.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (size_t i = 0; i < tiles.size(); ++i) {
        const uint64_t look = looks[i];
        if (look == kCellLeftAlone) {
            tiles[i] = nullptr;
            continue;
        }
        const size_t place = placeOf(look);
        const uchar *pixels = recentTile(recent, look, place);
        tiles[i] = pixels ? pixels : findTile(recent, place, {look, shape});
    }
    uchar *const bits = bitsToDraw();
    const auto drawAll = [&](auto side) {
        const uchar *const *tile = tiles.data();
        for (int row = 0; row < rows; ++row) {
            uchar *to = bits + row * side * stride_;
            for (int column = 0; column < columns; ++column, ++tile, to += side * kPixel) {
                if (*tile)
                    copyTile(*tile, to, stride_, side);
                else if (edgeLines && looks[tile - tiles.data()] == kCellLeftAlone)
                    fillEdgeLines(bits, column * side, row * side, side, *edgeLines);
            }
        }
    };
    // The map's cells: a copy of known length compiles to a few moves.
    if (side == kGlyphCell)
        drawAll(std::integral_constant<int, kGlyphCell>());
    else
        drawAll(side);
    changed(QRect(0, 0, columns * side, rows * side));
}

void Canvas::drawGridLines(int columns, int rows, int side, QRgb color)
{
    const QRect bounds = QRect(0, 0, columns * side, rows * side).intersected(image_.rect());
    if (bounds.isEmpty() || side <= 0)
        return;
    uchar *const bits = bitsToDraw();
    const int lastColumn = std::min(columns, width_ / side);
    for (int y = 0; y <= bounds.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride_);
        if ((y + 1) % side == 0 && y / side < rows) {
            std::fill(line, line + bounds.width(), color);
            continue;
        }
        for (int column = 1; column <= lastColumn; ++column)
            line[column * side - 1] = color;
    }
    changed(bounds);
}

uint32_t Canvas::shapeNumber(int side, std::optional<QRgb> edgeLines)
{
    const TileShape shape{side, edgeLines.value_or(0), edgeLines.has_value()};
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i] == shape)
            return static_cast<uint32_t>(i);
    shapes_.push_back(shape);
    recentTiles_.push_back(std::make_unique<RecentTiles>());
    return static_cast<uint32_t>(shapes_.size() - 1);
}

const uchar *Canvas::findTile(RecentTiles &recent, size_t place, TileKey key)
{
    auto it = tiles_.find(key);
    if (it == tiles_.end())
        it = tiles_.insert(key, makeTile(key));
    // An empty one of the look's two places, else the first.
    if (recent[place].pixels && !recent[place ^ 1].pixels)
        place ^= 1;
    recent[place] = {key.look, it->isNull() ? nullptr : it->constBits()};
    return recent[place].pixels;
}

QImage Canvas::makeTile(TileKey key)
{
    // The same pixels as fillBox, drawGlyph and the two drawLine calls would
    // leave in a square of the image, made in the tile itself.
    const TileShape &shape = shapes_[key.shape];
    const int side = shape.side;
    const auto glyph = static_cast<char16_t>(key.look >> 48);
    const QRgb fore = 0xFF000000u | static_cast<QRgb>((key.look >> 24) & 0xFFFFFFu);
    const QRgb back = 0xFF000000u | static_cast<QRgb>(key.look & 0xFFFFFFu);
    QImage tile(side, side, QImage::Format_RGB32);
    if (tile.isNull())
        return tile;
    fillPixels(tile, tile.rect(), back);
    if (glyph != 0)
        blendGlyph(tile, glyphMask(QChar(glyph)), 0, 0, fore);
    if (shape.hasLines) {
        fillPixels(tile, QRect(side - 1, 0, 1, side), shape.lines);
        fillPixels(tile, QRect(0, side - 1, side, 1), shape.lines);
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
