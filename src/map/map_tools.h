#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "document/document.h"
#include "editing/editor_state.h"
#include "map/area_tools.h"
#include "model/cell.h"

namespace kwe {

// The map's pointer events and the tools that change the map directly: the
// map-parts (terrain) tool, the stairs and the player. Every event reads the
// chosen tool and terrain from the editor's state. Presses of the other
// tools are handed on with the pressed cell. The shapes beyond the pencil,
// the selection tool and a floating region take the events first
// (AreaTools).
class MapTools : public QObject
{
    Q_OBJECT
public:
    MapTools(Document &document, EditorState &state, int cellPixels, QObject *parent = nullptr);

    AreaTools &areaTools() { return area_; }

    // The status label's text for a cell: "( 5, 12)".
    static QString cellCaption(int x, int y);

    // Positions in pixels of the map surface; buttons 1 left, 2 right, 4 middle.
    // A move of a drag with the map-parts tool paints every cell on the
    // line from the drag's last position.
    void Picture1_MouseDown(int button, double x, double y);
    void Picture1_MouseMove(int buttons, double x, double y);
    // Ends the drag of the map-parts tool: what it painted is one step.
    void Picture1_MouseUp(int button, double x, double y);
    void Option6_DblClick();

signals:
    // A press of the rooms, monster, item or trap tool on map cell (x, y).
    void otherToolPressed(kwe::MapTool tool, int x, int y);
    // The pointer moved over map cell (x, y), clamped to the map.
    void pointerOverCell(int x, int y);

private:
    // The cell column or row of a pointer coordinate, before any clamping.
    int cellOf(double pixels) const;
    // Paints the chosen terrain on a map cell.
    void paintTerrain(int x, int y);

    Document &document_;
    const EditorState &state_;
    const int cellPixels_;
    AreaTools area_;
    // A press of the map-parts tool and its drag up to the release: what it
    // paints is one step.
    std::optional<Document::Edit> stroke_;
    // The cell the stroke painted last, while a drag of the map-parts tool
    // paints; the next move paints the line from there.
    std::optional<Cell> strokeCell_;
};

} // namespace kwe
