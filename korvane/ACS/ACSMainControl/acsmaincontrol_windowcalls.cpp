// The plainest forms of the video windows' operations that the trees call: the windows' own part brings
// the full ones (window registry, stream choice, local recording) and this file goes.

#include "ACS/ACSMainControl/acsmaincontrol.h"

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"

void ACSMainControl::OpenChannelInWindow(const QString& channelId, int wnd)
{
    if (wnd == -1)
        m_realPlayCtrl->GetSelectedWnd(&wnd, nullptr);
    if (wnd >= 0 && wnd < kWindowCount)
        m_realPlayCtrl->OpenVideo(0, channelId.toLatin1().constData(), 1, wnd);
}

void ACSMainControl::RegisterWindowSource(int, const QByteArray&, int)
{
}

void ACSMainControl::CloseWindowVideo(int wnd)
{
    StopWndRecord(wnd);
    m_realPlayCtrl->CloseVideo(wnd, true);
}

void ACSMainControl::StopLocalRecord(int wnd)
{
    StopWndRecord(wnd);
}
