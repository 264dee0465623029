/*
 * Wraps the application's style in a proxy that hands out the two toolbar extension icons without
 * making them. Such an icon holds an engine that remembers which pixmap was asked for, from which
 * style and in which layout direction. The first time the engine is painted, measured or checked
 * for being null, its icon() asks the base style for the real icon and keeps it. Other standard
 * icons are passed to the base style at once.
 */
#include "platform/editor_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace kwe {

namespace {

// A standard icon of a style, asked for only when it is first drawn or
// measured; until then it costs nothing.
class StandardIconWhenDrawn : public QIconEngine
{
public:
    StandardIconWhenDrawn(QStyle *style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : style_(style), which_(which), direction_(direction)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    // A copy made after the icon exists shares it; one made earlier asks the style for itself.
    QIconEngine *clone() const override { return new StandardIconWhenDrawn(*this); }

private:
    const QIcon &icon()
    {
        if (!made_) {
            // Set before asking, so that a style that answers with a null icon is not asked again
            // at each paint.
            made_ = true;
            QStyleOption option;
            // The direction is all that was kept of the request: its option and widget may be gone
            // by the time of drawing.
            option.direction = direction_;
            // The pointer turns null when the style is destroyed; the application's current style
            // then answers.
            QStyle *style = style_ ? style_.data() : QApplication::style();
            icon_ = style->standardIcon(which_, &option);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    bool made_ = false;
    QIcon icon_;
};

class EditorStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
            const Qt::LayoutDirection direction = option   ? option->direction
                                                  : widget ? widget->layoutDirection()
                                                           : QGuiApplication::layoutDirection();
            // The engine must hold the base style, not this one: asked through this one, it would
            // get another deferred icon, and so on without end.
            return QIcon(new StandardIconWhenDrawn(baseStyle(), which, direction));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

// The proxy owns its base and the application owns the proxy, so the base is a fresh instance, not
// the one the application still holds.
void installEditorStyle()
{
    // By name, so that the style `-style` chose stays the base.
    QApplication::setStyle(new EditorStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace kwe
