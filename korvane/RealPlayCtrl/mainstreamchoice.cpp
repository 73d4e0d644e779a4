#include "RealPlayCtrl/mainstreamchoice.h"

#include "RealPlayCtrl/videoopenmanager.h"
#include "System/qsystem.h"

bool WindowWantsMainStream(int wnd, int perPage, int currentPage, int selectedWnd, bool splitView)
{
    if (wnd < 0 || wnd >= VideoOpenManager::MaxWindows || perPage <= 0)
        return true;
    if (wnd >= perPage)
        wnd -= currentPage * perPage;
    if (wnd < 0 || wnd >= perPage)
        return true;
    const QSystem* system = QSystem::GetInstance();
    if (perPage < system->m_SystemConfig.ExchangeExtraStreamNum || system->m_SettingsInfo.AutoStreamType != 1)
        return true;
    // Many small windows play the assist stream; the large first window of the 6 and 8 splits and a
    // maximised selected window (with the automatic switch) keep the main stream.
    if (wnd == 0 && (perPage == 6 || perPage == 8))
        return true;
    return wnd == selectedWnd && !splitView && system->m_SettingsInfo.AutoSwitch == 1;
}
