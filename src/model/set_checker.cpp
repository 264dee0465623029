/*
 * Tests questions against the catalogues and their own map and reports findings without changing
 * the question. An empty question yields a single caution and skips the detailed tests. For any
 * other, a QuestionChecker gathers the placed monsters, lets its checks write findings to a
 * scratch list as they come, and then appends them to the output grouped by rule and ordered by
 * cell. The scratch list is shared by the questions of a set, so the checker clears it on
 * construction and has to run before the next one is built.
 */
#include "model/set_checker.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/item_rules.h"
#include "model/way_to_stairs.h"

namespace kwe {

namespace {

// The findings of one rule are listed together, in the order of the kinds;
// a rule that can say one of several things lists them as one.
size_t ruleOf(FindingKind kind)
{
    // Kinds folded into one rule are ordered by cell among themselves, not by kind: an ItemUnknown
    // in row 2 comes before an ItemSlotMissing in row 5.
    switch (kind) {
    case FindingKind::NoStairs:
    case FindingKind::NoMonster:
        return static_cast<size_t>(FindingKind::ClearConditionUnknown);
    case FindingKind::ItemUnknown:
        return static_cast<size_t>(FindingKind::ItemSlotMissing);
    default:
        return static_cast<size_t>(kind);
    }
}

// One bucket for each kind, so that a kind's value can index the buckets directly; those of
// NoStairs, NoMonster and ItemUnknown stay empty.
constexpr size_t kRuleCount = kFindingKindCount;

constexpr int kLowestDifficulty = 1;
constexpr int kHighestDifficulty = 6;

// A position off the map gives no cell, which puts findings about it ahead of the others of their
// rule.
std::optional<Cell> cellIfOnMap(int x, int y)
{
    if (!isMapCell(x, y))
        return std::nullopt;
    return Cell{x, y};
}

// The order within a rule: findings without a cell first, then row by row.
uint32_t cellKey(const Finding &f)
{
    // Bit 16 lifts every real cell above the key 0 of a finding without one, and y sits above x so
    // that the row decides first. Cell (5, 2) gives 65536 + 512 + 5 = 66053 and (1, 3) gives
    // 66305, so (5, 2) comes first. This holds while x and y each fit in eight bits.
    return f.cell ? 1u << 16 | static_cast<uint32_t>(f.cell->y) << 8 | static_cast<uint32_t>(f.cell->x) : 0;
}

// Good for one run: the scratch list is not emptied afterwards, so a second run would report
// everything twice. It keeps references and pointers into what it is given, which must outlive it.
class QuestionChecker
{
public:
    // `entries` is scratch room, kept from one question to the next.
    QuestionChecker(int number, const Question &q, const Catalogues &catalogues, const TitleTest &canCarryTitle,
                    std::vector<Finding> &entries)
        : number_(number), q_(q), catalogues_(catalogues), canCarryTitle_(canCarryTitle), entries_(entries)
    {
        // The count is clamped so that a wrong value cannot lead past the list, and entry 0 is
        // left out because it is the player. With a count of 3 and entry 2 empty, monsters_ holds
        // entries 1 and 3.
        const int count = std::clamp<int>(q.MonsterCount, 0, kMaxMonsters);
        for (int i = 1; i <= count; ++i)
            if (q.Monsters[static_cast<size_t>(i)].Kind != kEmptyKind)
                monsters_[monsterCount_++] = &q.Monsters[static_cast<size_t>(i)];
        entries_.clear();
    }

    // Appends the question's findings to `out` in their order.
    void run(std::vector<Finding> &out)
    {
        // The order of the checks does not show in the output, since no two of them report under
        // the same rule. Only appendSorted has to come last.
        checkHeader();
        checkPlayerAndStairs();
        checkMonsters();
        checkItems();
        checkTraps();
        checkWay();
        appendSorted(out);
    }

private:
    // The numbers the finding's text names, in its order.
    void add(FindingLevel level, std::optional<Cell> cell, FindingKind kind, std::array<int, 4> numbers)
    {
        // The numbers start at 0, so the places a caller leaves out stay 0.
        Finding f{number_, cell, level, kind, {}};
        for (size_t i = 0; i < numbers.size(); ++i)
            f.numbers[i] = static_cast<int16_t>(numbers[i]);
        entries_.push_back(f);
    }
    void error(std::optional<Cell> cell, FindingKind kind, std::array<int, 4> numbers = {})
    {
        add(FindingLevel::Error, cell, kind, numbers);
    }
    void caution(std::optional<Cell> cell, FindingKind kind, std::array<int, 4> numbers = {})
    {
        add(FindingLevel::Caution, cell, kind, numbers);
    }

