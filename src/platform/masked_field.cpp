#include "platform/masked_field.h"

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

void MaskedField::noteChange()
{
    const QString now = text();
    if (now == lastText_)
        return;
    lastText_ = now;
    emit Change();
}

} // namespace kwe
