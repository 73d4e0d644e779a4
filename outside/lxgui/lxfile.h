#pragma once

#include <QByteArray>
#include <QStringList>

namespace LXGUI {

class LXFile
{
public:
    // The contents of the named files of one folder, one after the other in the order given. A file
    // that cannot be read adds nothing. Names are file names ("\" counts as "/").
    static QByteArray ReadAll(const QStringList& names, const QString& folder);
};

} // namespace LXGUI
