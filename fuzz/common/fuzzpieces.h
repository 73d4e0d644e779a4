#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArrayList>

// For a target whose reader takes several files or fields at once: one input cut into its pieces at each
// line "--8<--" (the marker and its line breaks belong to no piece). An input without the marker is one piece.
namespace FuzzPieces {

QByteArrayList Split(const uint8_t* data, size_t size);

} // namespace FuzzPieces
