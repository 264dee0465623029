#pragma once

#include <array>
#include <optional>

#include <QHash>
#include <QImage>
#include <QTimer>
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

    // Outlines a rectangle on the screen for a moment, drawn over the image
    // without changing it; a new outline replaces the one shown.
    void outlineForAMoment(const QRect &rect, int milliseconds);
    // The rectangle outlined now; a null one when none is.
    QRect outlined() const { return outlined_; }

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
        explicit Batch(DrawingSurface &surface) : surface_(surface)
        {
            // The image is not shared while a batch draws: its pixels stay
            // where they are, so the cell copies need not look them up.
            if (surface_.batchDepth_++ == 0)
                surface_.batchBits_ = surface_.image_.bits();
        }
        ~Batch()
        {
            if (--surface_.batchDepth_ != 0)
                return;
            surface_.batchBits_ = nullptr;
            if (!surface_.batchedBounds_.isNull()) {
                surface_.update(surface_.batchedBounds_);
                surface_.batchedBounds_ = QRect();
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
    // The tile's pixels, rows of key.side pixels one after another, made at
    // the key's first paint.
    const uchar *tilePixels(const TileKey &key);
    QImage makeTile(const TileKey &key);

    // Tiles are only ever added, so their pixels stay where they are.
    QHash<TileKey, QImage> tiles_;
    // The tiles painted last, by a cheap hash of their keys, in front of
    // tiles_: a whole-map repaint looks up a tile for every cell.
    struct RecentTile {
        TileKey key{};
        const uchar *pixels = nullptr;
    };
    std::array<RecentTile, 1024> recentTiles_{};
    int glyphAscent_ = 0;
    int batchDepth_ = 0;
    QRect outlined_;
    QTimer outlineTimer_;
    QRect batchedBounds_;
    uchar *batchBits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    qsizetype stride_ = 0;
};

} // namespace kwe
