/*
 * Stores the objects the commands work on, drops them again in UnInit, and keeps the target window
 * for single pictures.
 */
#include "RealPlayCtrl/crealplaycommand.h"

CRealPlayCommand::CRealPlayCommand() = default;

CRealPlayCommand::~CRealPlayCommand() = default;

int CRealPlayCommand::Init(QRealPlayCtrl* playCtrl, QPicAccessCtrl* picAccessCtrl, QWidget* colorAdjustCtrl,
                           QRealMonitorDlg* page)
{
    if (playCtrl == nullptr || picAccessCtrl == nullptr || colorAdjustCtrl == nullptr || page == nullptr)
        return -1;
    m_playCtrl = playCtrl;
    m_picAccessCtrl = picAccessCtrl;
    m_colorAdjustCtrl = colorAdjustCtrl;
    m_page = page;
    return 0;
}

int CRealPlayCommand::UnInit()
{
    m_playCtrl = nullptr;
    m_picAccessCtrl = nullptr;
    m_colorAdjustCtrl = nullptr;
    m_page = nullptr;
    // The lock guards only the pending captures. A result that arrives after the clearing finds no
    // entry and is turned away.
    wkl::DAutoLock lock(m_lock);
    m_pendingCaptures.clear();
    return 0;
}

void CRealPlayCommand::SetTargetWnd(int wnd)
{
    m_targetWnd = wnd;
}
