#include "platform/controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "platform/twips.h"

namespace kwe {

int mouseButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

Label::Label(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setBackColor(const QColor &color)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    pressed_ = true;
    const QPointF pos = event->position();
    emit MouseDown(mouseButtonCode(event->button()), pixelsToTwips(pos.x()), pixelsToTwips(pos.y()));
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent *)
{
    pressed_ = false;
    emit DblClick();
}

OptionButton::OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent) {}

void OptionButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QRadioButton::mouseDoubleClickEvent(event);
    setChecked(true);
    emit DblClick();
}

DropDownList::DropDownList(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        changedSinceUserInput_ = true;
        if (index >= 0)
            emit Click();
    });
    connect(this, &QComboBox::activated, this, [this] {
        if (!changedSinceUserInput_)
            emit Click();
        changedSinceUserInput_ = false;
    });
}

// Every choice of the user starts with one of these; a change by the program
// before it must not hide a choice of the entry already shown.
void DropDownList::showPopup()
{
    changedSinceUserInput_ = false;
    QComboBox::showPopup();
}

void DropDownList::keyPressEvent(QKeyEvent *event)
{
    changedSinceUserInput_ = false;
    QComboBox::keyPressEvent(event);
}

void DropDownList::wheelEvent(QWheelEvent *event)
{
    changedSinceUserInput_ = false;
    QComboBox::wheelEvent(event);
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

Hourglass::Hourglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass()
{
    QApplication::restoreOverrideCursor();
}

void setControlsEnabled(QWidget *window, bool enabled)
{
    for (QWidget *control : window->findChildren<QWidget *>())
        control->setEnabled(enabled);
}

namespace {

class WheelIgnorer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        // Not delivered to the control; left unaccepted, it goes on to the parent.
        event->ignore();
        return true;
    }
};

} // namespace

void ignoreWheel(QWidget *control)
{
    control->installEventFilter(new WheelIgnorer(control));
}

namespace {

class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QWidget *widget, std::function<void()> then) : QObject(widget), then_(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched != parent())
            return false;
        // Once the paint and its flush to the screen are done.
        QTimer::singleShot(0, parent(), std::move(then_));
        watched->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void afterFirstPaint(QWidget *widget, std::function<void()> then)
{
    widget->installEventFilter(new FirstPaintWatcher(widget, std::move(then)));
}

namespace {

// The fonts the layouts name are asked for by the family names of the fonts
// they are mapped to: a name that no installed font has sends fontconfig on
// a search for fallbacks before the mapping applies, for every size and style
// the windows use.
QFont namedFont(const char *family, double points)
{
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont gothicFont(double points)
{
    // "ＭＳ ゴシック"
    return namedFont("IPAGothic", points);
}

QFont proportionalGothicFont(double points)
{
    // "ＭＳ Ｐゴシック"
    return namedFont("IPAPGothic", points);
}

QFont fixedSysFont(double points)
{
    // "FixedSys"
    return namedFont("IPAGothic", points);
}

} // namespace kwe

namespace kwe {

QValidator::State Int16Validator::validate(QString &input, int &) const
{
    if (input.isEmpty() || input == QLatin1String("-"))
        return Intermediate;
    const int start = input.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int i = start; i < input.size(); ++i) {
        if (input[i] < QLatin1Char('0') || input[i] > QLatin1Char('9'))
            return Invalid;
    }
    if (input.size() - start > 5)
        return Invalid;
    const int value = input.toInt();
    return value >= -32768 && value <= 32767 ? Acceptable : Invalid;
}

} // namespace kwe
