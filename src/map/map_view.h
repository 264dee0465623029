#pragma once

#include <QObject>

namespace kwe {

class Document;
class EditorState;
class MapPainter;

// Keeps the map surface in step with the document and the grid's state:
// changed cells are repainted, a changed question is redrawn, a pending room
// corner is marked yellow, and the grid is drawn over the map or painted
// away.
class MapView : public QObject
{
    Q_OBJECT
public:
    MapView(Document &document, const EditorState &state, MapPainter &painter, QObject *parent = nullptr);
};

} // namespace kwe
