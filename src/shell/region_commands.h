#pragma once

#include <QObject>

#include "map/region_picture.h"
#include "model/region_edits.h"

class QWidget;

namespace kwe {

class AreaTools;
class Dialogs;
class Document;
class EditorState;

// The selection's commands: copy, cut, paste, delete, select all and
// Escape. Copy and cut put the selection's contents on the system clipboard;
// paste floats what the clipboard holds over the map, with the selection
// tool, until a press places it. A refused paste or move is told in a
// message naming the limit.
class RegionCommands : public QObject
{
    Q_OBJECT
public:
    // `map` is the map surface, whose pointer a paste starts at.
    RegionCommands(Document &document, EditorState &state, AreaTools &areaTools, Dialogs &dialogs, QWidget &mainWindow,
                   QWidget &map, int cellPixels, QObject *parent = nullptr);

    void copy();
    void cut();
    void paste();
    void deleteSelection();
    void selectAll();
    void escape();

    // The message of a refused paste or move.
    void showRefusal(PlaceCheck check, bool moving);
    static QString refusalText(PlaceCheck check, bool moving);

private:
    // The selection's contents on the clipboard; whether they were put there.
    bool copySelection();
    // The map cell under the pointer, or the map's top-left cell when the
    // pointer is elsewhere.
    Cell pointerCell() const;

    Document &document_;
    EditorState &state_;
    AreaTools &areaTools_;
    Dialogs &dialogs_;
    QWidget &mainWindow_;
    QWidget &map_;
    const int cellPixels_;
    RegionPicture picture_;
};

} // namespace kwe