    // False for a position off the map, so the border ring is not taken for a wall under something
    // misplaced.
    bool isWall(int x, int y) const { return isMapCell(x, y) && q_.Terrain(x, y) == kTerrainWall; }
    // Column 0 alone marks absent stairs; whatever row is stored beside it is ignored.
    bool stairsPlaced() const { return q_.StairsX != 0; }
    const MonsterRec &player() const { return q_.Monsters[0]; }

    void checkHeader()
    {
        const int condition = q_.ClearCondition;
        // The range test guards the indexing and so comes first; an entry with an empty name
        // counts as unknown too. Conditions 0 and 1 are then tested for what they need, stairs or
        // a monster, so at most one of the three findings arises.
        const bool known = condition >= 0 && condition < static_cast<int>(catalogues_.ClearConditions.size()) &&
                           !catalogues_.ClearConditions[static_cast<size_t>(condition)].empty();
        if (!known)
            error(std::nullopt, FindingKind::ClearConditionUnknown, {condition});
        else if (condition == 0 && !stairsPlaced())
            error(std::nullopt, FindingKind::NoStairs);
        else if (condition == 1 && monsterCount_ == 0)
            error(std::nullopt, FindingKind::NoMonster);

        if (!canCarryTitle_(q_.Title))
            error(std::nullopt, FindingKind::TitleNotWritable);

        if (q_.Difficulty < kLowestDifficulty || q_.Difficulty > kHighestDifficulty)
            caution(std::nullopt, FindingKind::DifficultyOutOfRange, {q_.Difficulty});
    }

    void checkPlayerAndStairs()
    {
        const MonsterRec &p = player();
        if (!isMapCell(p.X, p.Y))
            error(std::nullopt, FindingKind::PlayerOffMap, {p.X, p.Y});
        else if (isWall(p.X, p.Y))
            caution(Cell{p.X, p.Y}, FindingKind::PlayerOnWall);

        // Absent stairs are no finding here; checkHeader reports them when the clear condition is
        // 0.
        if (!stairsPlaced())
            return;
        if (!isMapCell(q_.StairsX, q_.StairsY))
            error(std::nullopt, FindingKind::StairsOffMap, {q_.StairsX, q_.StairsY});
        else if (isWall(q_.StairsX, q_.StairsY))
            caution(Cell{q_.StairsX, q_.StairsY}, FindingKind::StairsOnWall);
    }

    void checkMonsters()
    {
        const MonsterRec &p = player();
        bool monsterOnPlayer = false;
        for (size_t i = 0; i < monsterCount_; ++i) {
            const MonsterRec &m = *monsters_[i];
            const std::optional<Cell> cell = cellIfOnMap(m.X, m.Y);
            if (!cell)
                error(std::nullopt, FindingKind::MonsterOffMap, {m.X, m.Y});
            if (catalogues_.monsterKindLabel(m.Kind).empty())
                error(cell, FindingKind::MonsterKindUnknown, {m.Kind});
            if (m.Level < 1 || m.Level > kMonsterLevels)
                error(cell, FindingKind::MonsterLevelUnknown, {m.Level});
            if (cell && isWall(m.X, m.Y))
                caution(cell, FindingKind::MonsterOnWall);

            bool sharesEarlierCell = false;
            bool sharesEarlierOrder = false;
            // Looking back only at earlier monsters settles who reports. If three monsters share a
            // cell and an order, the first reports a stack of three, and the second and third each
            // report the order.
            for (size_t j = 0; j < i; ++j) {
                sharesEarlierCell |= monsters_[j]->X == m.X && monsters_[j]->Y == m.Y;
                sharesEarlierOrder |= monsters_[j]->Order == m.Order;
            }
            // Orders can clash wherever monsters stand, so this comes before those off the map are
            // passed over; their finding then has no cell.
            if (sharesEarlierOrder)
                caution(cell, FindingKind::SameOrder, {m.Order});
            if (!cell)
                continue;
            if (m.X == p.X && m.Y == p.Y)
                monsterOnPlayer = true;
            if (!sharesEarlierCell) {
                // Counting from i onward is enough, because no earlier monster stands on this
                // cell.
                const auto onThisCell =
                    std::count_if(monsters_.begin() + static_cast<std::ptrdiff_t>(i),
                                  monsters_.begin() + static_cast<std::ptrdiff_t>(monsterCount_),
                                  [&](const MonsterRec *other) { return other->X == m.X && other->Y == m.Y; });
                if (onThisCell > 1)
                    caution(cell, FindingKind::MonstersStacked, {static_cast<int>(onThisCell)});
            }
        }
        // Raised once after the loop, however many monsters stand on the player. The flag is set
        // only by a monster on the map, so the player's cell is on it as well.
        if (monsterOnPlayer)
            caution(Cell{p.X, p.Y}, FindingKind::MonsterOnPlayer);
    }

