// Smart search on the record page: a snapshot of one window with a grid of cells over it, the motion search
// of the query component over the window's record files, the hits laid into the window's regions on the time
// bar, and playback that jumps from the end of one hit to the start of the next until the search is left.
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <algorithm>
#include <cstring>

#include <QDebug>
#include <QPixmap>
#include <QPushButton>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qsmartareaselectwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "meridcomponent/splittoolbar.h"
#include "View/Common/waitingwidget.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
constexpr int kLogLevel = 4;
// The wait in OnBtnSSModifyClick blocks its own thread for up to this long, so the snapshot has to
// be reported from another thread.
constexpr int kCaptureWaitMs = 5000;
constexpr int kCaptureJpeg = 1;
// About seven seconds of status ticks without the play time moving.
constexpr int kMaxStallTicks = 70;
// Sets the hits apart in the merged list; the pieces around them keep the type of the record
// region they were cut from.
constexpr quint32 kHitRegionType = 5;
constexpr uint8_t kRecordGeneral = 0;
constexpr uint8_t kRecordMotion = 2;

void AppendRegion(QVector<RecordTimeRegion>& regions, quint32 begin, quint32 end, quint32 type)
{
    RecordTimeRegion region;
    region.begin = begin;
    region.end = end;
    region.type = type;
    regions.append(region);
}

void Notify(const QString& text)
{
    TalClientApp().AddNotification(QObject::tr("Prompt"), text, 1);
}
} // namespace

// iState 2 means that no search is on, 0 that cells are being chosen over the snapshot, and 1 that
// hits are laid into the time bar and played. itCurHit points into listHits, so it has to be set
// again whenever that list is cleared or assigned; at end() there is no hit to step from.
void DeviceRecordMainWgt::SmartSearchInfo::Reset()
{
    bInHit = false;
    iState = 2;
    iWnd = 0;
    nQueryId = -1;
    nStallCount = 0;
    tLastSeen = 0;
    tResumeTime = 0;
    listHits.clear();
    itCurHit = listHits.end();
}

void DeviceRecordMainWgt::InitSmartSearch()
{
    m_ssInfo.Reset();
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalBtnSSClick, this, &DeviceRecordMainWgt::OnBtnSSClick);
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalBtnSSModifyClick, this,
            &DeviceRecordMainWgt::OnBtnSSModifyClick);
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalBtnExitSSClick, this, &DeviceRecordMainWgt::OnBtnExitSSClick);
    connect(this, &DeviceRecordMainWgt::sgnSmartSearchResult, this,
            static_cast<void (DeviceRecordMainWgt::*)(std::list<SSTimeRegion>)>(
                &DeviceRecordMainWgt::OnSmartSearchResult));
}

// --- area selection --------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnBtnSSClick()
{
    // One button serves two steps. In state 2 or 1 it takes the selected window and opens the cell
    // grid over it; in state 0 the grid is already up, so the click starts the search. The window
    // stays fixed in iWnd from then on, even if the operator selects another one.
    m_bSmartSearch = true;
    if (m_ssInfo.iState != 0) {
        m_ssInfo.iWnd = SelectedWnd();
        OnBtnSSModifyClick();
        return;
    }
    // The grid is locked while the search runs, so that the cells on screen stay the ones searched
    // for; an empty result unlocks it again.
    if (m_pSmartAreaWgt)
        m_pSmartAreaWgt->setEnabled(false);
    SmartSearchRecord();
}

