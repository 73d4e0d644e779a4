#pragma once

#include <QString>

namespace wkl {

// Reversible obfuscation of the two password columns of the access-control person store (not a
// protection of secrets). The same text always gives the same scrambled text, so a scrambled column can
// be compared and indexed. Files of earlier versions hold this form: it never changes.
QString ScrambleText(const QString& text);
QString UnscrambleText(const QString& text);

} // namespace wkl
