#pragma once

#include <QImage>
#include <QRect>

namespace Nexa {

// Draws the source rectangle of picture over the whole of into, each pixel of into taking the picture's pixel
// under it, exactly as QPainter::drawImage draws it without smoothing, for a picture enlarged in height: Qt
// scales each row of the picture once, and the rows of into that show the same row of the picture are copies
// of one another. False, with into untouched, where that does not apply (a picture not enlarged in height,
// or an into that is not 32 bits a pixel): the caller paints it.
bool UpscaleRows(const QImage& picture, const QRect& source, QImage* into);

} // namespace Nexa
