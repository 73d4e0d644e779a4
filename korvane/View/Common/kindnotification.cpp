/*
 * Picks one of four calls on the shared LXMessageNotify by the kind's number.
 */
#include "View/Common/kindnotification.h"

#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"

void ShowKindNotification(const QString& title, const QString& content, int kind)
{
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    switch (kind) {
    case 2:
        notify->AddPictureNotification(title, content);
        break;
    case 3:
        notify->AddRecordNotification(title, content);
        break;
    case 4:
        notify->AddFileNotification(title, content);
        break;
    default:
        // This call takes no title, so title is dropped for every kind but 2, 3 and 4, zero and
        // negative numbers included.
        notify->AddTextNotification(content);
        break;
    }
}
