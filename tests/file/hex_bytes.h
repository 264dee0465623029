#pragma once

#include <string>

namespace kwe {

// Bytes as hexadecimal pairs, each followed by a space: "82 A0 ".
inline std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += digits[b >> 4];
        text += digits[b & 15];
        text += ' ';
    }
    return text;
}

} // namespace kwe
