#pragma once

#include "lxgui/lxdialog.h"

// The intercom call dialog. It lives hidden as a child of the main window until a call comes.
class VideoTalkCommunicateDialog : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit VideoTalkCommunicateDialog(QWidget* parent = nullptr);
};
