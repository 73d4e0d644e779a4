/*
 * Copies the text of each entry in the shared notifier's history, keeping its order.
 */
#include "support/noticetexts.h"

#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"

QStringList NoticeTexts()
{
    QStringList texts;
    for (const auto& notice : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << notice.text;
    return texts;
}
