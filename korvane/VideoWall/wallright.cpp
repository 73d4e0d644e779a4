#include "VideoWall/wallright.h"

#include <QCoreApplication>

#include "View/Common/userright.h"
#include "qtalclientapp.h"

bool MayOperateWall()
{
    if (CheckUserRight(kRightVideoWall))
        return true;
    TalClientApp().AddNotification(QCoreApplication::translate("VideoWallWidget", "Prompt"),
                                   QCoreApplication::translate("VideoWallWidget", "You do not have video wall right."),
                                   1);
    return false;
}
