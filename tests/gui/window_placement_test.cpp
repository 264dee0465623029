#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "map/palette_window.h"
#include "placement/rooms_window.h"
#include "platform/twips.h"
#include "platform/window_placement.h"
#include "shell/check_window.h"
#include "shell/overview_window.h"
#include "shell/tool_windows.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

TEST(FitWithin, MovesARectangleTheLeastDistanceThatPutsItInside)
{
    const QRect screen(0, 0, 1024, 768);
    const QRect right(1280, 0, 1024, 768); // a screen right of another
    struct Case {
        const char *name;
        QRect area, outer;
        QPoint fitted;
    };
    const Case cases[] = {
        {"inside", screen, {100, 100, 300, 200}, {100, 100}},
        {"touching every edge", screen, {0, 0, 1024, 768}, {0, 0}},
        {"off the right edge", screen, {900, 100, 215, 175}, {809, 100}},
        {"off the bottom", screen, {155, 700, 600, 240}, {155, 528}},
        {"off the left and the top", screen, {-40, -5, 100, 100}, {0, 0}},
        {"off the right and the bottom", screen, {1000, 700, 100, 100}, {924, 668}},
        {"wider than the screen", screen, {300, 10, 2000, 100}, {0, 10}},
        {"taller than the screen", screen, {10, 300, 100, 1000}, {10, 0}},
        {"off a screen's right", right, {2250, 10, 100, 50}, {2204, 10}},
        {"on the screen to its left", right, {1200, 10, 100, 50}, {1280, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect fitted = fitWithin(c.outer, c.area);
        EXPECT_EQ(fitted.topLeft(), c.fitted);
        EXPECT_EQ(fitted.size(), c.outer.size());
    }
}

class WindowPlacementTest : public EditorTest
{
protected:
    Form12 &palette() { return editor->palette(); }
    Form13 &rooms() { return editor->roomsWindow(); }

    // The two screens of the test platform: a large one, where the editor
    // starts, and one of 1024 x 768 to its right.
    static QRect largeScreen() { return QGuiApplication::screens().at(0)->availableGeometry(); }
    static QRect smallScreen() { return QGuiApplication::screens().at(1)->availableGeometry(); }

    // Where the tool buttons' double-clicks put the windows when there is
    // room: against the main window's right edge, the palette level with its
    // top and the rooms window below the palette's height.
    QPoint paletteBeside()
    {
        const QRect m = main().frameGeometry();
        return QPoint(m.left() + m.width(), m.top());
    }
    QPoint roomsBeside()
    {
        const QRect m = main().frameGeometry();
        return QPoint(m.left() + m.width(), m.top() + palette().frameGeometry().height());
    }
};

TEST_F(WindowPlacementTest, TheTestPlatformHasALargeAndASmallScreen)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(largeScreen(), QRect(0, 0, 1280, 1024));
    EXPECT_EQ(smallScreen(), QRect(1280, 0, 1024, 768));
}

TEST_F(WindowPlacementTest, StartUpAndTheToolButtonsPlaceTheToolWindowsAlike)
{
    const QPoint paletteAtStart = palette().frameGeometry().topLeft();
    const QPoint roomsAtStart = rooms().frameGeometry().topLeft();
    EXPECT_EQ(paletteAtStart, paletteBeside());
    EXPECT_EQ(roomsAtStart, roomsBeside());
    palette().hide();
    rooms().hide();
    doubleClick(main().Option1);
    doubleClick(main().Option2);
    EXPECT_EQ(palette().frameGeometry().topLeft(), paletteAtStart);
    EXPECT_EQ(rooms().frameGeometry().topLeft(), roomsAtStart);
}

TEST_F(WindowPlacementTest, ToolWindowsBesideTheMainWindowStayWhollyOnItsScreen)
{
    struct Case {
        const char *name;
        QPoint mainAt;
        QRect screen;
        // Where there is no room beside the main window, the window is moved
        // only as far as to lie against the screen's edge.
        bool paletteAgainstRight, roomsAgainstRight, roomsAgainstBottom;
    };
    const int mainWidth = main().frameGeometry().width();
    const Case cases[] = {
        {"room beside it", {100, 100}, largeScreen(), false, false, false},
        {"near the large screen's right edge", {1280 - mainWidth - 40, 100}, largeScreen(), true, true, false},
        // The main window's designed place, on a screen of 1024 x 768.
        {"on the small screen", {1280 + 155, 152}, smallScreen(), false, true, false},
        {"low and right on the small screen", {1280 + 250, 500}, smallScreen(), true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        main().move(c.mainAt);
        palette().hide();
        rooms().hide();
        doubleClick(main().Option1);
        doubleClick(main().Option2);
        const struct {
            QWidget *window;
            QPoint beside;
            bool againstRight, againstBottom;
        } tools[] = {{&palette(), paletteBeside(), c.paletteAgainstRight, false},
                     {&rooms(), roomsBeside(), c.roomsAgainstRight, c.roomsAgainstBottom}};
        for (const auto &tool : tools) {
            SCOPED_TRACE(tool.window->windowTitle().toStdString());
            const QRect outer = tool.window->frameGeometry();
            EXPECT_TRUE(tool.window->isVisible());
            EXPECT_TRUE(c.screen.contains(outer));
            if (tool.againstRight)
                EXPECT_EQ(outer.right(), c.screen.right());
            else
                EXPECT_EQ(outer.left(), tool.beside.x());
            if (tool.againstBottom)
                EXPECT_EQ(outer.bottom(), c.screen.bottom());
            else
                EXPECT_EQ(outer.top(), tool.beside.y());
        }
    }
}

TEST_F(WindowPlacementTest, StartUpKeepsTheToolWindowsOnTheMainWindowsScreen)
{
    // The main window on the small screen, the tool windows at their given
    // places on the large one, or beside the main window: each is shown on
    // the small screen, as near to its place as it fits.
    struct Case {
        const char *name;
        QPoint mainAt;
    };
    const Case cases[] = {{"given places elsewhere", {1280 + 300, 300}}, {"no room beside", {1280 + 155, 152}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        main().move(c.mainAt);
        palette().hide();
        rooms().hide();
        palette().move(twipsToPixels(12585), twipsToPixels(4125));
        rooms().move(twipsToPixels(11850), twipsToPixels(6900));
        editor->toolWindows().showAtStartUp();
        for (QWidget *tool : {static_cast<QWidget *>(&palette()), static_cast<QWidget *>(&rooms())}) {
            EXPECT_TRUE(tool->isVisible());
            EXPECT_TRUE(smallScreen().contains(tool->frameGeometry())) << tool->windowTitle().toStdString();
        }
    }
}

TEST_F(WindowPlacementTest, TheCheckWindowOpensBelowTheMainWindowAsFarAsTheScreenReaches)
{
    struct Case {
        const char *name;
        QPoint mainAt;
        QRect screen;
        bool againstBottom;
    };
    const int mainHeight = main().frameGeometry().height();
    const Case cases[] = {
        {"room below", {100, 50}, largeScreen(), false},
        {"low on the large screen", {100, 1024 - mainHeight - 60}, largeScreen(), true},
        {"on the small screen", {1280 + 155, 152}, smallScreen(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window is placed when it is first made.
        delete editor->checkWindow();
        main().move(c.mainAt);
        main().mnuCheck->trigger();
        const CheckWindow &check = *editor->checkWindow();
        ASSERT_TRUE(check.isVisible());
        const QRect outer = check.frameGeometry();
        EXPECT_TRUE(c.screen.contains(outer));
        EXPECT_EQ(outer.left(), main().frameGeometry().left());
        if (c.againstBottom)
            EXPECT_EQ(outer.bottom(), c.screen.bottom());
        else
            EXPECT_EQ(outer.top(), main().frameGeometry().bottom() + 1);
        const QRect button(check.recheckButton->mapToGlobal(QPoint()), check.recheckButton->size());
        EXPECT_TRUE(c.screen.contains(button));
    }
}

TEST_F(WindowPlacementTest, TheOverviewOpensBesideTheMainWindowAsLargeAsTheScreenAllows)
{
    struct Case {
        const char *name;
        QPoint mainAt;
        QRect screen;
        bool allTenInSight;
    };
    const Case cases[] = {
        {"the large screen", {100, 50}, largeScreen(), true},
        {"the small screen", {1280 + 155, 152}, smallScreen(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window is placed when it is first made.
        delete editor->overviewWindow();
        main().move(c.mainAt);
        main().mnuOverview->trigger();
        const OverviewWindow &overview = *editor->overviewWindow();
        ASSERT_TRUE(overview.isVisible());
        const QRect outer = overview.frameGeometry();
        EXPECT_TRUE(c.screen.contains(outer));
        // Level with the main window, against its right edge or as near as
        // the screen lets it be.
        EXPECT_EQ(outer.top(), std::min(main().frameGeometry().top(), c.screen.bottom() + 1 - outer.height()));
        EXPECT_EQ(outer.left(), std::min(main().frameGeometry().right() + 1, c.screen.right() + 1 - outer.width()));
        const QWidget &grid = *overview.tileGrid();
        EXPECT_EQ(grid.visibleRegion().boundingRect() == grid.rect(), c.allTenInSight);
        // A whole row of tiles at least.
        EXPECT_GE(grid.visibleRegion().boundingRect().width(), overview.columns() * kTileCell.width());
    }
}

} // namespace
} // namespace kwe::test
