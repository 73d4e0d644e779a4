#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Nexa {

// Draws the source rectangle of picture over the rectangle (at, size) of into, each pixel taking the
// picture's pixel under it: the very pixels QPainter::drawImage puts there without smoothing, rows and
// columns included that Qt leaves as they are. The rows of the picture are read ahead of their use, since a
// picture drawn smaller is read a row here and there, which the processor does not foresee, and an enlarged
// picture's rows that show one picture row are copies of one another (drawn again when streamed). False,
// with into untouched, where that does not apply (a picture with an alpha channel or of another format than
// 32 or 24 bits a pixel, a source outside the picture, an area outside into, into not of 32 bits a pixel, or
// a 24-bit picture drawn elsewhere than at into's corner): the caller paints it.
//
// stores: how the drawn pixels are written. Cached keeps them in the processor's cache, for a buffer read
// again soon (a window's picture laid out for its paint to copy). Streamed writes them past the cache
// straight to memory (for 32-bit pictures; others are written cached), for the buffer of a whole window that
// the paint draws into each time pictures come and only its flush reads: written through the cache, each of
// its lines would first be read from memory and would push the pictures' rows out of the cache.
enum class NearestStores { Cached, Streamed };
bool DrawNearest(const QImage& picture, const QRect& source, QImage* into, const QPoint& at, const QSize& size,
                 NearestStores stores = NearestStores::Cached);

} // namespace Nexa
