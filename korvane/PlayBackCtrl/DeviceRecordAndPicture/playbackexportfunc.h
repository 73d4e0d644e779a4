#pragma once

#include <QString>

// Helpers of every record export (device records, downloads, local records).

// ".vrx" for 0, ".avi" for 1, ".asf" for 2, empty for any other format.
QString GetRecordFileSuffix(int format);
// Puts the stand-alone player program beside exported recordings. True when it is in the folder
// afterwards; an existing copy is kept as it is.
bool CopyExportPlayer(const QString& folder);
// True when the program folder holds the stand-alone player program that CopyExportPlayer copies.
bool HasExportPlayer();
// folder + "/" + name with backslashes turned into slashes and no doubled separator.
QString JoinPath(const QString& folder, const QString& name);
