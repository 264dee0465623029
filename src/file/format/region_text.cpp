/*
 * Converts a region to line-oriented text and back, with the writing and the reading following one
 * fixed order of sections. Writing first refuses a region the text could not give back unchanged,
 * then appends everything to one TextWriter. Reading pulls lines one at a time through LineReader,
 * and RegionReader fills a single region from them. The size must be read before the rest, because
 * the number of terrain rows, the position checks and the limit on traps depend on it. The first
 * problem throws a Refusal, which decodeRegionText turns into an error result.
 */
#include "file/format/region_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>

#include "model/common.h"

namespace kwe {

namespace {

// Must match the whole first line. The shorter prefix below only tells another version from
// foreign text: "KWE region 2" gives OtherVersion, "hello" gives NotRegionText.
constexpr std::string_view kHeader = "KWE region 1";
constexpr std::string_view kHeaderPrefix = "KWE region ";
// The words that open the lines, in their order.
constexpr std::string_view kSize = "size";
constexpr std::string_view kRooms = "rooms";
constexpr std::string_view kMonsters = "monsters";
constexpr std::string_view kItems = "items";
constexpr std::string_view kTraps = "traps";
constexpr std::string_view kStairs = "stairs";
constexpr std::string_view kPlayer = "player";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kNone = "none";

// The most numbers a line holds: a monster's eight.
constexpr int kMostNumbers = 8;

// ---------------------------------------------------------------------------
// Writing

class TextWriter
{
public:
    void word(std::string_view text)
    {
        separate();
        out_ += text;
    }

    void number(int value)
    {
        separate();
        // Room for the longest 32-bit value, "-2147483648" with 11 characters, so to_chars cannot
        // run out of space. It writes no terminating zero, hence the append up to the returned
        // end.
        char digits[12];
        out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }

    // Also ends the line, so a keyword has to be written before this call and nothing can follow
    // on the same line.
    void numbers(std::initializer_list<int> values)
    {
        for (int value : values)
            number(value);
        endLine();
    }

    // Bypasses separate(), so terrain digits stand side by side without spaces. It does not mark
    // the line as started either, so endLine() must come before the next word.
    void raw(char c) { out_ += c; }

    void endLine()
    {
        out_ += '\n';
        lineStarted_ = false;
    }

    std::string take() { return std::move(out_); }

private:
    void separate()
    {
        if (lineStarted_)
            out_ += ' ';
        lineStarted_ = true;
    }

    std::string out_;
    // Whether the current line already holds a word or number, which the next one must be parted
    // from by a space.
    bool lineStarted_ = false;
};

bool isFlag(int16_t value)
{
    return value == kTrue || value == kFalse;
}

// Exact only for the two values isFlag accepts; any other would silently become 0, which is why
// textCanCarry runs first.
int asTextFlag(int16_t flag)
{
    return flag == kTrue ? 1 : 0;
}

// Whether every value of a well-formed region has a form in the text.
bool textCanCarry(const Region &r)
{
    // The same limits readCount applies on reading; a longer list would produce text that
    // decodeRegionText refuses.
    if (r.rooms.size() > kMaxRooms || r.monsters.size() > kMaxMonsters || r.itemCount() > kMaxItems)
        return false;
    // Terrain is written as a single character counted up from '0', so 10 would come out as ':'
    // and not as a digit.
    for (const RegionCell &cell : r.cells)
        if (cell.terrain < 0 || cell.terrain > 9 || (cell.item && !isFlag(cell.item->Cursed)))
            return false;
    for (const MonsterRec &m : r.monsters)
        if (!isFlag(m.Waiting))
            return false;
    return true;
}

void writePosition(TextWriter &w, std::string_view keyword, const std::optional<Cell> &cell)
{
    w.word(keyword);
    if (cell) {
        w.numbers({cell->x, cell->y});
    } else {
        w.word(kNone);
        w.endLine();
    }
}

// ---------------------------------------------------------------------------
// Reading

struct Refusal {
    // Thrown from any depth of the reading code and caught in decodeRegionText, so the parsing
    // functions need no error returns.
    RegionTextError error;
};

[[noreturn]] void fail(int line, RegionTextFault fault)
{
    throw Refusal{{line, fault}};
}

// The lines of the text, one at a time, without their line ends.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // A final line end leaves nothing to read: after "end\n" this is true, while "end\n\n" still
    // holds one empty line, which read() refuses as TrailingData.
    bool atEnd() const { return pos_ >= text_.size(); }
    int line() const { return line_; }

