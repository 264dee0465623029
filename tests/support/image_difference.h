/*
 * Compares two images pixel by pixel as QRgb values and describes the first mismatch with its
 * position and both colours in hexadecimal.
 */
#pragma once

#include <string>

#include <QImage>
#include <QString>

namespace kwe::test {

// "" when the images are equal, else where they first differ.
inline std::string firstDifference(const QImage &actual, const QImage &expected)
{
    // The loops run over the bounds of actual, so a smaller expected would be read outside its
    // area.
    if (actual.size() != expected.size())
        return "sizes differ";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1,%2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16)
                    .toStdString();
    return "";
}

} // namespace kwe::test
