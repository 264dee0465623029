#pragma once

#include <string>

#include "model/catalogues.h"
#include "model/finding.h"

namespace kwe {

// "エラー" or "注意".
std::u16string levelWord(FindingLevel level);

// The Japanese text of a finding, made from its record: "階段がありません。",
// "モンスターの種類 3 がカタログにありません。". The catalogues name the item
// of a finding about an item that is not on the map.
std::u16string findingText(const Finding &finding, const Catalogues &catalogues);

// One line as the command line prints it: "問題3 (5, 5) エラー: …", or
// "問題2 エラー: …" for a finding without a cell.
std::u16string formatFinding(const Finding &finding, const Catalogues &catalogues);

// The same line appended to `out`, for a report of thousands of lines made
// in one buffer.
void appendFindingLine(std::u16string &out, const Finding &finding, const Catalogues &catalogues);

} // namespace kwe