// Puts window iWnd into cell selection. Everything that can fail for want of a window or a picture
// is checked first, so those early returns leave the playback, the layout and iState as they were
// and only drop m_bSmartSearch.
void DeviceRecordMainWgt::OnBtnSSModifyClick()
{
    m_bSmartSearch = true;
    const int w = m_ssInfo.iWnd;
    PlayBackCtrl_Wnd_Info* info = WndInfo(w);
    if (info == nullptr || w >= kWndCount) {
        // Without a window there is no grid and no way out of the mode: window clicks must keep working.
        m_bSmartSearch = false;
        return;
    }
    if (info->iPlayState != 0 && !info->bWaitStream && !info->bWaitFirstData) {
        // A snapshot that came too late for an earlier wait must not pass for this one.
        while (m_semCapture.tryAcquire()) {
        }
        // A refused request never reports: there is nothing to wait for.
        const bool asked = m_pPicAccessComponent != nullptr &&
                           m_pPicAccessComponent->CapturePicture(this, info->nPort, kCaptureJpeg) >= 0;
        if (!asked || !m_semCapture.tryAcquire(1, kCaptureWaitMs)) {
            m_bSmartSearch = false;
            return;
        }
    }
    // Also catches a window that is not playing: no snapshot is requested for it, so it depends on
    // an image taken earlier.
    if (CaptureImage().isNull()) {
        m_bSmartSearch = false;
        return;
    }
    PlayCtrlToolBarForm& ui = m_pPlayCtrlToolBar->ui;
    ui.btnExitSearch->show();
    // The toolbar's sync toggle is what turns synchronous play off.
    if (m_bSyncPlay)
        emit m_pPlayCtrlToolBar->SignalSyncPlay();
    // Read before the stop below, because OnBtnExitSSClick resumes from it. A play time of 0 keeps
    // the value of an earlier selection.
    if (info->tPlayedTime > 0)
        m_ssInfo.tResumeTime = info->tPlayedTime;
    StopWndPlayback(w, true, true, true);
    // Has to come before ShowWndIdlePicture, which puts up the snapshot only in state 0 and
    // otherwise draws the ordinary idle picture.
    m_ssInfo.iState = 0;
    ShowWndIdlePicture(w);

    m_pVideoPlayDlg->RestoreSplitView(false);
    // The grid takes the size of the surface once, below, so double-click maximizing, the split
    // bar and the full-screen button are withheld until the search is left.
    m_pVideoPlayDlg->SetDblClickMaximize(false);
    ui.wgtSplitBar->hide();
    ui.btnFullScreen->hide();
    m_pTimeProgressBar->setEnabled(false);

    delete m_pSmartAreaWgt;
    m_pSmartAreaWgt = nullptr;
    // The handle returned for the window is used as a QWidget pointer, not as a native window id.
    // The grid becomes a child of that widget, and Qt deletes it along with its parent.
    auto* surface = reinterpret_cast<QWidget*>(quintptr(m_pVideoPlayDlg->GetWndHandle(w)));
    if (surface == nullptr)
        return;
    m_pSmartAreaWgt = new QSmartAreaSelectWgt(surface);
    m_pSmartAreaWgt->setGeometry(0, 0, surface->width(), surface->height());
    m_pSmartAreaWgt->show();
}

// Tells ShowWndIdlePicture whether the snapshot has taken the place of the idle picture: true ends
// that method, false lets it go on.
bool DeviceRecordMainWgt::ShowSmartSearchSnapshot(int n)
{
    if (m_ssInfo.iState != 0 || n != m_ssInfo.iWnd || m_pVideoPlayDlg == nullptr)
        return false;
    m_pVideoPlayDlg->SetWndText(n, QString());
    m_pVideoPlayDlg->SetWndPixmap(n, QPixmap::fromImage(CaptureImage()), true);
    return true;
}

// --- the search --------------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::SmartSearchRecord()
{
    WKL_LOG(kLogLevel, "SmartSearchRecord start!");
    if (!m_pSmartAreaWgt)
        return;
    const int w = m_ssInfo.iWnd;
    PlayBackCtrl_Wnd_Info* info = WndInfo(w);
    if (info == nullptr || info->mapRecordFile.empty())
        return;
    Nexa::SmartSearchMask mask;
    // The mask is passed as a flat pointer to its first cell and then tested as one run of bytes;
    // all zero means that no cell was chosen.
    m_pSmartAreaWgt->GetSelectedCells(&mask[0][0]);
    const char* bytes = &mask[0][0];
    if (std::all_of(bytes, bytes + sizeof mask, [](char byte) { return byte == 0; })) {
        m_pSmartAreaWgt->setEnabled(true);
        Notify(tr("Please select cells to search!"));
        return;
    }

    // Files that overlap the queried span are searched whole. With a span of 1000 to 2000, a file
    // of 1900 to 2500 is included and may bring hits after 2000, which is why OnSmartSearchResult
    // trims the list.
    const uint32_t spanBegin = uint32_t(m_queryCondition.uBeginTime);
    const uint32_t spanEnd = uint32_t(m_queryCondition.uEndTime);
    // Holds plain pointers to the records that mapRecordFile refers to; the list itself owns none
    // of them.
    std::list<const Nexa::TalRecordFile*> files;
    for (const auto& entry : info->mapRecordFile) {
        const Nexa::TalRecordFile* record = entry.second ? entry.second->pRecord : nullptr;
        if (record == nullptr || (record->nRecordType != kRecordGeneral && record->nRecordType != kRecordMotion))
            continue;
        if (DeviceTimeToSecs(record->stStartTime) <= spanEnd && DeviceTimeToSecs(record->stEndTime) >= spanBegin)
            files.push_back(record);
    }
    if (files.empty()) {
        // With no file to search, the operator gets the same outcome as from a search without
        // hits: the notice and an unlocked grid.
        OnSmartSearchResult(std::list<SSTimeRegion>());
        return;
    }
    WKL_LOG(kLogLevel, "DoSmartSearch start! CameraId = %s,FileCount = %d", info->strCameraID.c_str(),
            int(files.size()));
    Nexa::CQueryComponent* query = TalClientApp().m_pQueryComponent;
    // A missing component is treated like a refused search, through the same negative id.
    const int id = query != nullptr ? query->DoSmartSearch(this, info->strCameraID, files, mask) : -1;
    if (id < 0) {
        // No report will come for a refused search: the operator may try again at once.
        m_pSmartAreaWgt->setEnabled(true);
        return;
    }
    m_ssInfo.nQueryId = id;
    SetSmartSearchQueryId(id);
    if (m_pWaitingWidget != nullptr)
        m_pWaitingWidget->StartWaiting();
}

