#pragma once

#include <optional>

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
    // A square of `side` pixels at (x, y) in `back` with the glyph drawn over
    // it in `fore`, and optionally a line along its right and bottom edges:
    // the same pixels as fillBox, drawGlyph and drawLine, blitted from a tile
    // made once per glyph and colours.
    void drawGlyphCell(QChar glyph, int x, int y, int side, QRgb fore, QRgb back,
                       std::optional<QRgb> edgeLines = std::nullopt);

    // Gathers the screen updates of many drawing calls into one rectangle,
    // for repaints that change the whole map anyway.
    class Batch
    {
    public:
        explicit Batch(DrawingSurface &surface) : surface_(surface) { ++surface_.batchDepth_; }
        ~Batch()
        {
            if (--surface_.batchDepth_ == 0 && !surface_.batched_.isEmpty()) {
                surface_.update(surface_.batched_);
                surface_.batched_ = QRect();
            }
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        DrawingSurface &surface_;
    };

signals:
    // Positions in pixels of the surface; buttons as 1 left, 2 right, 4 middle.
    void MouseDown(int button, double x, double y);
    void MouseMove(int buttons, double x, double y);
    void MouseUp(int button, double x, double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const QImage &glyphMask(QChar glyph);
    // Schedules the screen update of a changed rectangle.
    void changed(const QRect &rect);

    QImage image_;
    QHash<char16_t, QImage> glyphs_;
    struct TileKey {
        char16_t glyph;
        int side;
        QRgb fore, back, lines;
        bool hasLines;
        bool operator==(const TileKey &) const = default;
        friend size_t qHash(const TileKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.glyph, k.side, k.fore, k.back, k.lines, k.hasLines);
        }
    };
    QHash<TileKey, QImage> tiles_;
    int glyphAscent_ = 0;
    int batchDepth_ = 0;
    QRect batched_;
};

} // namespace kwe
