#pragma once

#include <cstdint>

namespace kwe {

class Editor;

// The map's pointer events and the tools that change the map directly: the
// map-parts (terrain) tool, the stairs and the player.
class MapTools
{
public:
    explicit MapTools(Editor &editor) : editor_(editor) {}

    // Positions in pixels of the map surface; buttons 1 left, 2 right, 4 middle.
    void Picture1_MouseDown(int button, double x, double y);
    void Picture1_MouseMove(int buttons, double x, double y);
    void Option1_DblClick();
    void Option6_DblClick();

private:
    // The cell column or row of a pointer coordinate, before any clamping.
    int cellOf(double pixels) const;
    // Paints the palette's terrain on a map cell.
    void paintTerrain(int x, int y);
    void placeStairs(int x, int y);
    void placePlayer(int x, int y);

    Editor &editor_;
};

} // namespace kwe