// Takes the list by value because it is trimmed before use. An empty list leaves iState at 0, so
// the operator can change the cells and search again.
void DeviceRecordMainWgt::OnSmartSearchResult(std::list<SSTimeRegion> hits)
{
    WKL_LOG(kLogLevel, "SmartSearchResult result is %d", int(hits.size()));
    // A report already on its way when the search was left has no search to go to.
    if (m_ssInfo.iState == 2)
        return;
    m_ssInfo.nQueryId = -1;
    SetSmartSearchQueryId(-1);
    // Trimming comes first so that a report whose hits all lie outside the span counts as empty.
    TrimHitsToSpan(hits, uint32_t(m_queryCondition.uBeginTime), uint32_t(m_queryCondition.uEndTime));

    const int w = m_ssInfo.iWnd;
    const PlayBackCtrl_Wnd_Info* info = WndInfo(w);
    if (!hits.empty()) {
        // Set before ShowWndIdlePicture, so that the snapshot gives way to the idle picture.
        m_ssInfo.iState = 1;
        if (m_pSmartAreaWgt)
            m_pSmartAreaWgt->hide();
        ShowWndIdlePicture(w);
        if (info != nullptr) {
            QVector<RecordTimeRegion> regions;
            TraceRegionTypeCounts(info->listTimeRegion);
            MergeHitsIntoRegions(w, hits, regions);
            TraceRegionTypeCounts(regions);
            m_pTimeProgressBar->SetRecordList(regions, true);
        }
        m_pTimeProgressBar->setEnabled(true);
    } else {
        // listHits still holds the previous search here. If that one had hits, the time bar shows
        // them and has to go back to the plain record regions.
        if (!m_ssInfo.listHits.empty() && info != nullptr)
            m_pTimeProgressBar->SetRecordList(info->listTimeRegion, true);
        if (m_pSmartAreaWgt)
            m_pSmartAreaWgt->setEnabled(true);
        Notify(tr("The smart search result is empty!"));
    }
    if (m_pWaitingWidget != nullptr)
        m_pWaitingWidget->StopWaiting(true);
    // Stored only now because the branch above needs the old list. The iterator follows the
    // assignment, which may remove the element it pointed to; for an empty list begin() equals
    // end(), and no stepping takes place.
    m_ssInfo.listHits = hits;
    m_ssInfo.itCurHit = m_ssInfo.listHits.begin();
    m_pPlayCtrlToolBar->ui.btnSmartSearch->setEnabled(true);
    m_pPlayCtrlToolBar->ui.btnPalyPause->setEnabled(true);
}

void DeviceRecordMainWgt::TrimHitsToSpan(std::list<SSTimeRegion>& hits, uint32_t begin, uint32_t end)
{
    // A hit that merely touches the span is dropped: against 100 to 200, a hit of 200 to 210 goes,
    // since its begin is not below the end. erase() returns the following element, so that path
    // must not advance the iterator again.
    for (auto it = hits.begin(); it != hits.end();) {
        if (it->end <= begin || it->begin >= end) {
            it = hits.erase(it);
            continue;
        }
        if (it->begin < begin)
            it->begin = begin;
        else if (it->end > end)
            it->end = end;
        ++it;
    }
}