    // Only the map cells count: a file carries nothing of the border ring.
    void checkItems()
    {
        // Indexed by slot number, hence one element more than the highest slot; element 0 is
        // unused.
        std::array<bool, kMaxItems + 1> named{};
        for (int y = 1; y <= kMapRows; ++y) {
            for (int x = 1; x <= kMapColumns; ++x) {
                const int slot = q_.ItemAt(x, y);
                if (slot == 0)
                    continue;
                const Cell cell{x, y};
                if (isWall(x, y))
                    caution(cell, FindingKind::ItemOnWall);
                // Has to come before the slot is used as an index. The wall test above has already
                // run, so a bad slot on a wall gives two findings.
                if (slot < 1 || slot > kMaxItems) {
                    error(cell, FindingKind::ItemSlotMissing, {slot});
                    continue;
                }
                // Marked even if checkItem rejects the item: the pass over the slots below asks
                // only whether a cell names it.
                named[static_cast<size_t>(slot)] = true;
                checkItem(q_.Items[static_cast<size_t>(slot)], cell);
            }
        }
        // A slot in use that no map cell names is lost when the set is written.
        for (int slot = 1; slot <= kMaxItems; ++slot) {
            const ItemRec &item = q_.Items[static_cast<size_t>(slot)];
            if (item.Category != kFreeItem && !named[static_cast<size_t>(slot)])
                error(std::nullopt, FindingKind::ItemNotOnMap, {item.Category, item.Index, item.Value, item.Cursed});
        }
    }

    void checkItem(const ItemRec &item, Cell cell)
    {
        // The free slot's category 11 has a catalogue entry the dialog never
        // offers; only categories 0..10 name an item.
        if (item.Category >= kOfferedCategories || catalogues_.itemName(item.Category, item.Index).empty()) {
            error(cell, FindingKind::ItemUnknown, {item.Category, item.Index});
            return;
        }
        // Only an item with a known name gets this far. The caution carries the present value
        // first, then the one itemAsStored would give it.
        const int16_t stored = itemAsStored(item).Value;
        if (item.Value != stored)
            caution(cell, FindingKind::ItemValueCorrected, {item.Value, stored});
    }

    void checkTraps()
    {
        for (int y = 1; y <= kMapRows; ++y) {
            for (int x = 1; x <= kMapColumns; ++x) {
                const int code = q_.TrapAt(x, y);
                if (code == kNoTrap)
                    continue;
                const Cell cell{x, y};
                // The two tests are independent, so an unknown trap on a wall gives both an error
                // and a caution.
                if (catalogues_.trapName(code).empty())
                    error(cell, FindingKind::TrapUnknown, {code});
                if (isWall(x, y))
                    caution(cell, FindingKind::TrapOnWall);
            }
        }
    }

    // The findings about the way are the way an overlay would draw.
    void checkWay()
    {
        const WayToStairs way = findWayToStairs(q_);
        const Cell stairs{q_.StairsX, q_.StairsY};
        // Outcomes other than Blocked and Found give no finding. A limit equal to the way's length
        // is enough: for 40 steps a TurnLimit of 40 passes and 39 draws the caution, while 0 or
        // less is not compared at all.
        if (way.outcome == WayOutcome::Blocked)
            caution(stairs, FindingKind::StairsUnreachable);
        else if (way.outcome == WayOutcome::Found && q_.TurnLimit > 0 && q_.TurnLimit < way.steps())
            caution(stairs, FindingKind::TurnLimitTooShort, {q_.TurnLimit, way.steps()});
    }

