#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "model/puzzle.h"
#include "platform/controls.h"
#include "platform/drawing_surface.h"
#include "shell/editor.h"
#include "shell/main_window.h"
#include "support/scripted_dialogs.h"

QT_BEGIN_NAMESPACE
// Failures show texts as text, not as bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}
QT_END_NAMESPACE

namespace kwe::test {

// A freshly started editor with scripted dialogs, as a user sees it after
// start-up, started as main() starts it. Its recovery copies and its settings
// are in a folder of the test's own.
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = std::make_unique<QSettings>(userData.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        editor = std::make_unique<Editor>(dialogs, EditorStorage{recoveryFolder(), settings.get(), {}});
        editor->setEndProgram([this] { ++programEnds; });
        editor->start();
        editor->offerRecoveredSets();
        QApplication::processEvents();
    }

    void TearDown() override { editor.reset(); }

    // The set as the document holds it.
    const Puzzle &puzzle() const { return editor->document().puzzle(); }
    // The question being edited.
    const Question &ws() const { return editor->document().question(); }
    // The editor's own state around it: the current slot, the room corner.
    const Workspace &workspace() const { return editor->document().workspace(); }
    const QuestionBank &bank() const { return editor->document().bank(); }

    // Arranges a case as a file would bring it: `change` edits a copy of the
    // question being edited, and `changeSet` copies of the bank and of that
    // question, which the document then loads as a whole set. The windows
    // show it, and the history starts anew.
    template <class Change> void arrange(Change change)
    {
        Question q = ws();
        change(q);
        editor->document().loadSet(bank(), std::move(q), workspace().CurrentQuestion);
    }
    template <class Change> void arrangeSet(Change changeSet)
    {
        QuestionBank set = bank();
        Question q = ws();
        changeSet(set, q);
        editor->document().loadSet(std::move(set), std::move(q), workspace().CurrentQuestion);
    }
    Form11 &main() { return editor->mainWindow(); }
    const QImage &mapImage() { return editor->mainWindow().Picture1->image(); }

    // The centre of map cell (x, y) in pixels of the map surface.
    QPoint cellCentre(int x, int y) const
    {
        const int c = editor->cellPixels();
        return QPoint((x - 1) * c + c / 2, (y - 1) * c + c / 2);
    }

    // A press and release of a mouse button on map cell (x, y).
    void pressCell(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(editor->mainWindow().Picture1, button, {}, cellCentre(x, y));
    }

    // A move over the map surface at a pixel position with buttons held.
    void moveOver(QPointF pos, Qt::MouseButtons buttons)
    {
        QMouseEvent move(QEvent::MouseMove, pos, editor->mainWindow().Picture1->mapToGlobal(pos), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(editor->mainWindow().Picture1, &move);
    }

    // The colour of a pixel inside map cell (x, y), offset from its origin.
    QRgb cellPixel(int x, int y, int dx = 0, int dy = 0)
    {
        const int c = editor->cellPixels();
        return mapImage().pixel((x - 1) * c + dx, (y - 1) * c + dy) | 0xFF000000;
    }

    // Whether any pixel of the cell's glyph area differs from its background.
    bool cellHasGlyph(int x, int y)
    {
        const QRgb background = cellPixel(x, y, 0, 0);
        const int c = editor->cellPixels();
        for (int dy = 0; dy < c - 1; ++dy)
            for (int dx = 0; dx < c - 1; ++dx)
                if (cellPixel(x, y, dx, dy) != background)
                    return true;
        return false;
    }

    // Where the recovery copies go.
    QString recoveryFolder() const { return userData.filePath(QStringLiteral("recovery")); }

    QTemporaryDir userData;
    std::unique_ptr<QSettings> settings;
    ScriptedDialogs dialogs;
    std::unique_ptr<Editor> editor;
    int programEnds = 0;
};

} // namespace kwe::test
