#pragma once

#include <QString>

namespace kwe {

// The reason for a failed call of the file system, in Japanese, for the
// error number it set. Every reason that opening or saving shows comes from
// here, so that none reaches the user in English.
QString systemErrorText(int error);

// The reason for a path that names something other than a regular file (a
// pipe, a device, a folder when a file is read) or that only looks like one
// and would keep a read waiting.
QString notRegularFileText();

} // namespace kwe
