#pragma once

#include <QString>

// The local software NVR's language file. The NVR keeps one "Lang.ini" in its configuration folder and a
// copy per language below it ("Cn", "En"); the client switches the NVR's language by copying one of those
// over the file. The folder lies beside the client's configuration folder.

// The file the NVR reads: "<configuration folder>/../Vaultor/Config/Lang.ini".
QString LocalVaultorLanguageFile(const QString& configDir);
// The NVR's copy for the client's language number (1-based): "Cn" for number 2, "En" for any other.
QString LocalVaultorLanguageSource(const QString& configDir, int languageNumber);
// Puts the copy for the language number in place of the NVR's file. The copy is written beside the file
// and renamed over it, so a failed copy leaves the previous file as it was, never none. false when the
// copy for the language is missing or the file could not be replaced.
bool SwitchLocalVaultorLanguage(const QString& configDir, int languageNumber);
