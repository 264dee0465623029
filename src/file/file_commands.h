#pragma once

#include <QString>

#include "model/question.h"

namespace kwe {

class Document;

// A set read from a file, as Open and the command line's check read it.
struct LoadedSet {
    bool ok = false;             // the whole set was read into `bank`
    bool versionDiffers = false; // the file is of another version; it was read as this one
    QString failure;             // why the set was not read, for the user
    QuestionBank bank{};
};

// Reads the set at `path`: only a regular file (or a link to one) of at most
// the largest size a set can have is read, without waiting for a pipe; then
// the bytes are decoded and parsed whole. Never throws; a lack of memory is
// a failure like any other.
LoadedSet loadSetFile(const QString &path);

// What Open did. The messages are for the user, in this order: the version
// notice first, then the failure.
struct OpenResult {
    bool opened = false;         // the set was replaced
    bool versionDiffers = false; // the file is of another version; it was read as this one
    QString failure;             // why the set was not replaced, when it was not
};

// What Save or Save As did; the failure message is for the user.
struct SaveResult {
    bool saved = false;
    QString failure;
};

// New, Open, Save with one backup, and Save As, without any prompt: the
// menu handlers ask for paths and confirmations and show the results. Keeps
// the path of the current file.
class FileCommands
{
public:
    explicit FileCommands(Document &document) : document_(document) {}

    // The path the set was last read from or written to; empty while untitled.
    const QString &currentFileName() const { return CurrentFileName; }
    void makeUntitled() { CurrentFileName.clear(); }

    // Reads a whole set from `path`; on any failure the set and the current
    // file stay as they were.
    OpenResult open(const QString &path);
    // Writes the set to the current file, keeping the previous file as the
    // backup. The set must have a file (see currentFileName).
    SaveResult save();
    // Writes the set to `path` without a backup; it becomes the current file.
    SaveResult saveAs(const QString &path);

private:
    // Stores the current question and writes the whole set to `path`,
    // keeping the previous file as `backupPath` when one is given.
    SaveResult write(const QString &path, const QString &backupPath);

    Document &document_;
    QString CurrentFileName;
};

// Whether a file of that path can be opened for reading.
bool FileExists(const QString &path);

} // namespace kwe
