#include "PlayBackCtrl/LocalRecordAndPicture/localrecordroot.h"

QString LocalRecordRoot(const QString& recordPath)
{
    QString root = recordPath;
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}
