#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

#include "document/document.h"
#include "model/cell.h"

namespace kwe {

class Form12;
class Label;

// The tools the main window's option buttons choose, in the order a press
// tests them.
enum class MapTool { MapParts, Rooms, Monsters, Items, Traps, Stairs, Player };

// The map's pointer events and the tools that change the map directly: the
// map-parts (terrain) tool, the stairs and the player. Presses of the other
// tools are handed on with the pressed cell.
class MapTools
{
public:
    // chosenTool reads the option buttons at each event, nothing when none is
    // chosen; otherToolPress takes a press of the rooms, monster, item or
    // trap tool; statusLabel shows the cell under the pointer.
    MapTools(Document &document, Form12 &palette, Label &statusLabel,
             std::function<std::optional<MapTool>()> chosenTool, std::function<void(MapTool, int, int)> otherToolPress);

    void setCellPixels(int cellPixels) { cellPixels_ = cellPixels; }

    // The status label's text for a cell: "( 5, 12)".
    static QString cellCaption(int x, int y);

    // Positions in pixels of the map surface; buttons 1 left, 2 right, 4 middle.
    // A move of a drag with the map-parts tool paints every cell on the
    // line from the drag's last position.
    void Picture1_MouseDown(int button, double x, double y);
    void Picture1_MouseMove(int buttons, double x, double y);
    // Ends the drag of the map-parts tool: what it painted is one step.
    void Picture1_MouseUp(int button, double x, double y);
    void Option1_DblClick();
    void Option6_DblClick();

private:
    // The cell column or row of a pointer coordinate, before any clamping.
    int cellOf(double pixels) const;
    // Paints the palette's terrain on a map cell.
    void paintTerrain(int x, int y);

    Document &document_;
    Form12 &palette_;
    Label &statusLabel_;
    std::function<std::optional<MapTool>()> chosenTool_;
    std::function<void(MapTool, int, int)> otherToolPress_;
    int cellPixels_ = 16;
    // A press of the map-parts tool and its drag up to the release: what it
    // paints is one step.
    std::optional<Document::Edit> stroke_;
    // The cell the stroke painted last, while a drag of the map-parts tool
    // paints; the next move paints the line from there.
    std::optional<Cell> strokeCell_;
};

} // namespace kwe
