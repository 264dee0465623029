#pragma once

namespace kwe {

class Editor;

// Moves the whole question in the workspace by one cell.
class MapShift
{
public:
    explicit MapShift(Editor &editor) : editor_(editor) {}

    void ShiftMap(int dx, int dy);

private:
    [[maybe_unused]] Editor &editor_;
};

}  // namespace kwe
