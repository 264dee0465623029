#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QColor>
#include <QString>

namespace kwe {

class DrawingSurface;
struct Catalogues;
struct Question;

// Paints a question's map on a surface, cell by cell. Nothing is cached
// between paints: every call reads the question afresh.
class MapPainter
{
public:
    static constexpr QRgb kWhite = 0xFFFFFFFF;
    static constexpr QRgb kBlack = 0xFF000000;
    static constexpr QRgb kGridColor = 0xFF404040;

    // gridOn reads the Grid command's check mark, each time a cell is painted.
    MapPainter(const Catalogues &catalogues, const Question &question, DrawingSurface &surface,
               std::function<bool()> gridOn, int cellPixels);

    void setCellPixels(int cellPixels) { cellPixels_ = cellPixels; }

    // Decides what the cell shows and paints it. Positions outside the map
    // (a file may put the player or the stairs there) are never painted.
    void PutCell(int x, int y);
    void PaintTerrainCell(const QString &glyph, int x, int y, QRgb foreColor = kWhite);
    void PaintCell(const QString &glyph, int x, int y, QRgb foreColor = kWhite, QRgb backColor = kBlack);
    void RedrawMap();
    void DrawGrid();

    // The foreground colour of a monster's letter by its level.
    static QRgb levelColor(int level);
    // The background colour of a terrain code, or nothing for negative remainders.
    static std::optional<QRgb> terrainColor(int terrain);

private:
    struct CellLook {
        char16_t glyph;
        QRgb fore;
    };
    CellLook lookOf(int x, int y, int shown) const;
    void paintTerrainCell(CellLook look, int x, int y, bool grid);
    void paintCell(char16_t glyph, int x, int y, QRgb foreColor, QRgb backColor, bool grid);
    static char16_t glyphOf(const QString &glyph);
    static char16_t glyphChar(const std::u16string &glyphs, int position);

    const Catalogues &catalogues_;
    const Question &question_;
    DrawingSurface &surface_;
    std::function<bool()> gridOn_;
    int cellPixels_;
};

} // namespace kwe
