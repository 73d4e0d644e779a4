#pragma once

#include <QString>

namespace PlayBackCtrl {

// The path with the suffix of its file name (from its last ".") replaced by `suffix`, or `suffix` added when
// the file name has none. A "." in a folder's name is not a suffix: "/clips.2026/cam1" becomes
// "/clips.2026/cam1.mp4", never "/clips.mp4" beside the folder.
QString ReplaceFileSuffix(const QString& path, const QString& suffix);

} // namespace PlayBackCtrl
