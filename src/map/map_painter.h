#pragma once

#include <optional>
#include <string>

#include <QColor>
#include <QString>

#include "model/cell.h"

namespace kwe {

class Canvas;
class EditorState;
struct Catalogues;
struct Question;

// Paints a question's map into a canvas, cell by cell. Nothing is cached
// between paints: every call reads the question afresh, and the grid's state
// once per call.
class MapPainter
{
public:
    static constexpr QRgb kWhite = 0xFFFFFFFF;
    static constexpr QRgb kBlack = 0xFF000000;
    static constexpr QRgb kGridColor = 0xFF404040;

    // The grid lines are drawn while `state` holds the grid on.
    MapPainter(const Catalogues &catalogues, const Question &question, Canvas &canvas, const EditorState &state,
               int cellPixels);

    // Decides what the cell shows and paints it. Positions outside the map
    // (a file may put the player or the stairs there) are never painted.
    void PutCell(int x, int y);
    // PutCell for each of the cells.
    void PutCells(const CellList &cells);
    void PaintCell(const QString &glyph, int x, int y, QRgb foreColor = kWhite, QRgb backColor = kBlack);
    void RedrawMap();
    void DrawGrid();

    // The foreground colour of a monster's letter by its level.
    static QRgb levelColor(int level);
    // The background colour of a terrain code, or nothing for negative remainders.
    static std::optional<QRgb> terrainColor(int terrain);

private:
    // A terrain code's background, or kNoBackground for negative remainders.
    static constexpr QRgb kNoBackground = 0;
    static QRgb terrainBackground(int terrain);

    struct CellLook {
        char16_t glyph;
        QRgb fore;
    };
    // Inlined into the whole-map repaint, which looks at every cell.
    [[gnu::always_inline]] inline CellLook lookOf(int x, int y, int shown) const;
    void putCell(int x, int y, bool grid);
    void paintTerrainCell(CellLook look, int x, int y, bool grid);
    void paintCell(char16_t glyph, int x, int y, QRgb foreColor, QRgb backColor, bool grid);
    static char16_t glyphOf(const QString &glyph);
    static char16_t glyphChar(const std::u16string &glyphs, int position);

    const Catalogues &catalogues_;
    const Question &question_;
    Canvas &canvas_;
    const EditorState &state_;
    const int cellPixels_;
};

} // namespace kwe