void DeviceRecordMainWgt::MergeHitsIntoRegions(int w, const std::list<SSTimeRegion>& hits,
                                               QVector<RecordTimeRegion>& regions) const
{
    if (const PlayBackCtrl_Wnd_Info* info = WndInfo(w))
        MergeHitsIntoRegions(info->listTimeRegion, hits, regions);
}

// Expects records and hits in ascending order, because both are walked once and neither goes back.
// A record of 100 to 200 with hits 120 to 130 and 150 to 160 gives 100-120, 120-130, 130-150,
// 150-160 and 160-200, the second and fourth with the hit type. The pieces are appended to
// regions, which is not cleared here.
void DeviceRecordMainWgt::MergeHitsIntoRegions(const QVector<RecordTimeRegion>& records,
                                               const std::list<SSTimeRegion>& hits, QVector<RecordTimeRegion>& regions)
{
    if (records.isEmpty() || hits.empty())
        return;
    // End of the last hit laid out; no later piece may start before it. With records 100 to 200
    // and 200 to 300 and a hit of 180 to 220, the first record gives 100-180 and the hit, and the
    // second starts at 220.
    quint32 cursor = 0;
    auto hit = hits.begin();
    for (const RecordTimeRegion& record : records) {
        quint32 begin = record.begin;
        const quint32 end = record.end;
        if (end <= cursor)
            continue;
        if (begin <= cursor)
            begin = cursor;
        while (hit != hits.end()) {
            if (hit->begin >= begin && hit->end <= end) {
                if (hit->begin > begin)
                    AppendRegion(regions, begin, hit->begin, record.type);
                AppendRegion(regions, hit->begin, hit->end, kHitRegionType);
                begin = cursor = hit->end;
                ++hit;
            } else if (hit->begin < begin) {
                // A hit that starts before the part still free, for example in a gap between
                // records, is passed over.
                ++hit;
            } else {
                // A hit that runs past this region's end is shown whole and pushes the following regions.
                if (hit->begin < end) {
                    if (hit->begin > begin)
                        AppendRegion(regions, begin, hit->begin, record.type);
                    AppendRegion(regions, hit->begin, hit->end, kHitRegionType);
                    begin = cursor = hit->end;
                    ++hit;
                }
                // A hit that starts at or after this region's end stays current and is tried
                // against the next region.
                break;
            }
        }
        if (begin < end)
            AppendRegion(regions, begin, end, record.type);
    }
}

void DeviceRecordMainWgt::TraceRegionTypeCounts(const QVector<RecordTimeRegion>& regions)
{
    int counts[6] = {};
    for (const RecordTimeRegion& region : regions) {
        if (region.type < 6)
            ++counts[region.type];
    }
    qDebug("value : %d %d %d %d %d", counts[0], counts[1], counts[2], counts[3], counts[4]);
}

// --- stepping through the hits ---------------------------------------------------------------------------------

bool DeviceRecordMainWgt::StepSmartSearchHit(int n)
{
    // Called for a playing window on each status tick outside synchronous play. True means that
    // playback was restarted at another hit, and the caller then skips its own move to the next
    // file.
    if (m_ssInfo.iState != 1 || n != m_ssInfo.iWnd || m_ssInfo.itCurHit == m_ssInfo.listHits.end())
        return false;
    const PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr)
        return false;
    const uint32_t played = info->tPlayedTime;
    const SSTimeRegion& hit = *m_ssInfo.itCurHit;
    // Stays set once the play time has been inside the hit. For a hit of 100 to 110, playing from
    // 95 does not jump ahead; after 105 has been seen, 111 triggers the jump.
    if (hit.begin <= played && played <= hit.end)
        m_ssInfo.bInHit = true;
    bool jump = m_ssInfo.bInHit &&
                (played > hit.end || (info->iRenderDataOver == 1 && info->iDeviceFileOver == 1));
    // Playback that stands still jumps even if the hit was never reached. Clearing tLastSeen makes
    // the next tick count as movement, so the counter starts afresh.
    if (played == m_ssInfo.tLastSeen) {
        if (++m_ssInfo.nStallCount > kMaxStallTicks) {
            jump = true;
            m_ssInfo.tLastSeen = 0;
            m_ssInfo.nStallCount = 0;
        }
    } else {
        m_ssInfo.tLastSeen = played;
        m_ssInfo.nStallCount = 0;
    }
    if (!jump)
        return false;
    uint32_t start = 0;
    if (!FindNextHitStart(start)) {
        // After the last hit the iterator goes to end(), which switches stepping off at the first
        // check, and playback runs on through the files as usual.
        m_ssInfo.itCurHit = m_ssInfo.listHits.end();
        m_ssInfo.bInHit = false;
        return false;
    }
    // itCurHit is not advanced here; SmartSearchOnPlayStart finds it again from the begin time it
    // is given.
    PlayWndFromTime(n, false, SecsToDeviceTime(start));
    return true;
}

