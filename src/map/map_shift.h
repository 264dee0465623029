#pragma once

class QWidget;

namespace kwe {

class Dialogs;
class Document;
class DrawingSurface;

// The Shift submenu's command: moves the whole question by one cell, or
// shows why it cannot.
class MapShift
{
public:
    MapShift(Document &document, Dialogs &dialogs, QWidget &mainWindow, DrawingSurface &map)
        : document_(document), dialogs_(dialogs), mainWindow_(mainWindow), map_(map)
    {
    }

    void ShiftMap(int dx, int dy);

private:
    Document &document_;
    Dialogs &dialogs_;
    QWidget &mainWindow_;
    DrawingSurface &map_;
};

} // namespace kwe
