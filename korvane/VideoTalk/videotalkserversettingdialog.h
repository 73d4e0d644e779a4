#pragma once

#include <QString>

#include "VideoTalk/videotalkservices.h"
#include "lxgui/lxcustomdialog.h"

namespace Ui {
class VideoTalkServerSettingDialog;
}

// Sets the IPv4 address of the intercom server that the intercom module runs. Opened while the module still
// has no address of its own ("127.0.0.1"), it hands the module this computer's first usable IPv4 address at
// once, before the operator does anything; cancelling keeps that. OK hands the typed address to the module
// as typed and closes the dialog whether the module took it or not: the operator learns the outcome from a
// desktop notification. The server is not restarted.
//
// Openers create it with a parent, set Qt::WA_DeleteOnClose and show() it: it is modeless, and several may
// be open at once, each acting on the module on its own. Everything runs on the GUI thread.
class VideoTalkServerSettingDialog : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // Uses the intercom module (videoTalk) and the notification function; both are borrowed.
    VideoTalkServerSettingDialog(const VideoTalkServices& services, QWidget* parent);
    ~VideoTalkServerSettingDialog() override;

    // False for "127.0.0.1", "0.0.0.0" and "255.255.255.255" written exactly so, and for anything but four
    // points-separated decimal parts worth 0 to 255 each. Leading zeros are allowed ("010.0.0.1").
    static bool IsValidAddress(const QString& address);
    // The first IPv4 address of this computer, in the system's order, that is not "127.0.0.1" and passes
    // IsValidAddress; "127.0.0.1" when there is none.
    static QString FindLocalAddress();

public slots:
    void OnBtnOk();

private:
    void InitAddress();

    Ui::VideoTalkServerSettingDialog* m_pUi = nullptr;
    VideoTalkServices m_services;
};
