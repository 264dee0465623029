#pragma once

#include <cstdint>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

namespace kwe {

class CheckWindow;
class Document;
class OverviewWindow;
class Form11;
class Form12;
class Form13;

// The main window's tool windows: the map-parts palette, the rooms window,
// and the check window and the overview once they are asked for. Where they start, how they hide
// while the main window is minimized and come back with it. The windows are
// the main window's children; this owns none of them.
class ToolWindows : public QObject
{
    Q_OBJECT
public:
    // The main window's flags (-1 true, 0 false). Minimized: the main window
    // was minimized at the last notification, and the tool windows are
    // hidden. PaletteShown, RoomsShown: which of them were visible then.
    struct Flags {
        int16_t Minimized = 0;
        int16_t PaletteShown = 0;
        int16_t RoomsShown = 0;
    };

    ToolWindows(Form11 &mainWindow, Form12 &palette, Form13 &rooms, const Document &document);

    const Flags &flags() const { return flags_; }
    // The check window; nullptr until it is first asked for.
    CheckWindow *checkWindow() const { return checkWindow_; }
    // The overview; nullptr until it is first asked for.
    OverviewWindow *overviewWindow() const;

    // Shows the palette and the rooms window, each at its own place unless
    // that covers part of the main window; then beside it, where the tool
    // button's double-click puts it. Either place is kept on the screen.
    void showAtStartUp();
    // The main window's resize notification: hides the palette and the rooms
    // window when the main window has become minimized, and shows again those
    // that were visible when it is no longer; a notification that finds the
    // state unchanged hides or shows nothing.
    void mainWindowResized();
    // Shows in the normal state the tool windows that are open but
    // minimized, as a window manager may leave them.
    void bringBack();
    // The set checker: checks all ten questions and shows the findings in the
    // check window, made the first time below the main window.
    void showCheckWindow();
    // The overview of the set's questions, made the first time beside the
    // main window, as large as the screen allows.
    void showOverviewWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Keeps the tool windows that start-up put beside the main window beside
    // its frame as a window manager settles it, until the checks run out or
    // the user acts.
    void followSettlingFrame();
    void stopFollowingFrame();

    Form11 &mainWindow_;
    Form12 &palette_;
    Form13 &rooms_;
    const Document &document_;
    QPointer<CheckWindow> checkWindow_;
    QPointer<OverviewWindow> overviewWindow_;
    Flags flags_;
    // Which tool windows start-up put beside the main window, and the frame
    // they were put beside while the window manager settles it.
    bool paletteBeside_ = false;
    bool roomsBeside_ = false;
    QRect besideOf_;
    QTimer settlingTimer_;
    int settlingChecks_ = 0;
};

} // namespace kwe
