#pragma once

#include <QWidget>

namespace kwe {

class Editor;

// The rooms window: browses, moves, resizes and deletes the rooms.
class Form13 : public QWidget
{
    Q_OBJECT
public:
    explicit Form13(Editor &editor);

    // Refreshes the whole window from the workspace.
    void RoomCheck();
    // The rooms tool's press on map cell (x, y).
    void RoomsTool(int x, int y);
    // The double-click on the rooms tool button.
    void Option2_DblClick();

private:
    Editor &editor_;
};

}  // namespace kwe