    std::string_view next()
    {
        if (atEnd())
            fail(line_ + 1, RegionTextFault::Truncated);
        ++line_;
        const size_t lf = text_.find('\n', pos_);
        const size_t end = lf == std::string_view::npos ? text_.size() : lf;
        std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = lf == std::string_view::npos ? text_.size() : lf + 1;
        // Drops one CR only; a second one stays in the line and makes it fail its comparison or
        // parse.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    // Only a view, and the lines handed out point into it too, so the caller's text must outlive
    // the reader.
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One number: an optional minus sign and digits without a leading zero.
int16_t parseNumber(std::string_view word, int line)
{
    const bool negative = !word.empty() && word.front() == '-';
    const std::string_view digits = negative ? word.substr(1) : word;
    // Refuses "", "-", "007" and "-0" but lets "0" through, so each value has exactly one
    // spelling.
    if (digits.empty() || (digits.front() == '0' && (digits.size() > 1 || negative)))
        fail(line, RegionTextFault::Malformed);
    for (char c : digits)
        if (!isDigit(c))
            fail(line, RegionTextFault::Malformed);
    // Comes after the digit check, so "123456x" is Malformed while "123456" is OutOfRange. With
    // five digits at most, the sum below stays within 99999 and cannot overflow.
    if (digits.size() > 5)
        fail(line, RegionTextFault::OutOfRange);
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    // The sign goes on before the range check, so -32768 passes while 32768 is refused.
    value = negative ? -value : value;
    if (value < INT16_MIN || value > INT16_MAX)
        fail(line, RegionTextFault::OutOfRange);
    return static_cast<int16_t>(value);
}

using Numbers = std::array<int16_t, kMostNumbers>;

// A line of exactly `count` numbers, after `keyword` and a space when there
// is a keyword.
Numbers parseNumbers(std::string_view text, std::string_view keyword, int count, int line)
{
    if (!keyword.empty()) {
        // substr shortens itself on a short line, so this cannot throw. A longer word such as
        // "roomsX 3" passes here and fails at the space check below.
        if (text.substr(0, keyword.size()) != keyword)
            fail(line, RegionTextFault::Malformed);
        text.remove_prefix(keyword.size());
        if (count > 0) {
            if (text.empty() || text.front() != ' ')
                fail(line, RegionTextFault::Malformed);
            text.remove_prefix(1);
        }
    }
    // Slots from count upwards stay 0.
    Numbers numbers{};
    for (int i = 0; i < count; ++i) {
        const size_t space = text.find(' ');
        const bool last = i + 1 == count;
        // The last number must have no space after it and every earlier one must have one. With
        // count 2, "3 4" passes; "3" fails at the first number, and "3 4 5" and "3  4" fail at the
        // second.
        if (last != (space == std::string_view::npos))
            fail(line, RegionTextFault::Malformed);
        numbers[static_cast<size_t>(i)] = parseNumber(text.substr(0, space), line);
        text.remove_prefix(last ? text.size() : space + 1);
    }
    if (!text.empty())
        fail(line, RegionTextFault::Malformed);
    return numbers;
}

// Good for one read: the region is moved out at the end, and on a refusal the half-filled one is
// dropped together with the reader.
class RegionReader
{
public:
    explicit RegionReader(std::string_view text) : lines_(text) {}

    Region read()
    {
        readHeader();
        readSize();
        readTerrain();
        readRooms();
        readMonsters();
        readItems();
        readTraps();
        region_.stairs = readPosition(kStairs);
        region_.player = readPosition(kPlayer);
        if (lines_.next() != kEnd)
            fail(lines_.line(), RegionTextFault::Malformed);
        if (!lines_.atEnd())
            fail(lines_.line() + 1, RegionTextFault::TrailingData);
        // The explicit move is needed because a member, unlike a local variable, would be copied
        // on return.
        return std::move(region_);
    }

private:
    void readHeader()
    {
        // Without this check, empty input would be reported by next() as Truncated.
        if (lines_.atEnd())
            fail(1, RegionTextFault::NotRegionText);
        const std::string_view header = lines_.next();
        if (header == kHeader)
            return;
        if (header.substr(0, kHeaderPrefix.size()) == kHeaderPrefix)
            fail(1, RegionTextFault::OtherVersion);
        fail(1, RegionTextFault::NotRegionText);
    }

    void readSize()
    {
        const Numbers size = numbers(kSize, 2);
        // Checked before the region is created, so a huge size in the text cannot cause a huge
        // allocation.
        if (size[0] < 1 || size[0] > kMapColumns || size[1] < 1 || size[1] > kMapRows)
            fail(lines_.line(), RegionTextFault::OutOfRange);
        region_ = blankRegion(size[0], size[1]);
    }

    void readTerrain()
    {
        for (int y = 0; y < region_.height; ++y) {
            const std::string_view row = lines_.next();
            // The exact length makes the indexing below valid and also catches extra characters at
            // the end of a row.
            if (row.size() != static_cast<size_t>(region_.width))
                fail(lines_.line(), RegionTextFault::Malformed);
            for (int x = 0; x < region_.width; ++x) {
                const char c = row[static_cast<size_t>(x)];
                if (!isDigit(c))
                    fail(lines_.line(), RegionTextFault::Malformed);
                region_.at(x, y).terrain = static_cast<int16_t>(c - '0');
            }
        }
    }

    void readRooms()
    {
        const int count = readCount(kRooms, kMaxRooms);
        for (int i = 0; i < count; ++i) {
            const Numbers n = numbers("", 4);
            requireInside(n[0], n[1]);
            requireInside(n[2], n[3]);
            region_.rooms.push_back({n[0], n[1], n[2], n[3]});
        }
    }

    void readMonsters()
    {
        const int count = readCount(kMonsters, kMaxMonsters);
        for (int i = 0; i < count; ++i) {
            const Numbers n = numbers("", 8);
            requireInside(n[0], n[1]);
            if (n[2] == kEmptyKind)
                fail(lines_.line(), RegionTextFault::OutOfRange);
            // The text puts the position first, but the record starts with kind and level, so n[2]
            // and n[3] lead here. The order has to match MonsterRec's fields and the line
            // encodeRegionText writes.
            region_.monsters.push_back({n[2], n[3], n[0], n[1], n[4], n[5], flag(n[6]), n[7]});
        }
    }

    void readItems()
    {
        const int count = readCount(kItems, kMaxItems);
        for (int i = 0; i < count; ++i) {
            const Numbers n = numbers("", 6);
            // The position is checked first, then the flag, then the duplicate, so a second item
            // on a cell with a cursed value of 5 is reported as OutOfRange.
            RegionCell &cell = cellAt(n[0], n[1]);
            const ItemRec item{n[2], n[3], n[4], flag(n[5])};
            if (cell.item)
                fail(lines_.line(), RegionTextFault::DuplicateCell);
            cell.item = item;
        }
    }

    void readTraps()
    {
        // One trap per cell at most, so the cell count is the limit: 20 for a region of 5 by 4.
        const int count = readCount(kTraps, region_.width * region_.height);
        for (int i = 0; i < count; ++i) {
            const Numbers n = numbers("", 3);
            RegionCell &cell = cellAt(n[0], n[1]);
            // kNoTrap also marks a cell as free in the duplicate check below; if it were accepted,
            // a second line for the same cell would go unnoticed.
            if (n[2] == kNoTrap)
                fail(lines_.line(), RegionTextFault::OutOfRange);
            if (cell.trap != kNoTrap)
                fail(lines_.line(), RegionTextFault::DuplicateCell);
            cell.trap = n[2];
        }
    }

    std::optional<Cell> readPosition(std::string_view keyword)
    {
        const std::string_view line = lines_.next();
        // The length is compared first, which keeps the index of the space within the line.
        // "stairs none" must be exactly 6 + 1 + 4 = 11 characters; anything else goes on to be
        // parsed as two numbers.
        if (line.size() == keyword.size() + 1 + kNone.size() && line.substr(0, keyword.size()) == keyword &&
            line[keyword.size()] == ' ' && line.substr(keyword.size() + 1) == kNone)
            return std::nullopt;
        const Numbers n = parseNumbers(line, keyword, 2, lines_.line());
        requireInside(n[0], n[1]);
        return Cell{n[0], n[1]};
    }

    Numbers numbers(std::string_view keyword, int count)
    {
        const std::string_view line = lines_.next();
        return parseNumbers(line, keyword, count, lines_.line());
    }

    // Refuses a bad count before any entry is read. With a limit of 127, "items 128" is TooMany,
    // but "items 40000" is OutOfRange because it already fails as a 16-bit number.
    int readCount(std::string_view keyword, int limit)
    {
        const int count = numbers(keyword, 1)[0];
        if (count < 0)
            fail(lines_.line(), RegionTextFault::OutOfRange);
        if (count > limit)
            fail(lines_.line(), RegionTextFault::TooMany);
        return count;
    }

    // The reverse of asTextFlag. The stored kTrue is not the 1 of the text, so the number must not
    // be put into a record directly.
    int16_t flag(int16_t value) const
    {
        if (value != 0 && value != 1)
            fail(lines_.line(), RegionTextFault::OutOfRange);
        return value == 1 ? kTrue : kFalse;
    }

    void requireInside(int x, int y) const
    {
        if (!region_.contains(x, y))
            fail(lines_.line(), RegionTextFault::OffRegion);
    }

    // The check has to come before at(), since the position is taken straight from the text.
    RegionCell &cellAt(int x, int y)
    {
        requireInside(x, y);
        return region_.at(x, y);
    }

    LineReader lines_;
    Region region_;
};

} // namespace

std::optional<std::string> encodeRegionText(const Region &r)
{
    // Everything below writes without further checks and relies on these two.
    if (!isWellFormed(r) || !textCanCarry(r))
        return std::nullopt;
    TextWriter w;
    w.word(kHeader);
    w.endLine();
    w.word(kSize);
    w.numbers({r.width, r.height});
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x)
            w.raw(static_cast<char>('0' + r.at(x, y).terrain));
        w.endLine();
    }

