#pragma once

#include <QString>

namespace LXGUI {

// The program folder as the client set it at start-up; the folder of the executable before that.
class LXDir
{
public:
    static void SetCurrentPath(const QString& folder);
    static QString GetCurrentPath();
};

} // namespace LXGUI
