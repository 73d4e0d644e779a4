#pragma once

#include <QString>

// The root folder of local records from the RecordPath setting: backslashes turned into "/" and one
// trailing "/" dropped, so that "<root>/<folder>" never doubles the separator.
QString LocalRecordRoot(const QString& recordPath);
