#pragma once

#include <QObject>
#include <QRect>

#include "map/region_picture.h"
#include "platform/drawing_surface.h"

namespace kwe {

class EditorState;
struct Catalogues;
struct CellRect;

// What the editor's state has on its way onto the map, drawn over the map
// surface and never into its canvas: the selection's outline, the line or
// rectangle being dragged in its terrain's colour, and a floating region (a
// paste, or the contents a drag moves, with the wall they leave behind) as
// the map would show it. Each change updates only the part of the surface
// that the layer covered and covers.
class RegionOverlay : public QObject, public SurfaceOverlay
{
    Q_OBJECT
public:
    RegionOverlay(const EditorState &state, const Catalogues &catalogues, DrawingSurface &surface, int cellPixels,
                  QObject *parent = nullptr);
    ~RegionOverlay() override;
    RegionOverlay(const RegionOverlay &) = delete;
    RegionOverlay &operator=(const RegionOverlay &) = delete;

    void paintOver(QPainter &painter, const QRect &exposed) override;

private:
    // The pixels of a rectangle of cells on the surface.
    QRect pixelsOf(const CellRect &rect) const;
    QRect selectionNow() const;
    QRect previewNow() const;
    QRect floatingNow() const;
    QRect vacatedNow() const;
    // Updates what a layer covered and what it covers now.
    void follow(QRect &shown, const QRect &now);
    void followAll();
    // A new floating region, or the grid changed under one.
    void paintFloatingPicture();

    void paintOutline(QPainter &painter, const QRect &pixels) const;
    void paintPreview(QPainter &painter) const;
    void paintVacated(QPainter &painter, const QRect &pixels) const;

    const EditorState &state_;
    DrawingSurface &surface_;
    const int cellPixels_;
    RegionPicture picture_;
    // The part of the picture that the floating region covers.
    QRect pictureRect_;
    QRect shownSelection_, shownPreview_, shownFloating_, shownVacated_;
};

} // namespace kwe
