#pragma once

#include <functional>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "platform/canvas.h"

class QPainter;

namespace kwe {

// Something drawn over a surface's canvas on screen, never into it: it paints
// itself within the exposed rectangle at every paint of the surface, and asks
// the surface to update the rectangles it changes.
class SurfaceOverlay
{
public:
    virtual ~SurfaceOverlay() = default;
    virtual void paintOver(QPainter &painter, const QRect &exposed) = 0;
};

// A drawing surface on screen (the map, the main window's client area): a
// widget that shows its canvas and repaints only the rectangles drawing
// changed. What is shown over the canvas, such as an outline, is painted
// over it on screen and never changes the canvas. Tests read the canvas's
// pixels.
class DrawingSurface : public QWidget
{
    Q_OBJECT
public:
    DrawingSurface(int width, int height, QWidget *parent = nullptr);
    // A surface over `area` of `host`'s canvas, placed there on `host`, a
    // surface it covers: its canvas lies in the host's pixels (see Canvas).
    DrawingSurface(DrawingSurface &host, const QRect &area);

    Canvas &canvas() { return canvas_; }
    const Canvas &canvas() const { return canvas_; }
    const QImage &image() const { return canvas_.image(); }

    // Outlines a rectangle on the screen for a moment, drawn over the image
    // without changing it; a new outline replaces the one shown.
    void outlineForAMoment(const QRect &rect, int milliseconds);
    // The rectangle outlined now; a null one when none is.
    QRect outlined() const { return outlined_; }

    // Overlays are painted in the order they were added, after the canvas
    // and the outline. The surface does not own them.
    void addOverlay(SurfaceOverlay *overlay);
    void removeOverlay(SurfaceOverlay *overlay);

    // The tooltip for a position: its text, empty for none, and the
    // rectangle it stays for while the pointer is in it.
    struct ToolTip {
        QString text;
        QRect area;
    };
    void setToolTips(std::function<ToolTip(QPoint)> toolTipAt) { toolTipAt_ = std::move(toolTipAt); }
    // How long the pointer rests before a tooltip shows.
    void setToolTipDelay(int milliseconds);

signals:
    // Positions in pixels of the surface; buttons as 1 left, 2 right, 4 middle.
    void MouseDown(int button, double x, double y);
    void MouseMove(int buttons, double x, double y);
    void MouseUp(int button, double x, double y);
    // A key pressed while the surface has the focus: Qt's key code and the
    // shift state (1 Shift, 2 Ctrl, 4 Alt, summed).
    void KeyDown(int keyCode, int shift);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // What both constructors do once the canvas is made.
    void start();
    // What lies over the canvas on screen within `exposed`.
    void paintOverlays(QPainter &painter, const QRect &exposed);

    Canvas canvas_;
    QRect outlined_;
    QTimer outlineTimer_;
    std::vector<SurfaceOverlay *> overlays_;
    std::function<ToolTip(QPoint)> toolTipAt_;
};

} // namespace kwe
