#pragma once

#include <memory>

#include <QApplication>
#include <QDialog>

#include "platform/dialogs.h"
#include "platform/fonts.h"

namespace kwe::bench {

// Dialogs that answer OK (or the default button) to everything, close modal dialogs at once and
// choose `openPath` in the open dialog.
class AgreeingDialogs : public Dialogs
{
public:
    QString openPath;

    MessageAnswer message(QWidget *, const QString &, MessageButtons buttons, const QString &) override
    {
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    int choose(QWidget *, const QString &, const QString &, const QStringList &, int defaultButton) override
    {
        return defaultButton;
    }
    QString input(QWidget *, const QString &, const QString &, const QString &defaultText) override
    {
        return defaultText;
    }
    QString openFileName(QWidget *, const QString &) override { return openPath; }
    QString saveFileName(QWidget *, const QString &) override { return {}; }
    void showModal(QDialog *dialog) override { dialog->hide(); }
};

// The offscreen platform says, every time a window is shown or raised, that it
// cannot do what only a window manager does; the figures need none of that.
inline QtMessageHandler gPreviousMessageHandler = nullptr;

inline void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (gPreviousMessageHandler)
        gPreviousMessageHandler(type, context, message);
}

// A QApplication on the offscreen platform unless a display is chosen.
inline std::unique_ptr<QApplication> makeApplication(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    gPreviousMessageHandler = qInstallMessageHandler(dropPlatformNotices);
    installFontSubstitutions();
    return app;
}

} // namespace kwe::bench
