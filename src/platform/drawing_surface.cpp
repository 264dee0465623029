#include "platform/drawing_surface.h"

#include <algorithm>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QToolTip>

#include "platform/controls.h"

namespace kwe {

namespace {

// The application's style with another wait before a tooltip: Qt asks the
// style of the widget under the pointer how long to wait.
class ToolTipDelayStyle : public QProxyStyle
{
public:
    explicit ToolTipDelayStyle(int milliseconds) : milliseconds_(milliseconds) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return milliseconds_;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int milliseconds_;
};

} // namespace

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

void DrawingSurface::setToolTipDelay(int milliseconds)
{
    // The surface paints itself and has no child widgets: the style serves
    // only its tooltips. A widget does not own its style.
    auto *style = new ToolTipDelayStyle(milliseconds);
    style->setParent(this);
    setStyle(style);
}

bool DrawingSurface::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !toolTipAt_)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const ToolTip tip = toolTipAt_(help->pos());
    if (tip.text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip.text, this, tip.area);
    }
    return true;
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Copied a rectangle at a time: under a clip of another shape (a surface
    // with controls over it) Qt blends the image span by span on a pool of
    // threads instead of copying it.
    for (const QRect &part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(part, canvas_.image(), part);
    }
    painter.setClipping(false);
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
    for (SurfaceOverlay *overlay : overlays_)
        overlay->paintOver(painter, exposed);
}

void DrawingSurface::addOverlay(SurfaceOverlay *overlay)
{
    overlays_.push_back(overlay);
    update();
}

void DrawingSurface::removeOverlay(SurfaceOverlay *overlay)
{
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
    update();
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

void DrawingSurface::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
                      (modifiers & Qt::AltModifier ? 4 : 0);
    emit KeyDown(event->key(), shift);
    QWidget::keyPressEvent(event);
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(mouseButtonCode(event->button()), event->position().x(), event->position().y());
}

} // namespace kwe
