#include "shell/display_opening.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>

#include "shell/command_line.h"

namespace kwe {

namespace {

// The watch in force. A message handler is a plain function, and Qt has one
// for the whole program.
DisplayOpening *watch = nullptr;

} // namespace

DisplayOpening::DisplayOpening()
{
    watch = this;
    previous_ = qInstallMessageHandler(&DisplayOpening::handle);
}

void DisplayOpening::done()
{
    if (!watching_)
        return;
    watching_ = false;
    qInstallMessageHandler(previous_);
    watch = nullptr;
    for (const Message &m : held_) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        previous_(m.type, context, m.text);
    }
    held_.clear();
}

void DisplayOpening::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // Qt gives up only when no platform, and so no display, could be
        // opened; its own words of it are left out.
        const QByteArray message =
            QStringLiteral("kwe: ディスプレイを開けないため、エディタを起動できません。"
                           "ウィンドウを使わない --check と --export-png はディスプレイなしで使えます。\n")
                .toUtf8();
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message.constData(), size_t(message.size()));
        ::_exit(kExitNoDisplay);
    }
    auto text8 = [](const char *s) { return std::string(s ? s : ""); };
    watch->held_.push_back(
        {type, text8(context.category), text8(context.file), text8(context.function), context.line, text});
}

} // namespace kwe
