#pragma once

#include <string>

#include "model/catalogues.h"
#include "model/cell.h"
#include "model/question.h"

namespace kwe {

// Everything on one map cell, named for the user, a line each, in the order
// the map shows them: the player ("プレイヤー　最大HP 5"), each monster
// ("モンスター名　ゴブリン　Lv 1　向き 下　行動順位 3　待機"), the item
// ("アイテム名　5本の木の矢　値 5", "　呪い" after a cursed one), the trap
// ("ワナ　地雷"), the stairs ("階段") and the rooms the cell lies in
// ("部屋 1、3", numbered from 1). The terrain is not named: the map's colours
// show it. A number no catalogue names reads "？". The empty text for a cell
// with nothing on it and in no room, and for a cell off the map.
std::u16string cellContentsText(const Question &question, const Catalogues &catalogues, Cell cell);

// The facing of a monster as a word: "上", "右下" ...; "？" for none (0, 0)
// and for steps outside -1..1.
std::u16string facingWord(int dirX, int dirY);

} // namespace kwe
