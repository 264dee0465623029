#pragma once

#include <QString>

#include "file/safe_save.h"
#include "model/question.h"

namespace kwe {

class Document;

// What Open did. The messages are for the user, in this order: the version
// notice first, then the failure.
struct OpenResult {
    bool opened = false;         // the set was replaced
    bool versionDiffers = false; // the file is of another version; it was read as this one
    QString failure;             // why the set was not replaced, when it was not
};

// A whole set read from a file, or why it was not. The messages are for the
// user, as OpenResult gives them.
struct SetFileRead {
    bool read = false;           // bank holds the whole set
    bool versionDiffers = false; // the file is of another version; it was read as this one
    QString failure;             // why the set was not read, when it was not
    QuestionBank bank{};
};

// Reads a whole set from `path` with the editor's reader, for Open and for
// every other reader of set files, so that they refuse the same files: only
// a regular file (or a link to one) of at most the largest size a set can
// have is read, without waiting for a pipe; then the bytes are decoded and
// parsed whole. Never throws; a lack of memory is a failure like any other.
SetFileRead readSetFile(const QString &path);

// What Save or Save As did; the failure message is for the user.
struct SaveResult {
    bool saved = false;
    QString failure;
};

// Open, Save with one backup, and Save As, without any prompt: the menu
// handlers ask for paths and confirmations and show the results. Keeps the
// path of the current file, which New (the document's) leaves untitled.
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
    // keeping the previous file as the backup when asked.
    SaveResult write(const QString &path, Backup backup);

    Document &document_;
    QString CurrentFileName;
};

} // namespace kwe
