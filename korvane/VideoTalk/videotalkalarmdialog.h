#pragma once

#include "lxgui/lxdialog.h"

// The intercom alarm pop-up. It lives hidden as a child of the main window until an intercom alarm comes.
class VideoTalkAlarmDialog : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit VideoTalkAlarmDialog(QWidget* parent = nullptr);
};
