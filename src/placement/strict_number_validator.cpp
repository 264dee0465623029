#include "placement/strict_number_validator.h"

#include <QRegularExpression>

#include "model/common.h"

namespace kwe {

QValidator::State StrictNumberValidator::validate(QString &input, int &) const
{
    if (strictInt16(input.toStdU16String()))
        return Acceptable;
    // Without a digit yet, spaces, a sign and a point can still lead to a
    // number; a text with digits that the reading refuses stays refused
    // whatever follows (more digits only move it further out of range).
    static const QRegularExpression unfinished(QStringLiteral("^ *[+-]?\\.?$"));
    return unfinished.match(input).hasMatch() ? Intermediate : Invalid;
}

} // namespace kwe
