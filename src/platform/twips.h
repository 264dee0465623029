#pragma once

#include <QRect>

class QWidget;

namespace kwe {

// Window layouts are given in twips; at the standard 96 dpi a pixel is 15
// twips (Qt scales further on high-dpi screens).
inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return qRound(twips / kTwipsPerPixel);
}

inline double pixelsToTwips(double pixels)
{
    return pixels * kTwipsPerPixel;
}

// Places a control within its window: left, top, width, height in twips.
void placeControl(QWidget *control, int left, int top, int width, int height);

// The frame that the window system adds around a window's client area, in
// pixels. Sizes of whole windows are given frame included; before a window
// has been shown its frame is not known, so these estimates stand in.
struct FrameAllowance {
    int width;
    int height;
};
inline constexpr FrameAllowance kDialogFrame{6, 27};
inline constexpr FrameAllowance kToolWindowFrame{6, 24};

// Sets a top-level window's outer position and size in twips.
void placeWindow(QWidget *window, int left, int top, int width, int height, FrameAllowance frame);

// The outer size of a window in twips: the real frame once the window has
// been shown with one, otherwise its client size plus the given allowance.
QSizeF outerSizeTwips(const QWidget *window, FrameAllowance frame);

// The screen rectangle a window covers, frame included, in pixels; the frame
// is estimated as for outerSizeTwips.
QRect outerRect(const QWidget *window, FrameAllowance frame);

} // namespace kwe

namespace kwe {

// Centres a window on the screen by its outer size.
void CenterForm(QWidget *window, FrameAllowance frame);

} // namespace kwe

namespace kwe {

// Grows a fixed-size window whose frame allowance left its lowest or rightmost
// controls partly outside the client area, so that every control shows whole.
void fitClientToControls(QWidget *window);

} // namespace kwe
