#include "file/format/question_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "file/format/code_page_932.h"
#include "model/common.h"
#include "model/item_edits.h"

namespace kwe {

namespace {

constexpr std::u16string_view kHeaderLine = u"ＫＷ問題データファイル v1.00";
constexpr std::u16string_view kHeaderMagic = u"ＫＷ問題データファイル";
constexpr size_t kVersionPos = 12; // 0-based start of "v1.00" in the header line
constexpr std::u16string_view kVersionField = u"v1.00";
constexpr std::u16string_view kQuestionMark = u"Ｑ";

// At most one trap per cell.
constexpr int kMaxTraps = kMapColumns * kMapRows;

constexpr std::u16string_view kNoNumber = u"数値がありません。";
constexpr std::u16string_view kNoLine = u"行がありません。";
constexpr std::u16string_view kNotNumber = u"数値ではありません。";
constexpr std::u16string_view kOutOfRange = u"数値が範囲外です。";
constexpr std::u16string_view kOffMap = u"座標がマップの外です。";
constexpr std::u16string_view kTooManyRooms = u"部屋が多すぎます。";
constexpr std::u16string_view kTooManyMonsters = u"モンスターが多すぎます。";
constexpr std::u16string_view kTooManyItems = u"アイテムが多すぎます。";
constexpr std::u16string_view kTooManyTraps = u"罠が多すぎます。";

// ---------------------------------------------------------------------------
// Reading

struct ParseFailure {
    int line;
    std::u16string_view reason;
};

[[noreturn]] void fail(int line, std::u16string_view reason)
{
    throw ParseFailure{line, reason};
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// A decimal integer with an optional leading minus sign, within 16 bits.
int16_t parseInt16(std::string_view token, int line)
{
    if (token.empty())
        fail(line, kNoNumber);
    const bool negative = token.front() == '-';
    if (negative && token.size() == 1)
        fail(line, kNotNumber);
    // Leading zeros carry no value and are left out; past them, six digits
    // never fit in 16 bits. The whole token is checked first, so that a long
    // run of letters is no number rather than too big.
    char narrow[6];
    size_t length = 0;
    bool tooLong = false;
    if (negative)
        narrow[length++] = '-';
    for (size_t i = negative ? 1 : 0; i < token.size(); ++i) {
        const char c = token[i];
        if (!isDigit(static_cast<unsigned char>(c)))
            fail(line, kNotNumber);
        if (c == '0' && length == (negative ? 1u : 0u) && i + 1 < token.size())
            continue;
        if (length == sizeof narrow)
            tooLong = true;
        else
            narrow[length++] = c;
    }
    int value = 0;
    if (tooLong || std::from_chars(narrow, narrow + length, value).ec != std::errc() || value < INT16_MIN ||
        value > INT16_MAX)
        fail(line, kOutOfRange);
    return static_cast<int16_t>(value);
}

// Walks the file's bytes. A line ends with CR LF or with a lone LF; a CR
// anywhere else is an ordinary character.
//
// The bytes are read as they are, and only the texts that may hold more than
// ASCII are decoded: every byte the walk looks for (digits, the minus sign,
// space, comma, CR, LF) lies below 0x40, where code page 932 has ASCII alone
// and no second byte of a pair lies, so each of them is the character it
// reads as, and no pair holds one. The walk finds the same lines, numbers
// and faults as a walk over the decoded text, without a second copy of the
// whole file in memory.
class TextReader
{
public:
    explicit TextReader(std::string_view bytes) : text_(bytes) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The next line's bytes whole, without its line end. A text read that
    // follows an integer read starts on the line after the one that held
    // the integer.
    std::string_view readLine()
    {
        if (afterNumber_ && !atLineStart())
            skipRestOfLine();
        afterNumber_ = false;
        lastLine_ = line_;
        if (atEnd())
            fail(line_, kNoLine);
        const size_t lf = text_.find('\n', pos_);
        if (lf == std::string_view::npos) {
            const std::string_view rest = text_.substr(pos_);
            pos_ = text_.size();
            return rest;
        }
        const size_t end = lf > pos_ && text_[lf - 1] == '\r' ? lf - 1 : lf;
        const std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = lf + 1;
        ++line_;
        return line;
    }

    // The next line as text.
    std::u16string readTextLine() { return CodePage932::get()->decode(readLine()); }

    // Skips spaces and line ends, takes the characters up to the next space,
    // comma or line end, and consumes the delimiter after them: a comma, or
    // else the line end when the number was the last on its line.
    int16_t readInt()
    {
        afterNumber_ = true;
        const auto *const begin = reinterpret_cast<const unsigned char *>(text_.data());
        const unsigned char *const end = begin + text_.size();
        const unsigned char *p = begin + pos_;
        for (;;) {
            if (p == end) {
                pos_ = text_.size();
                fail(line_, kNoNumber);
            }
            const size_t lineEnd = lineEndLength(p, end);
            if (*p == ' ') {
                ++p;
            } else if (lineEnd != 0) {
                p += lineEnd;
                ++line_;
            } else {
                break;
            }
        }
        lastLine_ = line_;
        const unsigned char *const start = p;
        // The usual number, up to five digits right before a delimiter, is
        // taken in the same pass that finds its end; anything else goes the
        // long way through parseInt16, which also names what is wrong.
        const bool negative = *p == '-';
        if (negative)
            ++p;
        int magnitude = 0;
        const unsigned char *const digits = p;
        while (p != end && isDigit(*p) && p - digits < 5)
            magnitude = magnitude * 10 + (*p++ - '0');
        const bool usual = p != digits && (p == end || isDelimiter(p, end));
        if (!usual) {
            // Digits and the minus sign lie above every delimiter.
            while (p != end && (*p > ',' || !isDelimiter(p, end)))
                ++p;
        }
        const std::string_view token(reinterpret_cast<const char *>(start), static_cast<size_t>(p - start));
        while (p != end && *p == ' ')
            ++p;
        const size_t lineEnd = lineEndLength(p, end);
        if (p != end && *p == ',') {
            ++p;
        } else if (lineEnd != 0) {
            p += lineEnd;
            ++line_;
        }
        pos_ = static_cast<size_t>(p - begin);
        const int value = negative ? -magnitude : magnitude;
        if (!usual || value < INT16_MIN || value > INT16_MAX)
            return parseInt16(token, lastLine_);
        return static_cast<int16_t>(value);
    }

    // The line of the value read last, for messages.
    int lastLine() const { return lastLine_; }

private:
    bool atLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }

    static size_t lineEndLength(const unsigned char *p, const unsigned char *end)
    {
        if (p == end)
            return 0;
        if (*p == '\n')
            return 1;
        return *p == '\r' && p + 1 != end && p[1] == '\n' ? 2 : 0;
    }

    static bool isDelimiter(const unsigned char *p, const unsigned char *end)
    {
        return *p == ' ' || *p == ',' || lineEndLength(p, end) != 0;
    }

    void skipRestOfLine()
    {
        const size_t lf = text_.find('\n', pos_);
        if (lf == std::string_view::npos) {
            pos_ = text_.size();
            return;
        }
        pos_ = lf + 1;
        ++line_;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int lastLine_ = 1;
    bool afterNumber_ = false;
};

// The file stores flags as 1 for true; anything else reads as false.
int16_t flagFromFile(int16_t value)
{
    return value == 1 ? kTrue : kFalse;
}

int readCount(TextReader &reader, int limit, std::u16string_view tooMany)
{
    const int count = reader.readInt();
    if (count < 0)
        fail(reader.lastLine(), kOutOfRange);
    if (count > limit)
        fail(reader.lastLine(), tooMany);
    return count;
}

// A value that indexes a grid: refused unless it names a map column or row.
int16_t readCoordinate(TextReader &reader, int limit)
{
    const int16_t value = reader.readInt();
    if (value < 1 || value > limit)
        fail(reader.lastLine(), kOffMap);
    return value;
}

void readMonsters(TextReader &reader, Question &q)
{
    const int count = readCount(reader, kMaxMonsters, kTooManyMonsters);
    for (int m = 1; m <= count; ++m) {
        MonsterRec &monster = q.Monsters[m];
        monster.Kind = reader.readInt();
        monster.Level = reader.readInt();
        monster.X = reader.readInt();
        monster.Y = reader.readInt();
        monster.DirX = reader.readInt();
        monster.DirY = reader.readInt();
        monster.Waiting = flagFromFile(reader.readInt());
    }
    // Empty entries are taken out and the rest move up; the places freed at
    // the end become empty.
    int kept = 0;
    for (int m = 1; m <= count; ++m) {
        if (q.Monsters[m].Kind != kEmptyKind)
            q.Monsters[++kept] = q.Monsters[m];
    }
    for (int m = kept + 1; m <= count; ++m)
        q.Monsters[m].Kind = kEmptyKind;
    q.MonsterCount = static_cast<int16_t>(kept);
    // The file's order is the action order: numbering it keeps that order
    // through the sort of the next store.
    for (int m = 1; m <= kept; ++m)
        q.Monsters[m].Order = static_cast<int16_t>(m);
}

void readItems(TextReader &reader, Question &q)
{
    const int count = readCount(reader, kMaxItems, kTooManyItems);
    for (int k = 1; k <= count; ++k) {
        ItemRec item;
        item.Category = reader.readInt();
        item.Index = reader.readInt();
        item.Value = reader.readInt();
        item.Cursed = flagFromFile(reader.readInt());
        const int x = readCoordinate(reader, kMapColumns);
        const int y = readCoordinate(reader, kMapRows);
        q.Items[k] = item;
        // A later line for the same cell takes it; the earlier slot is freed
        // so that every slot in use stays named by exactly one cell.
        int16_t &cell = q.ItemAt(x, y);
        if (cell != 0)
            q.Items[cell].Category = kFreeItem;
        cell = static_cast<int16_t>(k);
    }
}

void readTraps(TextReader &reader, Question &q)
{
    const int count = readCount(reader, kMaxTraps, kTooManyTraps);
    for (int t = 0; t < count; ++t) {
        const int16_t code = reader.readInt();
        const int x = readCoordinate(reader, kMapColumns);
        const int y = readCoordinate(reader, kMapRows);
        q.TrapAt(x, y) = code;
    }
}

// A map row: a digit per column, the column's terrain; any other character,
// or none, is space. The columns are characters: a row that holds more than
// ASCII (a hand-edited file) is decoded first.
void readMapRow(std::string_view bytes, Question &q, int y)
{
    const auto readColumns = [&q, y](const auto &row) {
        for (int x = 1; x <= kMapColumns; ++x) {
            const char16_t c = static_cast<size_t>(x) <= row.size() ? static_cast<char16_t>(row[x - 1]) : u'0';
            q.Terrain(x, y) = c >= u'0' && c <= u'9' ? static_cast<int16_t>(c - u'0') : kTerrainSpace;
        }
    };
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        readColumns(bytes);
    else
        readColumns(CodePage932::get()->decode(bytes));
}

void readQuestion(TextReader &reader, Question &q)
{
    reader.readLine(); // the question line: the block's place alone decides the slot
    q.Title = reader.readTextLine();
    q.ClearCondition = reader.readInt();
    q.TurnLimit = reader.readInt();
    q.Difficulty = reader.readInt();

    for (int y = 1; y <= kMapRows; ++y)
        readMapRow(reader.readLine(), q, y);

    const int rooms = readCount(reader, kMaxRooms, kTooManyRooms);
    for (int r = 0; r < rooms; ++r) {
        RoomRec &room = q.Rooms[r];
        room.X1 = readCoordinate(reader, kMapColumns);
        room.Y1 = readCoordinate(reader, kMapRows);
        room.X2 = readCoordinate(reader, kMapColumns);
        room.Y2 = readCoordinate(reader, kMapRows);
    }
    q.RoomCount = static_cast<int16_t>(rooms);

    readMonsters(reader, q);
    readItems(reader, q);
    readTraps(reader, q);

    q.StairsX = reader.readInt();
    q.StairsY = reader.readInt();
    q.Monsters[0].X = reader.readInt();
    q.Monsters[0].Y = reader.readInt();
    q.PlayerMaxHP = reader.readInt();
}

// ---------------------------------------------------------------------------
// Writing

// Two decimal digits for each of 0..99.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The decimal digits of `value` at p; the end of them. Most numbers of a file
// have one or two digits.
char *digits(char *p, unsigned value)
{
    if (value < 10) {
        *p = static_cast<char>('0' + value);
        return p + 1;
    }
    if (value < 100) {
        std::memcpy(p, &kDigitPairs[2 * value], 2);
        return p + 2;
    }
    return std::to_chars(p, p + 10, value).ptr;
}

// What the file can hold of a number, for the room reserved for a file: every
// number of a bank has 16 bits, so at most five digits with the sign place
// and the trailing space.
constexpr size_t kNumberBytes = 7;
constexpr size_t kLineEndBytes = 2;

// Builds the file bytes. Everything but the header, the question mark and the
// titles is ASCII, which code page 932 shares, so numbers go in directly.
// Lines are formatted into a small buffer, which is added to the file
// whenever the next line might not fit; the file's room is reserved once,
// before, so that it is neither cleared first nor grown.
class FileWriter
{
public:
    FileWriter(std::string &out, const CodePage932 &codePage) : out_(out), codePage_(codePage) {}

    // Text in code page 932; false, with nothing written, when a character has
    // no mapping.
    bool text(std::u16string_view text)
    {
        flush();
        return codePage_.append(text, out_);
    }

    // Integers, each as a sign place, its digits and one trailing space.
    void numbers(std::initializer_list<int> values)
    {
        char *p = room(values.size() * kNumberRoom + kLineEndBytes);
        for (const int value : values) {
            *p++ = value < 0 ? '-' : ' ';
            p = digits(p, value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value));
            *p++ = ' ';
        }
        endLine(p);
    }

    // The question number after its mark, with a sign place and no trailing
    // space.
    void questionNumber(int number)
    {
        char *p = room(kNumberRoom + kLineEndBytes);
        *p++ = ' ';
        endLine(digits(p, static_cast<unsigned>(number)));
    }

    // One map row: every code as its plain digits, without sign place or space.
    void row(const CellGrid &terrain, int y)
    {
        char *p = room(kMapColumns * kNumberRoom + kLineEndBytes);
        for (int x = 1; x <= kMapColumns; ++x) {
            const int code = terrain(x, y);
            if (code >= 0 && code <= 9)
                *p++ = static_cast<char>('0' + code);
            else
                p = std::to_chars(p, p + kNumberRoom, code).ptr;
        }
        endLine(p);
    }

    void endLine() { endLine(room(kLineEndBytes)); }

    void finish() { flush(); }

private:
    // Room in the buffer for any int: a sign and ten digits, and a space.
    static constexpr size_t kNumberRoom = 12;

    char *room(size_t bytes)
    {
        if (sizeof buffer_ - used_ < bytes)
            flush();
        return buffer_ + used_;
    }

    void endLine(char *p)
    {
        *p++ = '\r';
        *p++ = '\n';
        used_ = static_cast<size_t>(p - buffer_);
    }

    void flush()
    {
        out_.append(buffer_, used_);
        used_ = 0;
    }

    std::string &out_;
    const CodePage932 &codePage_;
    char buffer_[4096];
    size_t used_ = 0;
};

bool holdsLineBreak(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

int asFileFlag(int16_t flag)
{
    return flag != kFalse ? 1 : 0;
}

// What decides the length of a question's block beyond its title and its
// tables' counts. Items are counted by the cells that name a pool slot, not by
// the slots in use: the count must match the lines even when the two disagree.
struct BlockCounts {
    int items = 0;
    int traps = 0;
    int longTerrainCodes = 0; // codes of more than one digit
};

BlockCounts countBlock(const Question &q)
{
    BlockCounts counts;
    // Column by column, the order of the grids in memory.
    for (int x = 1; x <= kMapColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            counts.items += isPoolSlot(q.ItemAt(x, y)) ? 1 : 0;
            counts.traps += q.TrapAt(x, y) != kNoTrap ? 1 : 0;
            const int code = q.Terrain(x, y);
            counts.longTerrainCodes += code < 0 || code > 9 ? 1 : 0;
        }
    }
    return counts;
}

// Counts are kept within the tables, so that each count line always matches
// the lines that follow it.
int roomsWritten(const Question &q)
{
    return std::clamp<int>(q.RoomCount, 0, kMaxRooms);
}

int monstersWritten(const Question &q)
{
    return std::clamp<int>(q.MonsterCount, 0, kMaxMonsters);
}

// The most bytes a question's block can take after its title line.
size_t blockBound(const Question &q, const BlockCounts &counts)
{
    const auto lines = [](size_t count, size_t numbers) { return count * (numbers * kNumberBytes + kLineEndBytes); };
    const size_t rows = kMapRows * (kMapColumns + kLineEndBytes) + counts.longTerrainCodes * (kNumberBytes - 2);
    return lines(1, 3) + rows + lines(4, 1) + lines(roomsWritten(q), 4) + lines(monstersWritten(q), 7) +
           lines(counts.items, 6) + lines(counts.traps, 3) + lines(1, 2) + lines(1, 3);
}

void writeQuestion(FileWriter &w, const Question &q, const BlockCounts &counts)
{
    w.numbers({q.ClearCondition, q.TurnLimit, q.Difficulty});

    for (int y = 1; y <= kMapRows; ++y)
        w.row(q.Terrain, y);

    const int rooms = roomsWritten(q);
    w.numbers({rooms});
    for (int r = 0; r < rooms; ++r) {
        const RoomRec &room = q.Rooms[r];
        w.numbers({room.X1, room.Y1, room.X2, room.Y2});
    }

    const int monsters = monstersWritten(q);
    w.numbers({monsters});
    for (int m = 1; m <= monsters; ++m) {
        const MonsterRec &monster = q.Monsters[m];
        w.numbers({monster.Kind, monster.Level, monster.X, monster.Y, monster.DirX, monster.DirY,
                   asFileFlag(monster.Waiting)});
    }

    w.numbers({counts.items});
    for (int y = 1; y <= kMapRows; ++y) {
        for (int x = 1; x <= kMapColumns; ++x) {
            const int slot = q.ItemAt(x, y);
            if (!isPoolSlot(slot))
                continue;
            const ItemRec &item = q.Items[slot];
            w.numbers({item.Category, item.Index, item.Value, asFileFlag(item.Cursed), x, y});
        }
    }

    w.numbers({counts.traps});
    for (int y = 1; y <= kMapRows; ++y) {
        for (int x = 1; x <= kMapColumns; ++x) {
            if (q.TrapAt(x, y) != kNoTrap)
                w.numbers({q.TrapAt(x, y), x, y});
        }
    }

    w.numbers({q.StairsX, q.StairsY});
    w.numbers({q.Monsters[0].X, q.Monsters[0].Y, q.PlayerMaxHP});
}

} // namespace

ReadResult decodeQuestionFile(std::string_view bytes)
{
    ReadResult result;
    TextReader reader(bytes);
    if (reader.atEnd()) {
        result.status = ReadStatus::WrongFormat;
        return result;
    }
    const std::u16string headerText = reader.readTextLine();
    const std::u16string_view header = headerText;
    if (header.substr(0, kHeaderMagic.size()) != kHeaderMagic) {
        result.status = ReadStatus::WrongFormat;
        return result;
    }
    result.versionDiffers = header.size() < kVersionPos + kVersionField.size() ||
                            header.substr(kVersionPos, kVersionField.size()) != kVersionField;

    try {
        for (Question &q : result.bank) {
            q = emptyQuestion();
            readQuestion(reader, q);
        }
        result.status = ReadStatus::Ok;
    } catch (const ParseFailure &failure) {
        result.bank = QuestionBank{};
        result.status = ReadStatus::Failed;
        result.error = {failure.line, std::u16string(failure.reason)};
    }
    return result;
}

EncodeResult encodeQuestionFile(const QuestionBank &bank)
{
    EncodeResult result;
    std::array<BlockCounts, kQuestionCount> counts;
    size_t bound = CodePage932::maxEncodedSize(kHeaderLine) + kLineEndBytes;
    for (int q = 0; q < kQuestionCount; ++q) {
        const Question &question = bank[static_cast<size_t>(q)];
        counts[static_cast<size_t>(q)] = countBlock(question);
        bound += CodePage932::maxEncodedSize(kQuestionMark) + kNumberBytes + kLineEndBytes +
                 CodePage932::maxEncodedSize(question.Title) + kLineEndBytes +
                 blockBound(question, counts[static_cast<size_t>(q)]);
    }
    result.bytes.reserve(bound);

    FileWriter w(result.bytes, *CodePage932::get());
    w.text(kHeaderLine); // every character of it has a code
    w.endLine();
    for (int q = 0; q < kQuestionCount; ++q) {
        const Question &question = bank[static_cast<size_t>(q)];
        w.text(kQuestionMark);
        w.questionNumber(q + 1);
        // The format has no quoting: a line break would split the title, and
        // a character outside code page 932 would not read back.
        if (holdsLineBreak(question.Title) || !w.text(question.Title)) {
            result.bytes = std::string();
            result.badTitleQuestion = q + 1;
            return result;
        }
        w.endLine();
        writeQuestion(w, question, counts[static_cast<size_t>(q)]);
    }
    w.finish();
    result.ok = true;
    return result;
}

bool titleFitsFile(std::u16string_view title)
{
    std::string bytes;
    return !holdsLineBreak(title) && CodePage932::get()->append(title, bytes);
}

std::u16string wrongFormatMessage()
{
    return u"ファイル形式が違います。";
}

std::u16string readFailureMessage(const QuestionFileError &e)
{
    std::u16string message = u"ファイルを読み込めませんでした。";
    message += u"\n";
    if (e.line > 0)
        message += formatPlain(e.line) + u" 行目: ";
    return message + e.reason;
}

std::u16string versionMessage()
{
    return std::u16string(u"このデータファイルはバージョン") + u"1.00" + u"の" + u"\r\n" +
           u"ものではありませんが一応ロードします。";
}

std::u16string badTitleMessage(int question)
{
    return u"問題" + formatPlain(question) + u"のタイトルにファイルに保存できない文字があります。";
}

} // namespace kwe
