#include "VideoTalk/videotalkalarmdialog.h"

VideoTalkAlarmDialog::VideoTalkAlarmDialog(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    SetTitle(tr("Alarm"));
    hide();
}
