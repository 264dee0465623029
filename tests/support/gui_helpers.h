#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace kwe::test {

// The colours the map paints.
inline constexpr QRgb kSpace = 0xFF000000;
inline constexpr QRgb kWater = 0xFF008080;
inline constexpr QRgb kWall = 0xFFA00000;
inline constexpr QRgb kTerrain3 = 0xFF800000;
inline constexpr QRgb kGrid = 0xFF404040;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kYellow = 0xFFFFFF00;

// Replaces a field's text as a user would: select all, delete, type.
// keyClicks knows only ASCII keys; other text goes in as typed input.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

// Processes events until `condition` holds or `milliseconds` have passed;
// whether it holds.
template <class Condition> bool waitUntil(Condition condition, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}

inline void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A double-click with the left button as a real display delivers it: press,
// release, double-click, release. The second press comes only as the
// double-click event, here at `second`.
inline void doubleClickAt(QWidget *widget, QPoint first, QPoint second)
{
    const struct {
        QEvent::Type type;
        QPoint at;
    } events[] = {{QEvent::MouseButtonPress, first},
                  {QEvent::MouseButtonRelease, first},
                  {QEvent::MouseButtonDblClick, second},
                  {QEvent::MouseButtonRelease, second}};
    for (const auto &e : events) {
        const Qt::MouseButtons held = e.type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(e.type, e.at, widget->mapToGlobal(QPointF(e.at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// A double-click in the middle of a widget, in the order a display sends it.
inline void doubleClick(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    doubleClickAt(widget, centre, centre);
}

} // namespace kwe::test
