#pragma once

#include <QString>

namespace kwe {

class TextOutput;

// Where question `question` (1..10) goes when all ten are written: "-01" ..
// "-10" before the name's ".png", which is added when the name has none.
QString numberedPicturePath(const QString &picture, int question);

// Writes the map of one question of a set file (1..10), or of every question
// (CommandLine::kAllQuestions) to numbered pictures, as PNG images of what the
// map surface shows, with the grid lines when `grid` is set. Messages go to
// `err`. A picture is written as Save writes a set: whole, only to a regular
// file (through a link too) or a new name. Gives the exit status: 0 when
// every picture was written, 2 when the set could not be read, 64 when a
// picture would take the set's own place, 73 when a picture could not be
// written.
int exportMapPictures(const QString &setPath, const QString &picture, int question, bool grid, TextOutput &err);

} // namespace kwe
