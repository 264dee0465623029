#pragma once

#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

class QFont;

namespace kwe {

// Mouse buttons as the handlers receive them: 1 left, 2 right, 4 middle, summed
// when several are held.
int mouseButtonCode(Qt::MouseButtons buttons);

// A label with the classic events: Click, DblClick, and MouseDown with the
// position in twips from the label's top-left corner.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString &caption, QWidget *parent = nullptr);

    // A caption in a solid background colour.
    void setBackColor(const QColor &color);

signals:
    void Click();
    void DblClick();
    void MouseDown(int button, double xTwips, double yTwips);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

// An option button that also reports double-clicks. The first click of a
// double-click selects it, as any click does.
class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit OptionButton(const QString &caption, QWidget *parent = nullptr);

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The whole button takes a click, not only its dot and caption.
    bool hitButton(const QPoint &pos) const override;
};

// A list-only drop-down with the classic Click: raised by every choice of
// the user, even of the entry already shown, and by a program step only when
// it changes the selection to an entry.
class DropDownList : public QComboBox
{
    Q_OBJECT
public:
    explicit DropDownList(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The user's choices arrive as a change of the selection (when it
    // changes) and then always as activated; a change already raised Click.
    bool changedSinceUserInput_ = false;
};

// Shows the hourglass pointer for as long as it lives.
class Hourglass
{
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

// Enables or disables every control of a window: buttons, boxes, scroll bars
// and labels alike.
void setControlsEnabled(QWidget *window, bool enabled);

// Runs `then` once, right after the widget's first paint on the screen, when
// what the user asked for is already shown.
void afterFirstPaint(QWidget *widget, std::function<void()> then);

// Keeps the mouse wheel from changing a control: its wheel events go on to
// the control's parent as if the control had none.
void ignoreWheel(QWidget *control);

// The window fonts by the names the layouts use, each given as the installed
// font it is mapped to (see fonts.h).
QFont gothicFont(double points);             // "ＭＳ ゴシック", fixed pitch
QFont proportionalGothicFont(double points); // "ＭＳ Ｐゴシック"
QFont fixedSysFont(double points);           // "FixedSys"

} // namespace kwe

#include <QValidator>

namespace kwe {

// Admits only a whole number within -32768..32767 while typing; an empty
// field and a lone minus sign pass as unfinished input.
class Int16Validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace kwe
