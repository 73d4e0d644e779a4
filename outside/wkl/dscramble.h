#pragma once

#include <QString>

namespace wkl {

// Reversible obfuscation of the two password columns of the access-control person store (not a
// protection of secrets). The same text always gives the same scrambled text, so a scrambled column can
// be compared and indexed. Files of earlier versions hold this form: it never changes.
QString ScrambleText(const QString& text);
QString UnscrambleText(const QString& text);

// --- stored columns ---
// A password column as stored: the plain text of a scrambled value; a value written plain before the
// columns were scrambled does not survive the round trip and is given as it is.
QString ReadScrambledColumn(const QString& stored);

} // namespace wkl
