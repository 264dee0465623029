#include "platform/masked_field.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace kwe {

MaskedField::MaskedField(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("9999;_"));
    lastText_ = text();
    connect(this, &QLineEdit::textChanged, this, &MaskedField::noteChange);
}

QString MaskedField::text() const
{
    // The display keeps every place, blanks shown as the placeholder.
    return displayText();
}

QString MaskedField::digits() const
{
    QString digits = text();
    digits.remove(QLatin1Char('_'));
    return digits;
}

void MaskedField::setText(const QString &text)
{
    {
        // Place by place, as QLineEdit::setText would close up the gaps.
        const QSignalBlocker blocker(this);
        clear();
        for (int place = 0; place < kPlaces && place < text.size(); ++place) {
            const QChar c = text.at(place);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                setCursorPosition(place);
                insert(QString(c));
            }
        }
        setCursorPosition(0);
    }
    noteChange();
}

void MaskedField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    keepCursorOnAPlace();
}

void MaskedField::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    keepCursorOnAPlace();
}

void MaskedField::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Right of the places there is no digit to select: the second click of
    // a double-click acts as the first did.
    if (event->button() == Qt::LeftButton && cursorPositionAt(event->position().toPoint()) >= kPlaces) {
        deselect();
        setCursorPosition(kPlaces);
        keepCursorOnAPlace();
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void MaskedField::keepCursorOnAPlace()
{
    if (hasSelectedText() || cursorPosition() < kPlaces)
        return;
    const int empty = text().indexOf(QLatin1Char('_'));
    setCursorPosition(empty >= 0 ? empty : kPlaces - 1);
}

void MaskedField::noteChange()
{
    const QString now = text();
    if (now == lastText_)
        return;
    lastText_ = now;
    emit Change();
}

} // namespace kwe
