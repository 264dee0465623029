#pragma once

#include <QString>

namespace kwe {

class Editor;

// New, Open, Save with one backup, and Save As.
class FileCommands
{
public:
    explicit FileCommands(Editor &editor) : editor_(editor) {}

    void mnuNewFile_Click();
    void mnuLoadFile_Click();
    void mnuSaveFile_Click();
    void SaveAs();

private:
    // Reads the set at `path` and makes it the current file. A file that
    // cannot be read or is refused is reported and changes nothing.
    bool read(const QString &path);

    // Stores the workspace and writes the whole set to `path`, keeping the
    // previous file as `backupPath` when one is given. Reports any failure.
    bool write(const QString &path, const QString &backupPath);

    Editor &editor_;
};

// Whether a file of that path can be opened for reading.
bool FileExists(const QString &path);

} // namespace kwe
