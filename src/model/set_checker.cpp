#include "model/set_checker.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>

#include "model/common.h"
#include "model/item_names.h"
#include "model/item_rules.h"

namespace kwe {

namespace {

// Every text the checker writes.
namespace texts {

std::u16string number(int value)
{
    return formatPlain(value);
}

std::u16string position(int x, int y)
{
    return u"(" + number(x) + u", " + number(y) + u")";
}

const std::u16string kEmptyQuestion = u"空の問題です。";
const std::u16string kNoStairs = u"階段がありません。";
const std::u16string kNoMonster = u"モンスターがいません。";
const std::u16string kTitleNotWritable = u"このタイトルはファイルに保存できません。";
const std::u16string kMonsterOnPlayer =
    u"プレイヤーと同じマスにモンスターがいます（表示されるのはプレイヤーだけです）。";
const std::u16string kPlayerOnWall = u"プレイヤーが壁の中にいます。";
const std::u16string kStairsOnWall = u"階段が壁の中にあります。";
const std::u16string kMonsterOnWall = u"モンスターが壁の中にいます。";
const std::u16string kItemOnWall = u"アイテムが壁の中にあります。";
const std::u16string kTrapOnWall = u"ワナが壁の中にあります。";
const std::u16string kStairsUnreachable =
    u"階段までプレイヤーから歩いて行けません（つるはしを使う問題かもしれません）。";

std::u16string clearConditionUnknown(int condition)
{
    return u"クリア条件 " + number(condition) + u" がカタログにありません。";
}

std::u16string playerOffMap(int x, int y)
{
    return u"プレイヤーがマップの外 " + position(x, y) + u" にいます。";
}

std::u16string stairsOffMap(int x, int y)
{
    return u"階段がマップの外 " + position(x, y) + u" にあります。";
}

std::u16string monsterOffMap(int x, int y)
{
    return u"モンスターがマップの外 " + position(x, y) + u" にいます。";
}

std::u16string monsterKindUnknown(int kind)
{
    return u"モンスターの種類 " + number(kind) + u" がカタログにありません。";
}

std::u16string monsterLevelUnknown(int level)
{
    return u"モンスターのレベル " + number(level) + u" がカタログにありません。";
}

std::u16string itemNotOnMap(const std::u16string &name)
{
    return u"マップに置かれていないアイテム「" + name + u"」があります。";
}

std::u16string itemSlotMissing(int slot)
{
    return u"このマスが指すアイテムがありません（番号 " + number(slot) + u"）。";
}

std::u16string itemUnknown(int category, int index)
{
    return u"カテゴリー " + number(category) + u"、番号 " + number(index) + u" のアイテムはカタログにありません。";
}

std::u16string trapUnknown(int code)
{
    return u"ワナの種類 " + number(code) + u" がカタログにありません。";
}

std::u16string monstersStacked(int count)
{
    return u"同じマスにモンスターが " + number(count) + u" 体います（表示・編集できるのは 1 体だけです）。";
}

std::u16string turnLimitTooShort(int limit, int steps)
{
    return u"制限ターン数 " + number(limit) + u" では階段まで届きません（最短 " + number(steps) + u" 歩）。";
}

std::u16string sameOrder(int order)
{
    return u"行動順位 " + number(order) + u" がほかのモンスターと同じです。";
}

std::u16string itemValueCorrected(int value, int stored)
{
    return u"アイテムの値 " + number(value) + u" は範囲外です（アイテム画面の OK で " + number(stored) +
           u" になります）。";
}

std::u16string difficultyOutOfRange(int difficulty)
{
    return u"難易度 " + number(difficulty) + u" は範囲外です（1～6）。";
}

} // namespace texts

// The rules in the order their findings are listed: errors, then cautions.
enum class Rule {
    ClearCondition,
    Title,
    PlayerOffMap,
    StairsOffMap,
    MonsterOffMap,
    MonsterKind,
    MonsterLevel,
    ItemNotOnMap,
    ItemName,
    TrapCode,
    MonsterOnPlayer,
    MonstersStacked,
    PlayerOnWall,
    StairsOnWall,
    MonsterOnWall,
    ItemOnWall,
    TrapOnWall,
    StairsUnreachable,
    TurnLimit,
    SameOrder,
    ItemValue,
    Difficulty,
};

constexpr int kLowestDifficulty = 1;
constexpr int kHighestDifficulty = 6;
constexpr int kUnreachable = -1;

std::optional<Cell> cellIfOnMap(int x, int y)
{
    if (!isMapCell(x, y))
        return std::nullopt;
    return Cell{x, y};
}

// Fewest steps from the player to the stairs through open space, moving to
// any of the eight neighbours: every cell entered, the stairs cell too, is
// open space; only the player's own cell may be anything. Both cells must be
// map cells. The search runs on the grid with its border ring, which is
// never entered, so that a neighbour is a fixed offset.
int stepsToStairs(const Question &q, int fromX, int fromY, int toX, int toY)
{
    constexpr int kCells = kGridColumns * kGridRows;
    constexpr int16_t kBlocked = -2;
    const auto indexOf = [](int x, int y) { return y * kGridColumns + x; };
    constexpr std::array<int, 8> kNeighbours = {
        -kGridColumns - 1, -kGridColumns, -kGridColumns + 1, -1, 1, kGridColumns - 1, kGridColumns, kGridColumns + 1,
    };

    std::array<int16_t, kCells> steps;
    steps.fill(kBlocked);
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x)
            if (q.Terrain(x, y) == kTerrainSpace)
                steps[static_cast<size_t>(indexOf(x, y))] = kUnreachable;
    const int from = indexOf(fromX, fromY);
    const int to = indexOf(toX, toY);
    if (from == to)
        return 0;
    steps[static_cast<size_t>(from)] = 0;

