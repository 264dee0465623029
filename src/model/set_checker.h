#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogues.h"
#include "model/cell.h"
#include "model/question.h"

namespace kwe {

// What the game cannot use at all, and what is most likely a mistake.
enum class FindingLevel {
    Error,
    Caution,
};

// "エラー" or "注意".
std::u16string levelWord(FindingLevel level);

struct Finding {
    int question = 0; // 1..10
    // The cell that leads to the finding. Always a map cell; a finding about
    // something off the map, or about the question as a whole, has none.
    std::optional<Cell> cell;
    FindingLevel level = FindingLevel::Error;
    std::u16string text;
    bool operator==(const Finding &) const = default;
};

// Whether the question file can carry a title. The model knows no encoding;
// the file-format layer supplies the test.
using TitleTest = std::function<bool(std::u16string_view)>;

// A question that means nothing but what a reset leaves: its leftover fields
// (facings and orders of empty entries, free item slots, unused rooms) and
// its border ring do not count.
bool isEmptyQuestion(const Question &question);

// Every finding of the ten questions, question 1 first. Within a question the
// errors come before the cautions, each rule's findings together and, within
// a rule, those without a cell first, then by cell row by row. Only what a
// file of the set carries is looked at: the header, the map cells 1..36 x
// 1..24 and the lists of monsters, items, rooms, stairs and player, never
// the border ring of the grids. canCarryTitle must be set.
std::vector<Finding> checkSet(const QuestionBank &bank, const Catalogues &catalogues, const TitleTest &canCarryTitle);

// The findings of one question; `number` (1..10) is what they carry.
std::vector<Finding> checkQuestion(int number, const Question &question, const Catalogues &catalogues,
                                   const TitleTest &canCarryTitle);

// One line as the command line prints it: "問題3 (5, 5) エラー: …", or
// "問題2 エラー: …" for a finding without a cell.
std::u16string formatFinding(const Finding &finding);

} // namespace kwe
