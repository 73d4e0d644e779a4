#pragma once

#include <QString>

// The file suffix of an export format as the playback pages name their files: 0 ".vrx", 1 ".avi",
// 2 ".asf", any other code (MP4 among them) none.
QString GetRecordFileSuffix(int format);
