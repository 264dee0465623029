#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QHash>
#include <QImage>

namespace kwe {

// A persistent image to draw into: what is drawn stays until drawn over. It
// needs no widget, only a GUI application for its glyphs' font; a
// DrawingSurface shows one on screen, and pictures are painted into one of
// their own. Glyph cells are blitted from tiles made once per glyph and
// colours.
class Canvas
{
public:
    Canvas(int width, int height);
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    const QImage &image() const { return image_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Told of every rectangle that drawing changed, or of a batch's bounds
    // once the batch ends: the widget that shows the canvas updates it.
    void onChanged(std::function<void(const QRect &)> changed) { changed_ = std::move(changed); }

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

    // Gathers the changes of many drawing calls into one rectangle, for
    // repaints that change the whole map anyway.
    class Batch
    {
    public:
        explicit Batch(Canvas &canvas) : canvas_(canvas)
        {
            // The image is not shared while a batch draws: its pixels stay
            // where they are, so the cell copies need not look them up.
            if (canvas_.batchDepth_++ == 0)
                canvas_.batchBits_ = canvas_.image_.bits();
        }
        ~Batch()
        {
            if (--canvas_.batchDepth_ != 0)
                return;
            canvas_.batchBits_ = nullptr;
            if (!canvas_.batchedBounds_.isNull()) {
                const QRect bounds = canvas_.batchedBounds_;
                canvas_.batchedBounds_ = QRect();
                canvas_.tell(bounds);
            }
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Canvas &canvas_;
    };

private:
    const QImage &glyphMask(QChar glyph);
    // Tells of a changed rectangle, or adds it to the batch's bounds.
    void changed(const QRect &rect);
    void tell(const QRect &rect)
    {
        if (changed_)
            changed_(rect);
    }

    QImage image_;
    std::function<void(const QRect &)> changed_;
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
    QRect batchedBounds_;
    uchar *batchBits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    qsizetype stride_ = 0;
};

} // namespace kwe
