#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "model/catalogues.h"
#include "model/finding.h"
#include "model/question.h"

namespace kwe {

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
// the border ring of the grids. canCarryTitle must be set. The findings are
// records; finding_text.h makes their texts.
std::vector<Finding> checkSet(const QuestionBank &bank, const Catalogues &catalogues, const TitleTest &canCarryTitle);

// The findings of one question; `number` (1..10) is what they carry.
std::vector<Finding> checkQuestion(int number, const Question &question, const Catalogues &catalogues,
                                   const TitleTest &canCarryTitle);

} // namespace kwe