bool DeviceRecordMainWgt::FindNextHitStart(uint32_t& start) const
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(m_ssInfo.iWnd);
    if (info == nullptr || m_ssInfo.itCurHit == m_ssInfo.listHits.end())
        return false;
    // Starts after the current hit, hence the end() check above: std::next on end() is undefined.
    // Hits that no record file covers are skipped.
    for (auto hit = std::next(m_ssInfo.itCurHit); hit != m_ssInfo.listHits.end(); ++hit) {
        for (const auto& entry : info->mapRecordFile) {
            const Nexa::TalRecordFile* record = entry.second ? entry.second->pRecord : nullptr;
            if (record == nullptr)
                continue;
            const uint32_t fileBegin = DeviceTimeToSecs(record->stStartTime);
            const uint32_t fileEnd = DeviceTimeToSecs(record->stEndTime);
            if (hit->end >= fileBegin && fileEnd >= hit->begin) {
                // If the file starts inside the hit, play from the file: a hit of 100 to 130 and a
                // file from 110 give 110.
                start = std::max(hit->begin, fileBegin);
                return true;
            }
        }
    }
    return false;
}

// Picks the hit to step from after a start at any time. With hits 100-110 and 200-210, a begin of
// 150 selects the second with bInHit false, 205 selects it with bInHit true, and 300 selects none.
void DeviceRecordMainWgt::SmartSearchOnPlayStart(int n, uint32_t begin)
{
    if (m_ssInfo.iState != 1 || n != m_ssInfo.iWnd || m_ssInfo.listHits.empty())
        return;
    auto& hits = m_ssInfo.listHits;
    m_ssInfo.itCurHit = std::find_if(hits.begin(), hits.end(), [begin](const SSTimeRegion& hit) {
        return hit.end >= begin;
    });
    m_ssInfo.bInHit = m_ssInfo.itCurHit != hits.end() && m_ssInfo.itCurHit->begin <= begin;
}

// Finds the first hit that overlaps the window's recorded span. On false, begin is left untouched.
bool DeviceRecordMainWgt::SmartSearchPlayBegin(const PlayBackCtrl_Wnd_Info& info, uint32_t& begin) const
{
    if (!m_bSmartSearch || m_ssInfo.iState != 1)
        return false;
    for (const SSTimeRegion& hit : m_ssInfo.listHits) {
        if (hit.end >= info.tFirstRecord && hit.begin <= info.tLastRecord) {
            begin = hit.begin;
            return true;
        }
    }
    return false;
}

// --- leaving -------------------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnBtnExitSSClick()
{
    PlayCtrlToolBarForm& ui = m_pPlayCtrlToolBar->ui;
    m_bSmartSearch = false;
    ui.btnExitSearch->hide();
    m_pTimeProgressBar->setEnabled(true);
    if (m_ssInfo.iState == 2)
        return;
    const int w = m_ssInfo.iWnd;
    if (Nexa::CQueryComponent* query = TalClientApp().m_pQueryComponent)
        query->ExitSmartSearch(this);
    SetSmartSearchQueryId(-1);
    // Stored hits mean that the time bar may still show them, so its regions are loaded again.
    if (!m_ssInfo.listHits.empty())
        RefreshTimeBarByWnd(w);
    // The window leaves the snapshot for its idle picture, also when it cannot play again below.
    m_ssInfo.iState = 2;
    ShowWndIdlePicture(w);
    m_pVideoPlayDlg->SetDblClickMaximize(true);
    m_pVideoPlayDlg->RestoreSplitView(true);
    delete m_pSmartAreaWgt;
    m_pSmartAreaWgt = nullptr;
    const PlayBackCtrl_Wnd_Info* info = WndInfo(w);
    // A window that is still playing hits simply plays on; otherwise it returns to the time noted
    // when the cells were chosen.
    if (info != nullptr && info->iPlayState != 1)
        PlayWndFromTime(w, false, SecsToDeviceTime(m_ssInfo.tResumeTime));
    // Comes last because the lines above still need tResumeTime and the hit list.
    m_ssInfo.Reset();
    ui.wgtSplitBar->show();
    ui.btnFullScreen->show();
}
