/*
 * Turns a recovery copy into the bytes of its file and back, and reads such a file down to the set
 * inside it. Writing and reading share the field names below, so the two must keep the same fields
 * in the same order. Reading goes in stages: the file's bytes under a size limit, then the header
 * line by line, then the set's size and digest, and last the question file reader on the set
 * itself. The first stage that fails ends the reading with a reason and ok left false.
 */
#include "file/recovery_copy.h"

#include <cerrno>
#include <charconv>
#include <new>
#include <string_view>

#include <QCryptographicHash>

#include "file/format/question_file.h"
#include "file/regular_file_reader.h"
#include "file/system_error_text.h"
#include "platform/file_names.h"

namespace kwe {

namespace {

// Each field name ends with the space before its value, since takeField() cuts off just the name's
// length. A change to any of these texts makes files already written unreadable.
constexpr std::string_view kFirstLine = "KWE recovery copy 1";
constexpr std::string_view kPathField = "set-path ";
constexpr std::string_view kTimeField = "taken-at ";
constexpr std::string_view kSizeField = "set-size ";
constexpr std::string_view kDigestField = "set-sha256 ";

// Room for the header around the largest set: a path of any length the
// system takes is a few kilobytes in base64.
constexpr qint64 kMaxHeaderBytes = 64 * 1024;

const QString kOtherFormat = QStringLiteral("復元用のファイルの形式が違います。");
const QString kTruncated = QStringLiteral("復元用のファイルが途中で切れています。");
const QString kDamaged = QStringLiteral("復元用のファイルが壊れています。");

// Gives 64 lowercase hexadecimal digits, the one form isDigestText() accepts.
QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

RecoveryCopyRead refusal(const QString &reason)
{
    RecoveryCopyRead read;
    read.failure = reason;
    return read;
}

// Reads the header's lines in turn; a line without its line end means the
// file ends inside the header.
class HeaderLines
{
public:
    // Keeps only a view: the bytes must outlive this object and every line taken from it.
    explicit HeaderLines(std::string_view bytes) : bytes_(bytes) {}

