/*
 * Cuts the input from left to right, so n markers give n + 1 pieces, and adjacent markers or one
 * at an end give empty pieces.
 */
#include "fuzzpieces.h"

namespace FuzzPieces {

QByteArrayList Split(const uint8_t* data, size_t size)
{
    static const QByteArray marker("\n--8<--\n");
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    QByteArrayList pieces;
    int from = 0;
    for (int at = input.indexOf(marker); at >= 0; at = input.indexOf(marker, from)) {
        pieces.append(input.mid(from, at - from));
        from = at + marker.size();
    }
    pieces.append(input.mid(from));
    return pieces;
}

} // namespace FuzzPieces
