#include "platform/drawing_surface.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "platform/controls.h"
#include "platform/fonts.h"

namespace kwe {

namespace {

constexpr int kGlyphCell = 16;

} // namespace

DrawingSurface::DrawingSurface(int width, int height, QWidget *parent)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32)
{
    image_.fill(Qt::black);
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    glyphAscent_ = QFontMetrics(mapGlyphFont()).ascent();
}

void DrawingSurface::fillBox(int x0, int y0, int x1, int y1, QRgb color)
{
    const QRect box = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)))
                          .intersected(image_.rect());
    if (box.isEmpty())
        return;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image_.scanLine(y));
        std::fill(line + box.left(), line + box.right() + 1, color);
    }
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
    const QImage &mask = glyphMask(glyph);
    const QRect target = QRect(x, y, mask.width(), mask.height()).intersected(image_.rect());
    const int fr = qRed(color), fg = qGreen(color), fb = qBlue(color);
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        const uchar *alpha = mask.constScanLine(ty - y);
        auto *line = reinterpret_cast<QRgb *>(image_.scanLine(ty));
        for (int tx = target.left(); tx <= target.right(); ++tx) {
            const int a = alpha[tx - x];
            if (a == 0)
                continue;
            const QRgb back = line[tx];
            const auto blend = [a](int f, int b) { return (f * a + b * (255 - a) + 127) / 255; };
            line[tx] = qRgb(blend(fr, qRed(back)), blend(fg, qGreen(back)), blend(fb, qBlue(back)));
        }
    }
    changed(target);
}

void DrawingSurface::drawGlyphCell(QChar glyph, int x, int y, int side, QRgb fore, QRgb back,
                                   std::optional<QRgb> edgeLines)
{
    TileKey key{glyph.unicode(), side, fore, back, edgeLines.value_or(0), edgeLines.has_value()};
    auto it = tiles_.find(key);
    if (it == tiles_.end()) {
        // Paint the tile with this surface's own routines, so it holds exactly
        // the pixels a fill and a glyph would leave.
        const QImage saved = image_.copy(0, 0, side, side);
        fillBox(0, 0, side - 1, side - 1, back);
        drawGlyph(glyph, 0, 0, fore);
        if (edgeLines) {
            drawLine(side - 1, 0, side - 1, side - 1, *edgeLines);
            drawLine(0, side - 1, side - 1, side - 1, *edgeLines);
        }
        it = tiles_.insert(key, image_.copy(0, 0, side, side));
        QPainter restore(&image_);
        restore.setCompositionMode(QPainter::CompositionMode_Source);
        restore.drawImage(0, 0, saved);
    }
    const QRect target = QRect(x, y, side, side).intersected(image_.rect());
    if (target.isEmpty())
        return;
    const QImage &tile = *it;
    const size_t bytes = static_cast<size_t>(target.width()) * sizeof(QRgb);
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        const auto *from = reinterpret_cast<const QRgb *>(tile.constScanLine(ty - y)) + (target.left() - x);
        std::memcpy(reinterpret_cast<QRgb *>(image_.scanLine(ty)) + target.left(), from, bytes);
    }
    changed(target);
}

void DrawingSurface::changed(const QRect &rect)
{
    if (batchDepth_ > 0)
        batched_ |= rect;
    else
        update(rect);
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(mouseButtonCode(event->button()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second click of a double-click has already come as a press of its
    // own; passing this on as another press would apply a tool twice.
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
