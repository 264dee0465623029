#pragma once

#include <QString>

namespace kwe {

class TextOutput;

// Where question `question` (1..10) goes when all ten are written: "-01" ..
// "-10" before the name's ".png", which is added when the name has none.
QString numberedPicturePath(const QString &picture, int question);

// What a map picture shows over the cells: the grid lines, the monsters'
// details.
struct MapPictureChoice {
    bool grid = false;
    bool details = false;
};

// The side of a cell in the pictures, as on the map surface.
inline constexpr int kPictureCellPixels = 16;

// Writes the map of one question of a set file (1..10), or of every question
// (CommandLine::kAllQuestions) to numbered pictures, as PNG images of what the
// map surface shows, with the grid lines and the details chosen. Messages go
// to `err`. A picture is written as Save writes a set: whole, only to a regular
// file (through a link too) or a new name. Gives the exit status: 0 when
// every picture was written, 2 when the set could not be read, 64 when a
// picture would take the set's own place, 73 when a picture could not be
// written.
int exportMapPictures(const QString &setPath, const QString &picture, int question, const MapPictureChoice &choice,
                      TextOutput &err);

// Writes the ten questions of a set file as one PNG picture of their tiles,
// as the overview shows them (contactSheet), with the same refusals and exit
// statuses as exportMapPictures.
int exportContactSheet(const QString &setPath, const QString &picture, TextOutput &err);

} // namespace kwe
