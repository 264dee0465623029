#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "document/document.h"

namespace kwe::test {

using Events = std::vector<std::string>;

inline std::string roomsChangeName(RoomsChange change)
{
    switch (change) {
    case RoomsChange::Replaced:
        return "Replaced";
    case RoomsChange::Cleared:
        return "Cleared";
    case RoomsChange::Added:
        return "Added";
    case RoomsChange::Moved:
        return "Moved";
    case RoomsChange::Deleted:
        return "Deleted";
    case RoomsChange::Shifted:
        break;
    }
    return "Shifted";
}

// "rooms Added 0", as the log writes a rooms notice.
inline std::string roomsEvent(RoomsChange change, int entry = -1)
{
    return "rooms " + roomsChangeName(change) + " " + std::to_string(entry);
}

// Records what a document tells its views, in order, as short texts:
// "cells 3,4 5,6", "question", "header 15", "rooms Added 0", "corner 3,2",
// "current 4" and "set"; and "edited" when asked to.
class SignalLog
{
public:
    explicit SignalLog(Document &document, bool withEdits = false)
    {
        Events *log = &events;
        QObject::connect(&document, &Document::cellsChanged, &guard_, [log](const CellList &cells) {
            std::string text = "cells";
            for (const Cell &c : cells)
                text += " " + std::to_string(c.x) + "," + std::to_string(c.y);
            log->push_back(text);
        });
        QObject::connect(&document, &Document::questionChanged, &guard_, [log] { log->push_back("question"); });
        QObject::connect(&document, &Document::headerChanged, &guard_,
                         [log](int fields) { log->push_back("header " + std::to_string(fields)); });
        QObject::connect(&document, &Document::roomsChanged, &guard_,
                         [log](RoomsChange change, int entry) { log->push_back(roomsEvent(change, entry)); });
        QObject::connect(&document, &Document::roomCornerMarked, &guard_, [log](int x, int y) {
            log->push_back("corner " + std::to_string(x) + "," + std::to_string(y));
        });
        QObject::connect(&document, &Document::currentQuestionChanged, &guard_,
                         [log](int slot) { log->push_back("current " + std::to_string(slot)); });
        QObject::connect(&document, &Document::setReplaced, &guard_, [log] { log->push_back("set"); });
        if (withEdits)
            QObject::connect(&document, &Document::edited, &guard_, [log] { log->push_back("edited"); });
    }
    SignalLog(const SignalLog &) = delete;
    SignalLog &operator=(const SignalLog &) = delete;

    // The events so far; the log starts empty again.
    Events take()
    {
        Events taken;
        taken.swap(events);
        return taken;
    }

    Events events;

private:
    // Ends the connections with the log, whichever of the two goes first.
    QObject guard_;
};

} // namespace kwe::test
