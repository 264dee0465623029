/*
 * Holds the header texts in plain strings that a test can set and read directly, and counts the
 * redraw, room check and rooms window calls instead of acting on them.
 */
#pragma once

#include <string>
#include <vector>

#include "model/workspace_view.h"

namespace kwe::test {

// A plain stand-in for the main window's header fields, recording refreshes.
class FakeView : public WorkspaceView
{
public:
    std::u16string title;
    std::u16string clearCondition;
    std::u16string turnLimit;
    std::u16string difficultyCaption;
    std::vector<std::u16string> clearConditionEntries; // when set, unknown texts select nothing
    int redraws = 0;
    int roomChecks = 0;
    int roomsDisabled = 0;

    std::u16string titleText() const override { return title; }
    void setTitleText(const std::u16string &text) override { title = text; }
    std::u16string clearConditionText() const override { return clearCondition; }
    void setClearConditionText(const std::u16string &text) override
    {
        // An empty list accepts whatever text comes; otherwise the text must equal an entry
        // exactly. With entries "A" and "B", setting "C" leaves clearCondition empty rather than
        // at its previous value.
        bool known = clearConditionEntries.empty();
        for (const auto &entry : clearConditionEntries)
            known = known || entry == text;
        clearCondition = known ? text : u"";
    }
    std::u16string turnLimitText() const override { return turnLimit; }
    void setTurnLimitText(const std::u16string &text) override { turnLimit = text; }
    void setDifficultyCaption(const std::u16string &caption) override { difficultyCaption = caption; }
    void redrawMap() override { ++redraws; }
    void roomCheck() override { ++roomChecks; }
    void disableRoomsWindow() override { ++roomsDisabled; }
};

} // namespace kwe::test