    w.word(kRooms);
    w.numbers({static_cast<int>(r.rooms.size())});
    for (const RoomRec &room : r.rooms)
        w.numbers({room.X1, room.Y1, room.X2, room.Y2});

    w.word(kMonsters);
    w.numbers({static_cast<int>(r.monsters.size())});
    for (const MonsterRec &m : r.monsters)
        w.numbers({m.X, m.Y, m.Kind, m.Level, m.DirX, m.DirY, asTextFlag(m.Waiting), m.Order});

    w.word(kItems);
    w.numbers({r.itemCount()});
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            // An item record carries no position; it comes from the loop. Going row by row also
            // gives equal regions the same text, whatever order their items were placed in.
            if (const std::optional<ItemRec> &item = r.at(x, y).item)
                w.numbers({x, y, item->Category, item->Index, item->Value, asTextFlag(item->Cursed)});
        }
    }

    // Counted in a pass of its own because the number stands before the lines it announces.
    int traps = 0;
    for (const RegionCell &cell : r.cells)
        traps += cell.trap != kNoTrap ? 1 : 0;
    w.word(kTraps);
    w.numbers({traps});
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (const int16_t code = r.at(x, y).trap; code != kNoTrap)
                w.numbers({x, y, code});

    writePosition(w, kStairs, r.stairs);
    writePosition(w, kPlayer, r.player);
    w.word(kEnd);
    w.endLine();
    return w.take();
}

