#pragma once

#include <QString>

namespace kwe {

// The reason for a failed call of the file system, in Japanese, for the
// error number it set. Every reason that opening or saving shows comes from
// here, so that none reaches the user in English.
QString systemErrorText(int error);

} // namespace kwe
