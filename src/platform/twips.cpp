/*
 * Turns layouts given in twips into widget geometry in pixels, and measures windows back in twips.
 * Whole-window sizes include the frame while Qt sizes the client area, so placing subtracts the
 * frame allowance and measuring adds it back until a real frame is known. Centring and outerRect
 * both rest on that one measurement.
 */
#include "platform/twips.h"

#include <algorithm>

#include <QWidget>

namespace kwe {

void placeControl(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void placeWindow(QWidget *window, int left, int top, int width, int height, FrameAllowance frame)
{
    // The size set here is the client area's, but move() below positions the frame's corner. A
    // width of 3000 twips with a 6 pixel frame gives 200 - 6 = 194 pixels.
    window->setFixedSize(twipsToPixels(width) - frame.width, twipsToPixels(height) - frame.height);
    window->move(twipsToPixels(left), twipsToPixels(top));
}

QSizeF outerSizeTwips(const QWidget *window, FrameAllowance frame)
{
    const QRect outer = window->frameGeometry();
    QSizeF pixels(outer.size());
    // A window keeps the frame it was last shown with while it is hidden.
    if (outer.size() == window->size())
        pixels = QSizeF(window->width() + frame.width, window->height() + frame.height);
    return pixels * kTwipsPerPixel;
}

QRect outerRect(const QWidget *window, FrameAllowance frame)
{
    const QSizeF twips = outerSizeTwips(window, frame);
    return QRect(window->frameGeometry().topLeft(), QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height())));
}

} // namespace kwe

#include <QGuiApplication>
#include <QScreen>

namespace kwe {

void CenterForm(QWidget *window, FrameAllowance frame)
{
    // Worked in twips: a 1920 pixel screen is 28800 wide, so a 6000 twip window starts at 11400,
    // pixel 760.
    const QSizeF screen = QSizeF(QGuiApplication::primaryScreen()->geometry().size()) * kTwipsPerPixel;
    const QSizeF outer = outerSizeTwips(window, frame);
    const double left = (screen.width() - outer.width()) / 2;
    const double top = (screen.height() - outer.height()) / 2;
    window->move(twipsToPixels(left), twipsToPixels(top));
}

} // namespace kwe

namespace kwe {

void fitClientToControls(QWidget *window)
{
    constexpr int kMargin = 8; // pixels beside the outermost control
    QRect controls;
    // Direct children only, since a deeper widget's geometry is relative to its own parent; child
    // windows are skipped because theirs is in screen coordinates.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            controls |= child->geometry();
    // right() is the last pixel covered, hence the + 1: a control at 10, 100 wide, needs 110 + 8 =
    // 118. The max means the window never shrinks.
    const int width = std::max(window->width(), controls.right() + 1 + kMargin);
    const int height = std::max(window->height(), controls.bottom() + 1 + kMargin);
    if (width != window->width() || height != window->height())
        window->setFixedSize(width, height);
}

} // namespace kwe