RegionTextRead decodeRegionText(std::string_view bytes)
{
    RegionTextRead result;
    try {
        // The region is assigned only once read() has returned, so a refusal leaves it empty.
        // Running out of memory is not a Refusal and passes through to the caller.
        result.region = RegionReader(bytes).read();
    } catch (const Refusal &refusal) {
        result.error = refusal.error;
    }
    return result;
}

std::u16string regionTextErrorMessage(const RegionTextError &error)
{
    std::u16string reason;
    switch (error.fault) {
    case RegionTextFault::None:
        // No fault gives an empty string, without even the general first sentence.
        return {};
    case RegionTextFault::NotRegionText:
        reason = u"範囲のデータではありません。";
        break;
    case RegionTextFault::OtherVersion:
        reason = u"範囲のデータのバージョンが違います。";
        break;
    case RegionTextFault::Truncated:
        reason = u"行がありません。";
        break;
    case RegionTextFault::Malformed:
        reason = u"書式が違います。";
        break;
    case RegionTextFault::OutOfRange:
        reason = u"数値が範囲外です。";
        break;
    case RegionTextFault::OffRegion:
        reason = u"座標が範囲の外です。";
        break;
    case RegionTextFault::TooMany:
        reason = u"数が多すぎます。";
        break;
    case RegionTextFault::DuplicateCell:
        reason = u"同じマスに二つあります。";
        break;
    case RegionTextFault::TrailingData:
        reason = u"終わりの後に続きがあります。";
        break;
    }
    std::u16string message = u"範囲のデータを読み込めませんでした。\n";
    if (error.line > 0)
        message += formatPlain(error.line) + u" 行目: ";
    return message + reason;
}

} // namespace kwe
