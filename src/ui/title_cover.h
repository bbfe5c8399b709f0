// The title screen's picture, drawn straight from its JPEG file.
#pragma once

#include <QString>

class QPainter;
class QRect;

namespace quorbis::ui {

// Draws the JPEG at `path` scaled to cover `window` (centred, the overflow cut
// off), only the rows that `needed` touches. The file is decoded at the
// smallest eighth-step scale that still covers the window and drawn a band of
// rows at a time, so the picture is never held whole: a 1920 x 1200 cover
// would otherwise sit in memory (5 MiB even at 1440 x 900) for as long as the
// title screen shows. Repaints under a button decode only the rows under it.
// False, and nothing usable drawn, when the file cannot be read as a JPEG.
bool DrawCoverPicture(QPainter& p, const QString& path, const QRect& window, const QRect& needed);

}  // namespace quorbis::ui
