#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace kwe {

// Watches the making of the editor's application. Where no display can be
// opened (DISPLAY unset, or naming no server), Qt ends the program with an
// abort and a text of its own in English; while the watch lasts it says so
// in Japanese instead and ends the program with status 69. Whatever else Qt
// says meanwhile is passed on once the display is open.
class DisplayOpening
{
public:
    DisplayOpening();
    ~DisplayOpening() { done(); }
    DisplayOpening(const DisplayOpening &) = delete;
    DisplayOpening &operator=(const DisplayOpening &) = delete;

    // The application exists: Qt's messages go their usual way again.
    void done();

private:
    struct Message {
        QtMsgType type;
        std::string category, file, function;
        int line;
        QString text;
    };
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler previous_;
    std::vector<Message> held_;
    bool watching_ = true;
};

} // namespace kwe
