// main() of the map suite: a GUI application without widgets, on the
// offscreen platform, as the picture export runs. The map's painting, its
// view and its pointer tools must work there.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/fonts.h"

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    kwe::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
