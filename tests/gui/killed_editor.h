#pragma once

// This suite's program started as an editor that a test kills: it edits a
// set, writes its recovery copy and waits (work_recovery_main.cpp). Its
// arguments: the recovery folder, a set file to open first (or an empty
// text), a title to type, and a file to receive the bytes Save would write.
inline constexpr const char *kEditAndWaitArgument = "--edit-and-wait";
