#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

namespace kwe {

// A drawing surface (the map, the main window's client area) that owns a persistent image: what is drawn stays until
// drawn over. Drawing goes into the image and repaints only the changed
// rectangle on screen. Tests read the image's pixels.
class DrawingSurface : public QWidget
{
    Q_OBJECT
public:
    DrawingSurface(int width, int height, QWidget *parent = nullptr);

    const QImage &image() const { return image_; }

    // A filled box with both corners included.
    void fillBox(int x0, int y0, int x1, int y1, QRgb color);
    // A horizontal or vertical line with both end points included.
    void drawLine(int x0, int y0, int x1, int y1, QRgb color);
    // One full-width character with its character cell's top-left corner at
    // (x, y), only its strokes drawn (transparent background).
    void drawGlyph(QChar glyph, int x, int y, QRgb color);

signals:
    // Positions in pixels of the surface; buttons as 1 left, 2 right, 4 middle.
    void MouseDown(int button, double x, double y);
    void MouseMove(int buttons, double x, double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    const QImage &glyphMask(QChar glyph);

    QImage image_;
    QHash<char16_t, QImage> glyphs_;
    int glyphAscent_ = 0;
};

} // namespace kwe
