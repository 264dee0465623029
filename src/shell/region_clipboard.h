#pragma once

#include <optional>

class QImage;
class QMimeData;

namespace kwe {

struct Region;

// The system clipboard's form of a region: its text under the region's own
// format, so that another editor pastes it, and a PNG picture of it as the
// map shows it, so that an image program or a chat takes it too.

// The clipboard's data for a region; nothing for a region the text cannot
// carry.
QMimeData *regionMimeData(const Region &region, const QImage &picture);

// Puts a region on the system clipboard; false when it cannot be put.
bool putRegionOnClipboard(const Region &region, const QImage &picture);

// The region on the system clipboard; nothing when it holds none, or a text
// of the region's format that does not read.
std::optional<Region> regionOnClipboard();

} // namespace kwe
