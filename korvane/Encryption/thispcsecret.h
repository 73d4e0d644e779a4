#pragma once

#include <QString>

// Secrets kept in this installation's stores: scrambled with EncVudeveAPI::FastEnc under the
// installation's key (GetPCValue) as the tag.

// A secret as it is stored; empty for an empty secret.
QString ScrambledForThisPc(const QString& plain);
// Reverses ScrambledForThisPc. False when the text is not in the scrambled form; true otherwise, with
// plain empty when the value was scrambled under another installation's key (unknown here).
bool UnscrambleForThisPc(const QString& stored, QString& plain);
