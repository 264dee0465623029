/*
 * Turns finding records into Japanese text by appending pieces straight to a string.
 * appendFindingLine writes the question number, the cell if there is one and the level, then lets
 * appendText pick the sentence by kind and fill in the record's numbers. findingText and
 * formatFinding start from an empty string and return the result. Nothing is kept between calls,
 * and the catalogues are read only to name an item.
 */
#include "model/finding_text.h"

#include <charconv>
#include <string_view>

#include "model/item_names.h"
#include "model/records.h"

namespace kwe {

namespace {

using namespace std::literals;

// Every text the checker's findings read. Pieces are appended to the text
// being made: a report of a busy set is thousands of them.
class TextMaker
{
public:
    // Holds a reference, so the string must outlive the maker. What the string already contains
    // stays in front of the new text.
    explicit TextMaker(std::u16string &out) : out_(out) {}

    TextMaker &operator<<(std::u16string_view text)
    {
        out_.append(text);
        return *this;
    }
    // Plain digits with a minus sign when negative.
    TextMaker &operator<<(int number)
    {
        // A 32-bit int needs at most 11 characters (-2147483648), so the conversion cannot run out
        // of room and its error code needs no check.
        char digits[16];
        // to_chars writes no terminating zero; the returned pointer is the only mark of where the
        // digits end.
        const char *const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        for (const char *c = digits; c != end; ++c)
            out_.push_back(static_cast<char16_t>(*c));
        return *this;
    }
    // Returns the maker, so a sentence can go on after the closing bracket: position(5, 12)
    // appends "(5, 12)".
    TextMaker &position(int x, int y) { return *this << u"("sv << x << u", "sv << y << u")"sv; }

private:
    std::u16string &out_;
};

std::u16string_view levelName(FindingLevel level)
{
    // Any level but Error reads as a caution. The views point at literals, which last as long as
    // the program.
    return level == FindingLevel::Error ? u"エラー"sv : u"注意"sv;
}

void appendText(std::u16string &out, const Finding &f, const Catalogues &catalogues)
{
    TextMaker text(out);
    // What an index means depends on the kind; the comments beside the FindingKind entries give
    // the order. The index must stay within 0..3.
    const auto n = [&f](size_t i) -> int { return f.numbers[i]; };
    // Without a default, a kind that has no case here appends nothing, and its line would end
    // right after the level. A new FindingKind therefore needs its own case.
    switch (f.kind) {
    case FindingKind::EmptyQuestion:
        text << u"空の問題です。"sv;
        break;
    case FindingKind::ClearConditionUnknown:
        text << u"クリア条件 "sv << n(0) << u" がカタログにありません。"sv;
        break;
    case FindingKind::NoStairs:
        text << u"階段がありません。"sv;
        break;
    case FindingKind::NoMonster:
        text << u"モンスターがいません。"sv;
        break;
    case FindingKind::TitleNotWritable:
        text << u"このタイトルはファイルに保存できません。"sv;
        break;
    case FindingKind::PlayerOffMap:
        text << u"プレイヤーがマップの外 "sv;
        text.position(n(0), n(1)) << u" にいます。"sv;
        break;
    case FindingKind::StairsOffMap:
        text << u"階段がマップの外 "sv;
        text.position(n(0), n(1)) << u" にあります。"sv;
        break;
    case FindingKind::MonsterOffMap:
        text << u"モンスターがマップの外 "sv;
        text.position(n(0), n(1)) << u" にいます。"sv;
        break;
    case FindingKind::MonsterKindUnknown:
        text << u"モンスターの種類 "sv << n(0) << u" がカタログにありません。"sv;
        break;
    case FindingKind::MonsterLevelUnknown:
        text << u"モンスターのレベル "sv << n(0) << u" がカタログにありません。"sv;
        break;
    case FindingKind::ItemNotOnMap: {
        // Filled by position: the four numbers must stand in the order of ItemRec's fields, or the
        // name is built from the wrong ones.
        const ItemRec item{f.numbers[0], f.numbers[1], f.numbers[2], f.numbers[3]};
        text << u"マップに置かれていないアイテム「"sv << ItemDisplayName(catalogues, item) << u"」があります。"sv;
        break;
    }
    case FindingKind::ItemSlotMissing:
        text << u"このマスが指すアイテムがありません（番号 "sv << n(0) << u"）。"sv;
        break;
    case FindingKind::ItemUnknown:
        text << u"カテゴリー "sv << n(0) << u"、番号 "sv << n(1) << u" のアイテムはカタログにありません。"sv;
        break;
    case FindingKind::TrapUnknown:
        text << u"ワナの種類 "sv << n(0) << u" がカタログにありません。"sv;
        break;
    case FindingKind::MonsterOnPlayer:
        text << u"プレイヤーと同じマスにモンスターがいます（表示されるのはプレイヤーだけです）。"sv;
        break;
    case FindingKind::MonstersStacked:
        text << u"同じマスにモンスターが "sv << n(0) << u" 体います（表示・編集できるのは 1 体だけです）。"sv;
        break;
    case FindingKind::PlayerOnWall:
        text << u"プレイヤーが壁の中にいます。"sv;
        break;
    case FindingKind::StairsOnWall:
        text << u"階段が壁の中にあります。"sv;
        break;
    case FindingKind::MonsterOnWall:
        text << u"モンスターが壁の中にいます。"sv;
        break;
    case FindingKind::ItemOnWall:
        text << u"アイテムが壁の中にあります。"sv;
        break;
    case FindingKind::TrapOnWall:
        text << u"ワナが壁の中にあります。"sv;
        break;
    case FindingKind::StairsUnreachable:
        text << u"階段までプレイヤーから歩いて行けません（つるはしを使う問題かもしれません）。"sv;
        break;
    case FindingKind::TurnLimitTooShort:
        text << u"制限ターン数 "sv << n(0) << u" では階段まで届きません（最短 "sv << n(1) << u" 歩）。"sv;
        break;
    case FindingKind::SameOrder:
        text << u"行動順位 "sv << n(0) << u" がほかのモンスターと同じです。"sv;
        break;
    case FindingKind::ItemValueCorrected:
        // The first number is the value held, the second its replacement: 120 and 99 read as 120
        // being out of range and becoming 99.
        text << u"アイテムの値 "sv << n(0) << u" は範囲外です（アイテム画面の OK で "sv << n(1) << u" になります）。"sv;
        break;
    case FindingKind::DifficultyOutOfRange:
        text << u"難易度 "sv << n(0) << u" は範囲外です（1～6）。"sv;
        break;
    }
}

} // namespace

std::u16string levelWord(FindingLevel level)
{
    return std::u16string(levelName(level));
}

std::u16string findingText(const Finding &finding, const Catalogues &catalogues)
{
    std::u16string text;
    appendText(text, finding, catalogues);
    return text;
}

std::u16string formatFinding(const Finding &finding, const Catalogues &catalogues)
{
    std::u16string line;
    appendFindingLine(line, finding, catalogues);
    return line;
}

void appendFindingLine(std::u16string &out, const Finding &finding, const Catalogues &catalogues)
{
    TextMaker line(out);
    line << u"問題"sv << finding.question;
    // Each part brings its own leading space, so leaving out the cell still leaves exactly one
    // space before the level.
    if (finding.cell) {
        line << u" "sv;
        line.position(finding.cell->x, finding.cell->y);
    }
    line << u" "sv << levelName(finding.level) << u": "sv;
    // Opens a second maker on the same string; since neither remembers a position, the sentence
    // lands right after the colon.
    appendText(out, finding, catalogues);
}

} // namespace kwe
