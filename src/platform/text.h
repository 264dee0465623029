#pragma once

#include <string>

#include <QString>

namespace kwe {

// The model's texts as the widgets show them.
inline QString qs(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

} // namespace kwe
