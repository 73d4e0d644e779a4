// Link points and targets on the panorama of a Vantor tracking window: a press picks the link point of a
// slave, a drag moves it, a release sends the target as the base window does.

#include "MasterSlave/qmasterslavetrackdlgvantor.h"

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"

namespace {
// A master window has a link point for each of its first three slaves.
constexpr int kLinkPoints = 3;
constexpr int kMaxSlaves = 4;
} // namespace

int QMasterSlaveTrackDlgVantor::OnMousePress(int wnd, int x, int y, void* ctx)
{
    QMasterSlaveTrackDlg::OnMousePress(wnd, x, y, ctx);
    if (wnd != 0)
        return 0;
    QRealPlayFunction* engine = Engine();
    const int hit = engine != nullptr ? engine->SetFishLinkTarget(0, x, y, 0) : -1;
    if (hit >= 0 && hit < kLinkPoints) {
        m_iCurrentIndex = hit + 1;
        engine->SetWndFrameColor(m_iCurrentIndex, m_trackColors[hit]);
        engine->SetFishLinkTarget(m_iCurrentIndex, -1, -1, 0);
        StopMousePtz(m_iCurrentIndex);
        // The drag that follows moves the point: no frame drawn over it.
        PlayCtrl()->SetWndLinkMode(0, true, false);
    } else {
        PlayCtrl()->SetWndLinkMode(0, true, true);
    }
    return 0;
}

int QMasterSlaveTrackDlgVantor::OnRangeSelect(int wnd, int x0, int y0, int x1, int y1, void* ctx)
{
    if (ctx == nullptr)
        return -1;
    if (ctx == static_cast<void*>(PlayCtrl()) && wnd == 0) {
        // Slave 4 has no link point; the play function drops its index.
        if (QRealPlayFunction* engine = Engine())
            engine->SetFishLinkPoint(0, m_iCurrentIndex - 1, (x0 + x1) / 2, (y0 + y1) / 2, true);
    }
    return 0;
}

int QMasterSlaveTrackDlgVantor::OnMouseRelease(int wnd, void* ctx)
{
    // The record starts without slaves: the current one gets its entry before a target is written to it.
    if (m_iCurrentIndex >= 1 && m_iCurrentIndex <= kMaxSlaves) {
        while (m_stuMasterSlaveInfo.slaveList.size() < size_t(m_iCurrentIndex))
            m_stuMasterSlaveInfo.slaveList.push_back(SlaveInfo_t());
    }
    QMasterSlaveTrackDlg::OnMouseRelease(wnd, ctx);
    if (wnd == 0)
        PlayCtrl()->SetWndLinkMode(0, false, false);
    return 0;
}

void QMasterSlaveTrackDlgVantor::MarkClickedObject(int port, int objectId, int k, int x, int y)
{
    MarkWithTrackLine(port, objectId, k, x, y);
}

void QMasterSlaveTrackDlgVantor::OnChangeCurrentIndex(int nOldIndex, int nNewIndex)
{
    QMasterSlaveTrackDlg::OnChangeCurrentIndex(nOldIndex, nNewIndex);
    if (nNewIndex >= 1 && nNewIndex <= kMaxSlaves)
        PlayCtrl()->SetWndLinkMode(m_iCurrentIndex, false, false);
}