    // By rule, then within a rule by cell, each in the order found: a
    // counting pass over the rules, and a sort only of a rule whose findings
    // did not come row by row (the monsters come in list order).
    void appendSorted(std::vector<Finding> &out)
    {
        // Each count goes one place up, so that the running sum leaves the start of rule r in
        // starts[r] and its end in starts[r + 1]. Counts of 2, 0 and 3 become 0, 2, 2, 5.
        std::array<size_t, kRuleCount + 1> starts{};
        for (const Finding &f : entries_)
            ++starts[ruleOf(f.kind) + 1];
        const size_t first = out.size();
        for (size_t r = 1; r <= kRuleCount; ++r)
            starts[r] += starts[r - 1];
        out.resize(first + entries_.size());
        // A separate copy moves forward as findings are placed, because the sorting pass below
        // still needs the original starts as range bounds.
        std::array<size_t, kRuleCount> next{};
        std::copy(starts.begin(), starts.end() - 1, next.begin());
        for (const Finding &f : entries_)
            out[first + next[ruleOf(f.kind)]++] = f;

        const auto byCell = [](const Finding &a, const Finding &b) { return cellKey(a) < cellKey(b); };
        for (size_t r = 0; r < kRuleCount; ++r) {
            const auto begin = out.begin() + static_cast<std::ptrdiff_t>(first + starts[r]);
            const auto end = out.begin() + static_cast<std::ptrdiff_t>(first + starts[r + 1]);
            // Has to be a stable sort: findings of one rule with equal keys, such as several
            // monsters off the map, keep their list order.
            if (!std::is_sorted(begin, end, byCell))
                std::stable_sort(begin, end, byCell);
        }
    }

    int number_;
    const Question &q_;
    const Catalogues &catalogues_;
    const TitleTest &canCarryTitle_;
    std::vector<Finding> &entries_;
    std::array<const MonsterRec *, kMaxMonsters> monsters_{}; // the placed monsters, in list order
    // Only this many leading pointers in monsters_ are set; the rest are null.
    size_t monsterCount_ = 0;
};

void appendQuestionFindings(int number, const Question &question, const Catalogues &catalogues,
                            const TitleTest &canCarryTitle, std::vector<Finding> &scratch, std::vector<Finding> &out)
{
    if (isEmptyQuestion(question)) {
        out.push_back(Finding{number, std::nullopt, FindingLevel::Caution, FindingKind::EmptyQuestion, {}});
        return;
    }
    QuestionChecker(number, question, catalogues, canCarryTitle, scratch).run(out);
}

} // namespace

bool isEmptyQuestion(const Question &q)
{
    // Comparing with a fresh emptyQuestion() keeps this test in agreement with whatever a reset
    // produces.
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
    // Of the player only the position and PlayerMaxHP are compared, and of the rooms and monsters
    // only the counts.
    return q.MonsterCount == empty.MonsterCount && q.RoomCount == empty.RoomCount && q.StairsX == empty.StairsX &&
           q.StairsY == empty.StairsY && q.Monsters[0].X == empty.Monsters[0].X &&
           q.Monsters[0].Y == empty.Monsters[0].Y && q.PlayerMaxHP == empty.PlayerMaxHP;
}

std::vector<Finding> checkQuestion(int number, const Question &question, const Catalogues &catalogues,
                                   const TitleTest &canCarryTitle)
{
    std::vector<Finding> scratch;
    std::vector<Finding> findings;
    appendQuestionFindings(number, question, catalogues, canCarryTitle, scratch, findings);
    return findings;
}

std::vector<Finding> checkSet(const QuestionBank &bank, const Catalogues &catalogues, const TitleTest &canCarryTitle)
{
    std::vector<Finding> scratch;
    std::vector<Finding> findings;
    // The bank counts from 0 and the findings from 1, so bank[0] reports as question 1.
    for (size_t q = 0; q < bank.size(); ++q)
        appendQuestionFindings(static_cast<int>(q) + 1, bank[q], catalogues, canCarryTitle, scratch, findings);
    return findings;
}

} // namespace kwe
