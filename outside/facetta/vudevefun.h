#pragma once

#include <QString>

class QWidget;

namespace Facetta {

// Backup copies of configuration files. A copy lies beside its file as "<name>.bak".
namespace VudeveFun {

// The path under which a usable copy of the file is found. A missing, empty or (for .xml) unparsable
// file is put back from its backup copy first; without a usable copy the path is returned as it is.
QString GetHasBackupConfigFileName(const QString& path);
// Copies a usable file to its backup copy (written whole; a damaged file never replaces a good copy).
void BackupConfigFile(const QString& path);
// Where the backup copy of a file lies.
QString BackupPathOf(const QString& path);

// Applies the style sheet "./Skin/<skinFolder>/<sheetName>" to the widget. False (and the
// widget's sheet unchanged) when the file cannot be read.
bool SetStyleSheetEx(QWidget* widget, const QString& sheetName, const QString& skinFolder);

} // namespace VudeveFun
} // namespace Facetta
