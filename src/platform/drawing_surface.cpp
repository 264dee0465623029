#include "platform/drawing_surface.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "platform/controls.h"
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

DrawingSurface::DrawingSurface(int width, int height, QWidget *parent)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32)
{
    image_.fill(Qt::black);
    width_ = image_.width();
    height_ = image_.height();
    stride_ = image_.bytesPerLine();
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    outlineTimer_.setSingleShot(true);
    connect(&outlineTimer_, &QTimer::timeout, this, [this] {
        const QRect was = outlined_;
        outlined_ = QRect();
        update(was);
    });
    glyphAscent_ = QFontMetrics(mapGlyphFont()).ascent();
}

void DrawingSurface::fillBox(int x0, int y0, int x1, int y1, QRgb color)
{
    const QRect box = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)))
                          .intersected(image_.rect());
    if (box.isEmpty())
        return;
    fillPixels(image_, box, color);
    changed(box);
}

void DrawingSurface::drawLine(int x0, int y0, int x1, int y1, QRgb color)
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

const QImage &DrawingSurface::glyphMask(QChar glyph)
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

void DrawingSurface::drawGlyph(QChar glyph, int x, int y, QRgb color)
{
    changed(blendGlyph(image_, glyphMask(glyph), x, y, color));
}

void DrawingSurface::drawGlyphCell(QChar glyph, int x, int y, int side, QRgb fore, QRgb back,
                                   std::optional<QRgb> edgeLines)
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

const uchar *DrawingSurface::tilePixels(const TileKey &key)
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

QImage DrawingSurface::makeTile(const TileKey &key)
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

void DrawingSurface::changed(const QRect &rect)
{
    if (batchDepth_ == 0) {
        update(rect);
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

void DrawingSurface::outlineForAMoment(const QRect &rect, int milliseconds)
{
    update(outlined_);
    outlined_ = rect;
    update(outlined_);
    outlineTimer_.start(milliseconds);
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
    if (!outlined_.isNull() && event->rect().intersects(outlined_)) {
        // Two pixels inside the rectangle's edge, in a colour no cell has.
        painter.setPen(QPen(QColor(255, 0, 255), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(outlined_).adjusted(1, 1, -1, -1));
    }
}

void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(mouseButtonCode(event->button()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A display delivers a double-click as press, release, double-click,
    // release: the second press comes only as this event, so it is a press.
    emit MouseDown(mouseButtonCode(event->button()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(mouseButtonCode(event->buttons()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(mouseButtonCode(event->button()), event->position().x(), event->position().y());
}

} // namespace kwe
