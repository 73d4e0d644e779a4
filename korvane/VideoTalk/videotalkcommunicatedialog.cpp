#include "VideoTalk/videotalkcommunicatedialog.h"

VideoTalkCommunicateDialog::VideoTalkCommunicateDialog(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    SetTitle(tr("Video Talk"));
    hide();
}
