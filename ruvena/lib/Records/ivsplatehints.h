#pragma once
// The plate hints the plate editors offer, in their order: the 31 province abbreviations a plate begins
// with. Stored as local 8-bit text (UTF-8 here) in "VideoAnalyseGlobal".
#include <QStringList>

constexpr int kIvsPlateHintCount = 31;

// The hints in combo order.
const QStringList& IvsPlateHints();
// The hint's position in that order, -1 for a text that is none of them.
int IvsPlateHintIndex(const QString& hint);