    std::array<int16_t, kCells> queue;
    int head = 0;
    int tail = 0;
    queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(from);
    while (head < tail) {
        const int cell = queue[static_cast<size_t>(head++)];
        const int16_t next = static_cast<int16_t>(steps[static_cast<size_t>(cell)] + 1);
        for (const int offset : kNeighbours) {
            const int neighbour = cell + offset;
            if (steps[static_cast<size_t>(neighbour)] != kUnreachable)
                continue;
            if (neighbour == to)
                return next;
            steps[static_cast<size_t>(neighbour)] = next;
            queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(neighbour);
        }
    }
    return kUnreachable;
}

class QuestionChecker
{
public:
    QuestionChecker(int number, const Question &q, const Catalogues &catalogues, const TitleTest &canCarryTitle)
        : number_(number), q_(q), catalogues_(catalogues), canCarryTitle_(canCarryTitle)
    {
        const int count = std::clamp<int>(q.MonsterCount, 0, kMaxMonsters);
        for (int i = 1; i <= count; ++i)
            if (q.Monsters[static_cast<size_t>(i)].Kind != kEmptyKind)
                monsters_.push_back(&q.Monsters[static_cast<size_t>(i)]);
    }

    std::vector<Finding> run()
    {
        checkHeader();
        checkPlayerAndStairs();
        checkMonsters();
        checkItems();
        checkTraps();
        checkWay();
        return sorted();
    }

private:
    struct Entry {
        Rule rule;
        Finding finding;
    };

    void add(Rule rule, FindingLevel level, std::optional<Cell> cell, std::u16string text)
    {
        entries_.push_back({rule, Finding{number_, cell, level, std::move(text)}});
    }
    void error(Rule rule, std::optional<Cell> cell, std::u16string text)
    {
        add(rule, FindingLevel::Error, cell, std::move(text));
    }
    void caution(Rule rule, std::optional<Cell> cell, std::u16string text)
    {
        add(rule, FindingLevel::Caution, cell, std::move(text));
    }

    bool isWall(int x, int y) const { return isMapCell(x, y) && q_.Terrain(x, y) == kTerrainWall; }
    bool stairsPlaced() const { return q_.StairsX != 0; }
    const MonsterRec &player() const { return q_.Monsters[0]; }

    void checkHeader()
    {
        const int condition = q_.ClearCondition;
        const bool known = condition >= 0 && condition < static_cast<int>(catalogues_.ClearConditions.size()) &&
                           !catalogues_.ClearConditions[static_cast<size_t>(condition)].empty();
        if (!known)
            error(Rule::ClearCondition, std::nullopt, texts::clearConditionUnknown(condition));
        else if (condition == 0 && !stairsPlaced())
            error(Rule::ClearCondition, std::nullopt, texts::kNoStairs);
        else if (condition == 1 && monsters_.empty())
            error(Rule::ClearCondition, std::nullopt, texts::kNoMonster);

        if (!canCarryTitle_(q_.Title))
            error(Rule::Title, std::nullopt, texts::kTitleNotWritable);

        if (q_.Difficulty < kLowestDifficulty || q_.Difficulty > kHighestDifficulty)
            caution(Rule::Difficulty, std::nullopt, texts::difficultyOutOfRange(q_.Difficulty));
    }

