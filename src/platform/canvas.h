#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
    // A canvas whose pixels lie in `area` of `host`'s, for a surface that
    // covers that part of the host's surface on screen, where the host's own
    // pixels are never seen: one image's memory serves both. The pixels stay
    // as long as either image or a copy of it lives.
    Canvas(Canvas &host, const QRect &area);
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

    // What one square of drawCellGrid shows, packed into a word: a glyph (0
    // for none) in `fore` over `back`. The image has no alpha: both colours
    // are taken as opaque.
    static constexpr uint64_t cellLook(char16_t glyph, QRgb fore, QRgb back)
    {
        return uint64_t{glyph} << 48 | uint64_t{fore & 0xFFFFFFu} << 24 | (back & 0xFFFFFFu);
    }
    // A square that drawCellGrid leaves as it is, apart from its edge lines.
    // (No look packs to it: U+FFFF is no character.)
    static constexpr uint64_t kCellLeftAlone = ~uint64_t{0};

    // A grid of `columns` x `rows` squares of `side` pixels from the image's
    // top-left corner, `looks` row by row, each square as drawGlyphCell draws
    // its look; with `edgeLines` also every square left alone gets its right
    // column and bottom row in that colour. The change is told as one
    // rectangle.
    void drawCellGrid(const uint64_t *looks, int columns, int rows, int side, std::optional<QRgb> edgeLines);

    // The lines of a grid of squares of `side` pixels from the top-left
    // corner: a column at the right edge of each of `columns` squares, as
    // tall as `rows` squares, and a row at the bottom edge of each of `rows`
    // squares, as wide as `columns`. The change is told as one rectangle.
    void drawGridLines(int columns, int rows, int side, QRgb color);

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
                canvas_.batchBits_ = canvas_.bitsToDraw();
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
    // The parts of construction both constructors share, once image_ is set.
    void start();
    // The pixels to draw into, the image's own once no copy shares them;
    // stride_ is their rows' distance.
    uchar *bitsToDraw();
    const QImage &glyphMask(QChar glyph);
    // Tells of a changed rectangle, or adds it to the batch's bounds.
    void changed(const QRect &rect);
    void tell(const QRect &rect)
    {
        if (changed_)
            changed_(rect);
    }

    // The pixels the image lies in; shared with a canvas inside this one.
    std::shared_ptr<uchar[]> pixels_;
    QImage image_;
    std::function<void(const QRect &)> changed_;
    QHash<char16_t, QImage> glyphs_;

    // What a tile is drawn with apart from its look: its side and its edge
    // lines. A canvas meets one or two of them, each numbered once.
    struct TileShape {
        int side;
        QRgb lines;
        bool hasLines;
        bool operator==(const TileShape &) const = default;
    };
    uint32_t shapeNumber(int side, std::optional<QRgb> edgeLines);
    struct TileKey {
        uint64_t look;
        uint32_t shape;
        bool operator==(const TileKey &) const = default;
        friend size_t qHash(const TileKey &k, size_t seed = 0) { return qHashMulti(seed, k.look, k.shape); }
    };
    // The tiles painted last of each shape, by a hash of their looks, in
    // front of tiles_: a whole-map repaint looks up a tile for every cell.
    // Each look has two places, so that two looks of one map that meet at
    // one place do not keep pushing each other out.
    static constexpr int kRecentTileBits = 11;
    struct RecentTile {
        uint64_t look = 0;
        const uchar *pixels = nullptr;
    };
    using RecentTiles = std::array<RecentTile, size_t{1} << kRecentTileBits>;
    // The tile's pixels, rows of the shape's side one after another, made at
    // the key's first paint; nullptr when its image could not be made.
    static const uchar *recentTile(const RecentTiles &recent, uint64_t look, size_t place)
    {
        if (recent[place].look == look && recent[place].pixels)
            return recent[place].pixels;
        if (recent[place ^ 1].look == look && recent[place ^ 1].pixels)
            return recent[place ^ 1].pixels;
        return nullptr;
    }
    static size_t placeOf(uint64_t look) { return (look * 0x9E3779B97F4A7C15u) >> (64 - kRecentTileBits); }
    const uchar *tilePixels(TileKey key)
    {
        RecentTiles &recent = *recentTiles_[key.shape];
        const size_t place = placeOf(key.look);
        if (const uchar *pixels = recentTile(recent, key.look, place))
            return pixels;
        return findTile(recent, place, key);
    }
    const uchar *findTile(RecentTiles &recent, size_t place, TileKey key);
    QImage makeTile(TileKey key);
    void fillEdgeLines(uchar *bits, int x, int y, int side, QRgb color) const;

    std::vector<TileShape> shapes_;
    // Tiles are only ever added, so their pixels stay where they are.
    QHash<TileKey, QImage> tiles_;
    std::vector<std::unique_ptr<RecentTiles>> recentTiles_; // by shape
    // The tile of each square of the grid drawCellGrid draws, kept for its
    // memory.
    std::vector<const uchar *> gridTiles_;
    int glyphAscent_ = -1; // until the first glyph
    int batchDepth_ = 0;
    QRect batchedBounds_;
    uchar *batchBits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    qsizetype stride_ = 0;
};

} // namespace kwe
