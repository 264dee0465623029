#include "file/file_commands.h"

#include <QFile>

#include "shell/editor.h"

namespace kwe {

void FileCommands::mnuNewFile_Click() {}
void FileCommands::mnuLoadFile_Click() {}
void FileCommands::mnuSaveFile_Click() {}
void FileCommands::SaveAs() {}

bool FileExists(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

}  // namespace kwe
