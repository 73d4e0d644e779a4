#include "PlayBackCtrl/DownLoad/pathsuffix.h"

#include <algorithm>

namespace PlayBackCtrl {

QString ReplaceFileSuffix(const QString& path, const QString& suffix)
{
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + suffix;
}

} // namespace PlayBackCtrl