    void checkPlayerAndStairs()
    {
        const MonsterRec &p = player();
        if (!isMapCell(p.X, p.Y))
            error(Rule::PlayerOffMap, std::nullopt, texts::playerOffMap(p.X, p.Y));
        else if (isWall(p.X, p.Y))
            caution(Rule::PlayerOnWall, Cell{p.X, p.Y}, texts::kPlayerOnWall);

        if (!stairsPlaced())
            return;
        if (!isMapCell(q_.StairsX, q_.StairsY))
            error(Rule::StairsOffMap, std::nullopt, texts::stairsOffMap(q_.StairsX, q_.StairsY));
        else if (isWall(q_.StairsX, q_.StairsY))
            caution(Rule::StairsOnWall, Cell{q_.StairsX, q_.StairsY}, texts::kStairsOnWall);
    }

    void checkMonsters()
    {
        const MonsterRec &p = player();
        bool monsterOnPlayer = false;
        for (size_t i = 0; i < monsters_.size(); ++i) {
            const MonsterRec &m = *monsters_[i];
            const std::optional<Cell> cell = cellIfOnMap(m.X, m.Y);
            if (!cell)
                error(Rule::MonsterOffMap, std::nullopt, texts::monsterOffMap(m.X, m.Y));
            if (catalogues_.monsterKindLabel(m.Kind).empty())
                error(Rule::MonsterKind, cell, texts::monsterKindUnknown(m.Kind));
            if (m.Level < 1 || m.Level > kMonsterLevels)
                error(Rule::MonsterLevel, cell, texts::monsterLevelUnknown(m.Level));
            if (cell && isWall(m.X, m.Y))
                caution(Rule::MonsterOnWall, cell, texts::kMonsterOnWall);

            bool sharesEarlierCell = false;
            bool sharesEarlierOrder = false;
            for (size_t j = 0; j < i; ++j) {
                sharesEarlierCell |= monsters_[j]->X == m.X && monsters_[j]->Y == m.Y;
                sharesEarlierOrder |= monsters_[j]->Order == m.Order;
            }
            if (sharesEarlierOrder)
                caution(Rule::SameOrder, cell, texts::sameOrder(m.Order));
            if (!cell)
                continue;
            if (m.X == p.X && m.Y == p.Y)
                monsterOnPlayer = true;
            if (!sharesEarlierCell) {
                const auto onThisCell =
                    std::count_if(monsters_.begin() + static_cast<std::ptrdiff_t>(i), monsters_.end(),
                                  [&](const MonsterRec *other) { return other->X == m.X && other->Y == m.Y; });
                if (onThisCell > 1)
                    caution(Rule::MonstersStacked, cell, texts::monstersStacked(static_cast<int>(onThisCell)));
            }
        }
        if (monsterOnPlayer)
            caution(Rule::MonsterOnPlayer, Cell{p.X, p.Y}, texts::kMonsterOnPlayer);
    }

    // Only the map cells count: a file carries nothing of the border ring.
    void checkItems()
    {
        std::array<bool, kMaxItems + 1> named{};
        for (int y = 1; y <= kMapRows; ++y) {
            for (int x = 1; x <= kMapColumns; ++x) {
                const int slot = q_.ItemAt(x, y);
                if (slot == 0)
                    continue;
                const Cell cell{x, y};
                if (isWall(x, y))
                    caution(Rule::ItemOnWall, cell, texts::kItemOnWall);
                if (slot < 1 || slot > kMaxItems) {
                    error(Rule::ItemName, cell, texts::itemSlotMissing(slot));
                    continue;
                }
                named[static_cast<size_t>(slot)] = true;
                checkItem(q_.Items[static_cast<size_t>(slot)], cell);
            }
        }
        // A slot in use that no map cell names is lost when the set is written.
        for (int slot = 1; slot <= kMaxItems; ++slot)
            if (q_.Items[static_cast<size_t>(slot)].Category != kFreeItem && !named[static_cast<size_t>(slot)])
                error(Rule::ItemNotOnMap, std::nullopt,
                      texts::itemNotOnMap(ItemDisplayName(catalogues_, q_.Items[static_cast<size_t>(slot)])));
    }

    void checkItem(const ItemRec &item, Cell cell)
    {
        // The free slot's category 11 has a catalogue entry the dialog never
        // offers; only categories 0..10 name an item.
        const bool offered =
            item.Category >= 0 && item.Category < kOfferedCategories && item.Index >= 0 && item.Index < kItemIndexCount;
        if (!offered ||
            catalogues_.ItemCatalog[static_cast<size_t>(item.Category)][static_cast<size_t>(item.Index)].Name.empty()) {
            error(Rule::ItemName, cell, texts::itemUnknown(item.Category, item.Index));
            return;
        }
        const int16_t stored = itemAsStored(item).Value;
        if (item.Value != stored)
            caution(Rule::ItemValue, cell, texts::itemValueCorrected(item.Value, stored));
    }

