#pragma once

#include <QApplication>

#include "platform/editor_style.h"
#include "platform/fonts.h"

namespace kwe::test {

// The application of the GUI suites: the offscreen platform unless a display
// is chosen, with two screens side by side (offscreen_screens.json): a large
// one on which the editor starts and a small one of 1024 x 768 to its right.
// The editor's fonts and Qt's Japanese texts, as main() sets them up.
class GuiApplication
{
public:
    GuiApplication(int &argc, char **argv) : app_(choosePlatform(argc), argv)
    {
        QApplication::setQuitOnLastWindowClosed(false);
        installFontSubstitutions();
        installEditorStyle();
        installJapaneseTranslation();
    }

private:
    // Before the application exists; gives back its arguments' count.
    static int &choosePlatform(int &argc)
    {
        // Test discovery runs the binary at build time, where there is no display.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.isEmpty() || platform == "offscreen")
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KWE_OFFSCREEN_SCREENS);
        return argc;
    }

    QApplication app_;
};

} // namespace kwe::test
