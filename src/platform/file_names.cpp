#include "platform/file_names.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

#include <QDir>
#include <QStringDecoder>

namespace kwe {

namespace {

// Added to a byte from 0x80 to 0xFF: 0x83 becomes U+DC83. Well-formed UTF-8 never yields such a
// unit without a high surrogate before it, so an escape cannot be mistaken for a character.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the well-formed UTF-8 sequence at `at`, and its character;
// 0 when the bytes there are not one.
int utf8Sequence(const unsigned char *bytes, qsizetype at, qsizetype size, char32_t &character)
{
    const unsigned char lead = bytes[at];
    int length = 0;
    // 0xC0 and 0xC1 could start only overlong forms and 0xF5 upwards only values beyond U+10FFFF,
    // so they fall through to 0 with the stray trail bytes. ASCII is handled by the caller.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the trail bytes are read, so that a name cut off within a sequence is not
    // read past its end.
    if (size - at < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char trail = bytes[at + k];
        if ((trail & 0xC0) != 0x80)
            return 0;
        // Six bits from each trail byte: E3 82 AD gives 0x3, then 0xC2, then 0x30AD.
        character = (character << 6) | (trail & 0x3F);
    }
    // Overlong forms, surrogates and what lies beyond Unicode are not UTF-8;
    // read as characters they would be written back as other bytes.
    if ((length == 3 && character < 0x800) || (length == 4 && (character < 0x10000 || character > 0x10FFFF)) ||
        (character >= 0xD800 && character <= 0xDFFF))
        return 0;
    return length;
}

// Writes the UTF-8 of `c` at `out` and gives the end of what it wrote.
char *writeUtf8(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// The working folder's bytes; empty when it cannot be told.
QByteArray workingFolder()
{
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr)
            return QByteArray(buffer.data());
        // Only a buffer that is too small is worth another try. Doubling from 4096 bytes, the last
        // try is made with 2 MiB.
        if (errno != ERANGE || buffer.size() > (size_t(1) << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

QString decodeFileName(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    QString text;
    // Enough for any name: no sequence gives more UTF-16 units than it has bytes.
    text.reserve(size);
    for (qsizetype at = 0; at < size;) {
        if (data[at] < 0x80) {
            text += QChar(char16_t(data[at]));
            ++at;
            continue;
        }
        char32_t character = 0;
        const int length = utf8Sequence(data, at, size, character);
        if (length == 0) {
            // Escapes one byte and goes on at the next, so that well-formed text after it is still
            // read: 83 41 becomes U+DC83 and "A".
            text += QChar(char16_t(kEscapeBase + data[at]));
            ++at;
            continue;
        }
        if (character >= 0x10000) {
            text += QChar(QChar::highSurrogate(character));
            text += QChar(QChar::lowSurrogate(character));
        } else {
            text += QChar(char16_t(character));
        }
        at += length;
    }
    return text;
}

void appendFileNameBytes(QByteArray &bytes, QStringView name)
{
    // A unit takes at most three bytes (a pair of surrogates four for two),
    // so the bytes are written into room made once, and what is left over
    // is cut off: reports of thousands of lines pass through here.
    const qsizetype start = bytes.size();
    bytes.resize(start + 3 * name.size());
    char *out = bytes.data() + start;
    const char16_t *unit = name.utf16();
    const char16_t *const end = unit + name.size();
    while (unit != end) {
        const char16_t c = *unit++;
        if (c < 0x80) {
            *out++ = char(c);
        } else if (!QChar::isSurrogate(c)) {
            out = writeUtf8(out, c);
        } else if (QChar::isHighSurrogate(c) && unit != end && QChar::isLowSurrogate(*unit)) {
            out = writeUtf8(out, QChar::surrogateToUcs4(c, *unit++));
        } else if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            *out++ = char(c - kEscapeBase);
        } else {
            out = writeUtf8(out, QChar::ReplacementCharacter);
        }
    }
    bytes.truncate(out - bytes.constData());
}

QByteArray encodeFileName(QStringView name)
{
    QByteArray bytes;
    appendFileNameBytes(bytes, name);
    return bytes;
}

QString displayedFileName(QByteArrayView bytes)
{
    // Stateless, so that a sequence cut off at the end counts as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Whether this codec exists depends on how Qt was built; without it the text with replacement
    // characters is shown.
    QStringDecoder shiftJis("windows-31j", QStringDecoder::Flag::Stateless);
    if (shiftJis.isValid()) {
        const QString japanese = shiftJis.decode(bytes);
        if (!shiftJis.hasError() && !japanese.contains(QChar::ReplacementCharacter))
            return japanese;
    }
    return text;
}

QString absoluteFileName(const QString &path)
{
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    // An empty path gives the working folder itself, as cleanPath drops the trailing slash. The
    // cleaning is done on the text alone, without following symbolic links.
    return QDir::cleanPath(decodeFileName(workingFolder()) + QLatin1Char('/') + path);
}

} // namespace kwe
