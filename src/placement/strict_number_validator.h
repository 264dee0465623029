#pragma once

#include <QValidator>

namespace kwe {

// Admits exactly the texts that the strict reading of a number takes (a
// number, a fraction included, that rounds half to even into
// -32768..32767, between optional spaces), and the unfinished texts on the
// way to one: empty, spaces, a sign, a decimal point.
class StrictNumberValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace kwe
