#include "model/cell_contents.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "model/common.h"
#include "model/item_names.h"

namespace kwe {

namespace {

const std::u16string kUnknown = u"？";
const std::u16string kGap = u"　";

const std::u16string &orUnknown(const std::u16string &name)
{
    return name.empty() ? kUnknown : name;
}

std::u16string numbered(const std::u16string &label, int value)
{
    return label + u" " + formatPlain(value);
}

std::u16string playerLine(const Question &q)
{
    return u"プレイヤー" + kGap + numbered(u"最大HP", q.PlayerMaxHP);
}

std::u16string monsterLine(const MonsterRec &m, const Catalogues &catalogues)
{
    std::u16string line = u"モンスター名" + kGap + orUnknown(catalogues.monsterName(m.Kind, m.Level)) + kGap +
                          numbered(u"Lv", m.Level) + kGap + u"向き " + facingWord(m.DirX, m.DirY) + kGap +
                          numbered(u"行動順位", m.Order);
    if (m.Waiting == kTrue)
        line += kGap + u"待機";
    return line;
}

// The item a cell names by its pool slot; a slot outside the pool names none
// the catalogues or the pool could say anything about.
std::u16string itemLine(const Question &q, int slot, const Catalogues &catalogues)
{
    std::u16string line = u"アイテム名" + kGap;
    if (slot < 1 || slot > kMaxItems)
        return line + kUnknown;
    const ItemRec &item = q.Items[static_cast<size_t>(slot)];
    line += ItemDisplayName(catalogues, item) + kGap + numbered(u"値", item.Value);
    if (item.Cursed == kTrue)
        line += kGap + u"呪い";
    return line;
}

std::u16string trapLine(int code, const Catalogues &catalogues)
{
    return u"ワナ" + kGap + orUnknown(catalogues.trapName(code));
}

// The rooms as the rooms window numbers them; a room holds the cells from
// its first corner to its second, both included.
std::u16string roomsLine(const Question &q, Cell cell)
{
    std::u16string numbers;
    const int count = std::clamp<int>(q.RoomCount, 0, kMaxRooms);
    for (int i = 0; i < count; ++i) {
        const RoomRec &room = q.Rooms[static_cast<size_t>(i)];
        if (cell.x < room.X1 || cell.x > room.X2 || cell.y < room.Y1 || cell.y > room.Y2)
            continue;
        if (!numbers.empty())
            numbers += u"、";
        numbers += formatPlain(i + 1);
    }
    return numbers.empty() ? numbers : u"部屋 " + numbers;
}

} // namespace

std::u16string facingWord(int dirX, int dirY)
{
    // By DirX + 3 x DirY, as the facing picture reads them: -4 up-left ... 4
    // down-right.
    static const std::array<std::u16string, 9> kWords = {
        u"左上", u"上", u"右上", u"左", kUnknown, u"右", u"左下", u"下", u"右下",
    };
    if (dirX < -1 || dirX > 1 || dirY < -1 || dirY > 1)
        return kUnknown;
    return kWords[static_cast<size_t>(dirX + 3 * dirY + 4)];
}

std::u16string cellContentsText(const Question &q, const Catalogues &catalogues, Cell cell)
{
    if (!isMapCell(cell.x, cell.y))
        return {};
    std::u16string text;
    const auto addLine = [&text](const std::u16string &line) {
        if (line.empty())
            return;
        if (!text.empty())
            text += u'\n';
        text += line;
    };
    const auto standsHere = [&cell](const MonsterRec &m) { return m.X == cell.x && m.Y == cell.y; };

    if (standsHere(q.Monsters[0]))
        addLine(playerLine(q));
    // Every monster the map could show here, the one it shows first.
    for (size_t i = 1; i < q.Monsters.size(); ++i)
        if (q.Monsters[i].Kind != kEmptyKind && standsHere(q.Monsters[i]))
            addLine(monsterLine(q.Monsters[i], catalogues));
    if (const int slot = q.ItemAt(cell.x, cell.y); slot != 0)
        addLine(itemLine(q, slot, catalogues));
    if (const int trap = q.TrapAt(cell.x, cell.y); trap != kNoTrap)
        addLine(trapLine(trap, catalogues));
    if (cell.x == q.StairsX && cell.y == q.StairsY)
        addLine(u"階段");
    addLine(roomsLine(q, cell));
    return text;
}

} // namespace kwe
