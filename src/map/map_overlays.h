#pragma once

#include <QObject>
#include <QRegion>
#include <QString>

#include "model/way_to_stairs.h"
#include "platform/drawing_surface.h"

class QPainter;

namespace kwe {

class Document;
class EditorState;

// What the map surface shows over its cells and never paints into them: the
// monsters' details and the way to the stairs when the editor's state asks
// for them, and a tooltip naming what a cell holds when the pointer rests on
// it. With both overlays off, the surface shows its canvas alone.
class MapOverlays : public QObject, public SurfaceOverlay
{
    Q_OBJECT
public:
    // How long the pointer rests on a cell before its tooltip shows.
    static constexpr int kToolTipMilliseconds = 500;

    MapOverlays(const Document &document, const EditorState &state, DrawingSurface &surface, int cellPixels,
                QObject *parent = nullptr);
    ~MapOverlays() override;
    MapOverlays(const MapOverlays &) = delete;
    MapOverlays &operator=(const MapOverlays &) = delete;

    void paintOver(QPainter &painter, const QRect &exposed) override;

    // The way drawn while the way is on; it follows every change of the
    // question on view.
    const WayToStairs &way() const { return way_; }

private:
    // Finds the way again and has the surface repaint where it was and
    // where it is now; nothing while the way is off.
    void followWay();

    const Document &document_;
    const EditorState &state_;
    DrawingSurface &surface_;
    const int cellPixels_;
    WayToStairs way_;
    // Where the way was drawn, dots and caption, and the caption.
    QRegion wayArea_;
    QString caption_;
};

} // namespace kwe