    // With "ab\ncd" the first call gives "ab" and moves to 3; the second finds no line end,
    // returns false and leaves both line and position as they were.
    bool next(std::string_view &line)
    {
        const size_t end = bytes_.find('\n', at_);
        if (end == std::string_view::npos)
            return false;
        line = bytes_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    std::string_view rest() const { return bytes_.substr(at_); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

bool takeField(std::string_view line, std::string_view field, std::string_view &value)
{
    if (!line.starts_with(field))
        return false;
    value = line.substr(field.size());
    return true;
}

// The first character must be a digit because from_chars would take a minus sign. "12x" fails as
// the number ends before the text does, and a number too large for qint64 fails through error.
bool readSize(std::string_view text, qint64 &size)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc() && end == text.data() + text.size() && size <= kMaxQuestionFileBytes;
}

bool isDigestText(std::string_view text)
{
    if (text.size() != 64)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

QByteArrayView view(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

RecoveryCopyRead decode(std::string_view bytes)
{
    HeaderLines lines(bytes);
    std::string_view line;
    // An empty file or "KWE rec" is the start of the first line and so counts as truncated;
    // "hello" is another format.
    if (!lines.next(line)) {
        // A file cut short in its first line is still told from another file.
        return kFirstLine.starts_with(bytes) ? refusal(kTruncated) : refusal(kOtherFormat);
    }
    if (line != kFirstLine)
        return refusal(kOtherFormat);

    std::string_view path, time, sizeText, digest, empty;
    const std::pair<std::string_view, std::string_view *> fields[] = {
        {kPathField, &path}, {kTimeField, &time}, {kSizeField, &sizeText}, {kDigestField, &digest}};
    // A last line cut to "set-si" has no line end and is truncated; a whole line with the wrong
    // name is damaged.
    for (const auto &[field, value] : fields) {
        if (!lines.next(line))
            return refusal(kTruncated);
        if (!takeField(line, field, *value))
            return refusal(kDamaged);
    }
    if (!lines.next(empty))
        return refusal(kTruncated);
    if (!empty.empty())
        return refusal(kDamaged);

    RecoveryCopyRead read;
    // Aborting on errors refuses foreign characters instead of skipping them, which would give a
    // different path. An untitled set's empty value decodes to an empty path.
    const auto pathBytes =
        QByteArray::fromBase64Encoding(view(path).toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!pathBytes)
        return refusal(kDamaged);
    read.copy.setPath = decodeFileName(*pathBytes);
    read.copy.takenAt = QDateTime::fromString(QString::fromLatin1(view(time)), Qt::ISODateWithMs).toUTC();
    qint64 size = 0;
    if (!read.copy.takenAt.isValid() || !readSize(sizeText, size) || !isDigestText(digest))
        return refusal(kDamaged);

    const std::string_view setBytes = lines.rest();
    // The size is compared before the digest, so that a cut file gets its own reason: with
    // set-size 100, 60 bytes are truncated, while 101 are damaged without being hashed.
    if (qint64(setBytes.size()) < size)
        return refusal(kTruncated);
    if (qint64(setBytes.size()) > size || digestOf(view(setBytes)) != view(digest))
        return refusal(kDamaged);
    // A copy of its own, since the view points into the caller's bytes.
    read.copy.setBytes = view(setBytes).toByteArray();
    read.ok = true;
    return read;
}

} // namespace

QByteArray encodeRecoveryCopy(const RecoveryCopy &copy)
{
    QByteArray bytes;
    // The 256 bytes are only a guess at the header; a longer path makes the array grow.
    bytes.reserve(copy.setBytes.size() + 256);
    bytes += view(kFirstLine);
    bytes += '\n';
    bytes += view(kPathField);
    bytes += encodeFileName(copy.setPath).toBase64();
    bytes += '\n';
    bytes += view(kTimeField);
    bytes += copy.takenAt.toUTC().toString(Qt::ISODateWithMs).toLatin1();
    bytes += '\n';
    bytes += view(kSizeField);
    bytes += QByteArray::number(copy.setBytes.size());
    bytes += '\n';
    bytes += view(kDigestField);
    bytes += digestOf(copy.setBytes);
    // The first line end closes the digest line, the second is the empty line that ends the
    // header. The set's own line ends need no escaping, as nothing after this is read by lines.
    bytes += "\n\n";
    bytes += copy.setBytes;
    return bytes;
}

RecoveryCopyRead decodeRecoveryCopy(QByteArrayView bytes)
{
    try {
        return decode(std::string_view(bytes.data(), size_t(bytes.size())));
    } catch (const std::bad_alloc &) {
        return refusal(systemErrorText(ENOMEM));
    }
}

RecoveryCopyRead readRecoveryCopy(const QString &file)
{
    // The sum lets a set of the greatest size still be read with its header around it.
    const FileBytes read = readRegularFile(file, kMaxQuestionFileBytes + kMaxHeaderBytes);
    if (!read.ok)
        return refusal(read.reason);
    return decodeRecoveryCopy(read.bytes);
}

RecoveredSet readRecoveredSet(const QString &file)
{
    RecoveredSet recovered;
    try {
        RecoveryCopyRead read = readRecoveryCopy(file);
        if (!read.ok) {
            recovered.failure = read.failure;
            return recovered;
        }
        // The reader works on a view into read.copy, so the copy is moved out only afterwards.
        ReadResult set =
            decodeQuestionFile(std::string_view(read.copy.setBytes.constData(), size_t(read.copy.setBytes.size())));
        if (set.status != ReadStatus::Ok) {
            const std::u16string why =
                set.status == ReadStatus::WrongFormat ? wrongFormatMessage() : readFailureMessage(set.error);
            // The digest matched, yet the reader refused the set: its reason follows on a second
            // line.
            recovered.failure = kDamaged + QLatin1Char('\n') + QString::fromStdU16String(why);
            return recovered;
        }
        recovered.copy = std::move(read.copy);
        recovered.bank = std::move(set.bank);
        recovered.ok = true;
    } catch (const std::bad_alloc &) {
        // Memory may run out after part of the result was filled in; starting afresh keeps a
        // partial set from being handed out.
        recovered = RecoveredSet{};
        recovered.failure = systemErrorText(ENOMEM);
    }
    return recovered;
}

} // namespace kwe
