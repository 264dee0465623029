#pragma once

namespace kwe {

class Editor;

// The map's pointer events and the tools that change the map directly.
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
    [[maybe_unused]] Editor &editor_;
};

}  // namespace kwe
