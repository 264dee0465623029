// The recovery suite's program. Started with kEditAndWaitArgument it is an
// editor with unsaved edits: it opens the set it is given, paints a cell and
// types a title through the windows, writes its recovery copy, writes the
// bytes Save would write to the file it is given, names its copy on a line of
// standard output and waits to be killed, as a crash or a power cut ends an
// editor.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTest>

#include "killed_editor.h"
#include "map/palette_window.h"
#include "platform/controls.h"
#include "platform/drawing_surface.h"
#include "shell/editor.h"
#include "shell/main_window.h"
#include "shell/work_recovery.h"
#include "support/gui_application.h"
#include "support/gui_helpers.h"
#include "support/scripted_dialogs.h"
#include "support/written_set.h"

namespace {

[[noreturn]] void editAndWait(const QString &folder, const QString &setFile, const QString &title,
                              const QString &bytesFile)
{
    kwe::test::ScriptedDialogs dialogs;
    kwe::Editor editor(dialogs, {folder, nullptr, {}});
    editor.start();
    kwe::Form11 &main = editor.mainWindow();
    if (!setFile.isEmpty())
        main.openFile(setFile);
    editor.palette().Option1->click(); // space, on a map of walls
    const int side = editor.cellPixels();
    QTest::mouseClick(main.Picture1, Qt::LeftButton, {}, QPoint(4 * side + side / 2, 4 * side + side / 2));
    kwe::test::typeInto(main.Text1, title);
    editor.recovery()->scheduler().writeNow();
    editor.recovery()->store().waitForIdle();

    QFile bytes(bytesFile);
    const std::string written = kwe::test::writtenBytes(editor.document());
    const bool ok = bytes.open(QIODevice::WriteOnly) &&
                    bytes.write(written.data(), qint64(written.size())) == qint64(written.size());
    bytes.close();
    std::printf("%s\n", ok ? editor.recovery()->store().copyFile().toUtf8().constData() : "failed");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char **argv)
{
    kwe::test::GuiApplication app(argc, argv);
    if (argc == 6 && std::strcmp(argv[1], kEditAndWaitArgument) == 0)
        editAndWait(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]),
                    QString::fromUtf8(argv[5]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
