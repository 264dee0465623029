// main() of the GUI suites: the offscreen platform unless a display is chosen,
// with two screens side by side (offscreen_screens.json): a large one on
// which the editor starts and a small one of 1024 x 768 to its right.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/editor_style.h"
#include "platform/fonts.h"

int main(int argc, char **argv)
{
    // Test discovery runs the binary at build time, where there is no display.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KWE_OFFSCREEN_SCREENS);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kwe::installFontSubstitutions();
    kwe::installEditorStyle();
    kwe::installJapaneseTranslation();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