    void checkTraps()
    {
        for (int y = 1; y <= kMapRows; ++y) {
            for (int x = 1; x <= kMapColumns; ++x) {
                const int code = q_.TrapAt(x, y);
                if (code == kNoTrap)
                    continue;
                const Cell cell{x, y};
                if (catalogues_.trapName(code).empty())
                    error(Rule::TrapCode, cell, texts::trapUnknown(code));
                if (isWall(x, y))
                    caution(Rule::TrapOnWall, cell, texts::kTrapOnWall);
            }
        }
    }

    void checkWay()
    {
        const MonsterRec &p = player();
        if (!stairsPlaced() || !isMapCell(q_.StairsX, q_.StairsY) || !isMapCell(p.X, p.Y))
            return;
        const Cell stairs{q_.StairsX, q_.StairsY};
        const int steps = stepsToStairs(q_, p.X, p.Y, stairs.x, stairs.y);
        if (steps == kUnreachable)
            caution(Rule::StairsUnreachable, stairs, texts::kStairsUnreachable);
        else if (q_.TurnLimit > 0 && q_.TurnLimit < steps)
            caution(Rule::TurnLimit, stairs, texts::turnLimitTooShort(q_.TurnLimit, steps));
    }

    std::vector<Finding> sorted()
    {
        // Sorted by a packed key (rule, cell or none, row, column, order of
        // finding), so that the findings themselves move only once.
        std::vector<uint64_t> keys;
        keys.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i) {
            const std::optional<Cell> &cell = entries_[i].finding.cell;
            keys.push_back(static_cast<uint64_t>(entries_[i].rule) << 48 | uint64_t{cell.has_value()} << 47 |
                           static_cast<uint64_t>(cell ? cell->y : 0) << 39 |
                           static_cast<uint64_t>(cell ? cell->x : 0) << 31 | i);
        }
        if (!std::is_sorted(keys.begin(), keys.end()))
            std::sort(keys.begin(), keys.end());
        std::vector<Finding> findings;
        findings.reserve(entries_.size());
        for (const uint64_t key : keys)
            findings.push_back(std::move(entries_[static_cast<size_t>(key & 0x7FFFFFFF)].finding));
        return findings;
    }

    int number_;
    const Question &q_;
    const Catalogues &catalogues_;
    const TitleTest &canCarryTitle_;
    std::vector<const MonsterRec *> monsters_; // the placed monsters, in list order
    std::vector<Entry> entries_;
};

} // namespace

std::u16string levelWord(FindingLevel level)
{
    return level == FindingLevel::Error ? u"エラー" : u"注意";
}

bool isEmptyQuestion(const Question &q)
{
    const Question empty = emptyQuestion();
    if (q.Title != empty.Title || q.ClearCondition != empty.ClearCondition || q.TurnLimit != empty.TurnLimit ||
        q.Difficulty != empty.Difficulty)
        return false;
    // What a file carries: the map cells, not the border ring.
    for (int x = 1; x <= kMapColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            if (q.Terrain(x, y) != empty.Terrain(x, y) || q.ItemAt(x, y) != empty.ItemAt(x, y) ||
                q.TrapAt(x, y) != empty.TrapAt(x, y))
                return false;
        }
    }
    for (int slot = 1; slot <= kMaxItems; ++slot)
        if (q.Items[static_cast<size_t>(slot)].Category != kFreeItem)
            return false;
    return q.MonsterCount == empty.MonsterCount && q.RoomCount == empty.RoomCount && q.StairsX == empty.StairsX &&
           q.StairsY == empty.StairsY && q.Monsters[0].X == empty.Monsters[0].X &&
           q.Monsters[0].Y == empty.Monsters[0].Y && q.PlayerMaxHP == empty.PlayerMaxHP;
}

std::vector<Finding> checkQuestion(int number, const Question &question, const Catalogues &catalogues,
                                   const TitleTest &canCarryTitle)
{
    if (isEmptyQuestion(question))
        return {Finding{number, std::nullopt, FindingLevel::Caution, texts::kEmptyQuestion}};
    return QuestionChecker(number, question, catalogues, canCarryTitle).run();
}

std::vector<Finding> checkSet(const QuestionBank &bank, const Catalogues &catalogues, const TitleTest &canCarryTitle)
{
    std::vector<Finding> findings;
    for (size_t q = 0; q < bank.size(); ++q) {
        std::vector<Finding> more = checkQuestion(static_cast<int>(q) + 1, bank[q], catalogues, canCarryTitle);
        findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return findings;
}

std::u16string formatFinding(const Finding &finding)
{
    std::u16string line = u"問題" + formatPlain(finding.question);
    if (finding.cell)
        line += u" " + texts::position(finding.cell->x, finding.cell->y);
    return line + u" " + levelWord(finding.level) + u": " + finding.text;
}

} // namespace kwe
