#include "platform/drawing_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "platform/controls.h"

namespace kwe {

DrawingSurface::DrawingSurface(int width, int height, QWidget *parent) : QWidget(parent), canvas_(width, height)
{
    start();
}

DrawingSurface::DrawingSurface(DrawingSurface &host, const QRect &area) : QWidget(&host), canvas_(host.canvas_, area)
{
    move(area.topLeft());
    start();
}

void DrawingSurface::start()
{
    canvas_.onChanged([this](const QRect &rect) { update(rect); });
    setFixedSize(canvas_.width(), canvas_.height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    outlineTimer_.setSingleShot(true);
    connect(&outlineTimer_, &QTimer::timeout, this, [this] {
        const QRect was = outlined_;
        outlined_ = QRect();
        update(was);
    });
}

void DrawingSurface::outlineForAMoment(const QRect &rect, int milliseconds)
{
    update(outlined_);
    outlined_ = rect;
    update(outlined_);
    outlineTimer_.start(milliseconds);
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_.image(), event->rect());
    paintOverlays(painter, event->rect());
}

void DrawingSurface::paintOverlays(QPainter &painter, const QRect &exposed)
{
    if (!outlined_.isNull() && exposed.intersects(outlined_)) {
        // Two pixels inside the rectangle's edge, in a colour no cell has.
        painter.setPen(QPen(QColor(255, 0, 255), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(outlined_).adjusted(1, 1, -1, -1));
    }
}

void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(mouseButtonCode(event->button()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A display delivers a double-click as press, release, double-click,
    // release: the second press comes only as this event, so it is a press.
    emit MouseDown(mouseButtonCode(event->button()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(mouseButtonCode(event->buttons()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(mouseButtonCode(event->button()), event->position().x(), event->position().y());
}

} // namespace kwe
