#pragma once

#include <string>

namespace kwe {

// What the puzzle model needs from the windows: the three header fields that
// hold part of the workspace, the difficulty label, and the two refreshes.
// The main window implements it; model tests use a plain fake.
class WorkspaceView
{
public:
    virtual ~WorkspaceView() = default;

    virtual std::u16string titleText() const = 0;
    virtual void setTitleText(const std::u16string &text) = 0;
    // The clear-condition drop-down; setting a text that is not one of its
    // entries leaves it without a selection and reading it then gives "".
    virtual std::u16string clearConditionText() const = 0;
    virtual void setClearConditionText(const std::u16string &text) = 0;
    virtual std::u16string turnLimitText() const = 0;
    virtual void setTurnLimitText(const std::u16string &text) = 0;
    virtual void setDifficultyCaption(const std::u16string &caption) = 0;

    virtual void redrawMap() = 0;
    virtual void roomCheck() = 0;
    virtual void disableRoomsWindow() = 0;
};

} // namespace kwe
