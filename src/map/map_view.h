#pragma once

#include <QObject>

namespace kwe {

class Document;
class MapPainter;

// Keeps the map surface in step with the document: changed cells are
// repainted, a changed question is redrawn, and a pending room corner is
// marked yellow.
class MapView : public QObject
{
    Q_OBJECT
public:
    MapView(Document &document, MapPainter &painter, QObject *parent = nullptr);
};

} // namespace kwe
