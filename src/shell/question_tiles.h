#pragma once

#include <vector>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "model/question.h"

namespace kwe {

class MapRenderer;
struct Catalogues;

// What a question's tile says beside its picture, from the question as a
// file of the set holds it: its number 1..10, its title, its difficulty, its
// turn limit and the set checker's counts.
struct TileFacts {
    int number = 0;
    QString title;
    int difficulty = 0;
    int turnLimit = 0;
    int errors = 0;
    int cautions = 0;
    // Nothing but what a reset leaves: the tile says "空" instead of counts.
    bool empty = false;
    bool operator==(const TileFacts &) const = default;
};

TileFacts tileFacts(int number, const Question &stored, const Catalogues &catalogues);

// A badge under the picture: the count of errors in red, of cautions in
// yellow, and "空" in grey for an empty question; none for a clean one.
struct TileBadge {
    QString text;
    QRgb color;
    bool operator==(const TileBadge &) const = default;
};
inline constexpr QRgb kErrorBadgeColor = 0xFFD00000;
inline constexpr QRgb kCautionBadgeColor = 0xFFF0C000;
inline constexpr QRgb kEmptyBadgeColor = 0xFFA0A0A0;
std::vector<TileBadge> tileBadges(const TileFacts &facts);

// The line under the picture besides the badges: the difficulty as stars and
// the turn limit, "★★★　制限 30" ("制限 無限" for none).
QString tileStatusLine(const TileFacts &facts);

// A tile: "Ｑn" and the title (cut with an ellipsis where it is too long)
// above the picture of the map at half size, and the stars, the turn limit
// and the badges under it. Tiles stand in a grid of cells with a margin
// around each, where the overview draws its frames.
inline constexpr QSize kTileSize{288, 228};
inline constexpr int kTileMargin = 6;
inline constexpr QSize kTileCell{kTileSize.width() + 2 * kTileMargin, kTileSize.height() + 2 * kTileMargin};
inline constexpr QRgb kTileBackground = 0xFFF0F0F0;
// Where the picture of the map stands on its tile.
inline constexpr QRect kTilePicture{0, 18, 288, 192};

// The picture of a question's map on its tile: the map as render paints it,
// at half size.
QImage tilePicture(const Question &shown, const Catalogues &catalogues, MapRenderer &renderer);
QImage questionTile(const QImage &picture, const TileFacts &facts);

// Where the tile of question index 0..9 stands in a grid of `columns`, and
// the size of the grid of ten.
QRect tilePlace(int index, int columns);
QSize tileGridSize(int columns);

// The ten tiles of a set as one picture, five to a row, as the overview shows
// them: what a file of the set holds, question 1 first.
inline constexpr int kContactSheetColumns = 5;
QImage contactSheet(const QuestionBank &stored, const Catalogues &catalogues);

} // namespace kwe
