#pragma once

class QWidget;

namespace kwe {

class Dialogs;
class Document;

// The Shift submenu's command: moves the whole question by one cell, or
// shows why it cannot; `map` is the map surface, repainted at once.
class MapShift
{
public:
    MapShift(Document &document, Dialogs &dialogs, QWidget &mainWindow, QWidget &map)
        : document_(document), dialogs_(dialogs), mainWindow_(mainWindow), map_(map)
    {
    }

    void ShiftMap(int dx, int dy);

private:
    Document &document_;
    Dialogs &dialogs_;
    QWidget &mainWindow_;
    QWidget &map_;
};

} // namespace kwe
