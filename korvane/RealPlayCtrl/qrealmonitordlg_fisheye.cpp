/*
 * Keeps dewarped fisheye windows and split pictures of the live-view page set up, and turns mouse
 * input on them into engine commands. A channel's install type and display mode live in
 * FishStatus.txt, which is read again for each lookup and applied to a running stream by
 * ReOpenFisheye. Delayed reopening and captures go through queues, and each slot call takes one
 * entry from the head. Hovering stores the region and part under the pointer in members that
 * dragging and the wheel then rely on. The first move of a drag sets m_fishDragLocked, shared by
 * fisheye and split drags, and OnMouseRelease clears it and stops the refresh timer.
 */
#include "RealPlayCtrl/qrealmonitordlg.h"

#include <QFile>
#include <QMenu>
#include <QTimer>

#include "RealPlayCtrl/crealplaycommand.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "facetta/vudevefun.h"
#include "os/oswholefile.h"
#include "wkl/dprintlog.h"

namespace {

// Regions made of several parts: their outlines are hit-tested part by part.
bool IsMultiPartRegion(int region, int displayMode)
{
    // Region 8 is a group only outside modes 13 and 14. In those two, OnRefreshFishPointLine
    // refreshes 8 as a part of its own beside 9, 10 and 11, so both places must keep the same
    // exception.
    return region == 2 || region == 5 || region == 12 || region == 23 || region == 28 ||
           (region == 8 && displayMode != 13 && displayMode != 14);
}

// In modes 12 to 14 a hit part is also translated by GetFishSubWnd into the selected sub-window,
// and a miss selects nothing on hover and refuses the drag.
bool IsPartDisplayMode(int displayMode)
{
    return displayMode >= 12 && displayMode <= 14;
}

// Regions whose drag turns one part at a time: the part is found at the first move and kept.
bool IsLockedRegion(int displayMode, int region)
{
    if (region == 2 || displayMode == 3)
        return true;
    // Each pair is display mode first, region second, and the order matters: mode 5 with region 8
    // is locked, mode 8 with region 5 is not.
    static const int kPairs[][2] = {{5, 8}, {8, 12}, {9, 23}, {11, 28}, {6, 5}, {4, 8}, {7, 12}, {10, 28}};
    for (const auto& pair : kPairs) {
        if (pair[0] == displayMode && pair[1] == region)
            return true;
    }
    return false;
}

// Every line whole: a channel, an install type (0 to 2) and a display mode (0 to 14), and a line feed after
// the last one. A file cut in a line, or holding anything else, is damage; an empty one holds no channel.
bool FishStatusIsWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Without the closing line feed the last line may have been cut short: "cam1,2,1" could be the
    // start of "cam1,2,14", and both would pass the field checks below.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    // Splitting after the closing line feed leaves one empty element at the end, which the bound
    // skips. An empty file splits into that one element alone, so the loop does not run and the
    // file passes.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const QList<QByteArray> fields = line.split(',');
        // "cam1,2,14" passes, "cam1,3,0" fails on the install type. A blank line has one field and
        // a channel containing a comma gives four, so either makes the whole file count as
        // damaged.
        if (fields.size() != 3 || fields.at(0).isEmpty() ||
            !Facetta::VudeveFun::IsDecimalIn(fields.at(1).constData(), 0, 2) ||
            !Facetta::VudeveFun::IsDecimalIn(fields.at(2).constData(), 0, 14))
            return false;
    }
    return true;
}

// The variable exists only so that its initialiser registers the rule during static
// initialisation; nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool s_fishStatusRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("FishStatus.txt"), {{}, QString(), FishStatusIsWhole, true});

} // namespace

// --- FishStatus.txt ----------------------------------------------------------------------------------------

void QRealMonitorDlg::LoadFishStatus()
{
    // A damaged file is set aside and its last good copy read, before a line is added to or removed from it.
    // The file is what holds: another live-view page may have changed it since this one last read it.
    m_fishStatus.clear();
    QFile file(Facetta::VudeveFun::GetHasBackupConfigFileName(m_playCtrl->GetFishStatusPath()));
    // With no readable file the map stays empty, so the lookups answer as for an unknown channel:
    // false or -1.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The text after the last line feed is no complete line. Only a line's end may carry a carriage
    // return, as the file's rule reads it; one inside a line belongs to its field.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        // split returns at least one element, so first() below is valid. Latin-1 turns each byte
        // into one character and back, so RemoveFishStatus writes a channel's bytes out unchanged.
        const QList<QByteArray> fields = line.split(',');
        QStringList entry;
        for (const QByteArray& field : fields)
            entry << QString::fromLatin1(field);
        // A channel listed twice keeps its last line.
        m_fishStatus.insert(fields.first(), entry);
    }
}

bool QRealMonitorDlg::HasFishStatus(const std::string& channelId)
{
    // This costs a file read per call, as it does in the two getters below, and it replaces
    // m_fishStatus, so no iterator into the map may be held across a lookup.
    LoadFishStatus();
    return m_fishStatus.contains(QByteArray::fromStdString(channelId));
}

int QRealMonitorDlg::GetFishInstallType(const std::string& channelId)
{
    LoadFishStatus();
    const QStringList fields = m_fishStatus.value(QByteArray::fromStdString(channelId));
    // An unknown channel yields an empty list, and the size test turns that into -1, which no
    // valid line can hold. For "cam1,2,5" the result is 2, and GetFishDisplayMode gives 5.
    return fields.size() > 1 ? fields.at(1).toInt() : -1;
}

int QRealMonitorDlg::GetFishDisplayMode(const std::string& channelId)
{
    LoadFishStatus();
    const QStringList fields = m_fishStatus.value(QByteArray::fromStdString(channelId));
    return fields.size() > 2 ? fields.at(2).toInt() : -1;
}

bool QRealMonitorDlg::RemoveFishStatus(const std::string& channelId)
{
    LoadFishStatus();
    // A channel without a line also returns false, and the file is then left untouched.
    if (m_fishStatus.remove(QByteArray::fromStdString(channelId)) == 0)
        return false;
    QByteArray text;
    // The map is sorted by channel, so the rewritten file is in key order rather than the order
    // the lines had before.
    for (auto it = m_fishStatus.constBegin(); it != m_fishStatus.constEnd(); ++it)
        text += it.value().mid(0, 3).join(QLatin1Char(',')).toLatin1() + '\n';
    // Written whole: a failed write keeps the old file rather than a truncated one.
    Os::WholeFile file(m_playCtrl->GetFishStatusPath());
    // Text mode may write each line feed as carriage return and line feed on Windows, which is why
    // the readers strip a carriage return at a line's end.
    if (file.Open(Os::WholeFile::Rights::Usual, QIODevice::WriteOnly | QIODevice::Text) && file.Write(text) &&
        file.Commit())
        return true;
    // The map has already lost the line here while the file has not; the next lookup reloads the
    // file and brings it back.
    WKL_ERROR("Remove FishStatus.txt line failed, channel = %s", channelId.c_str());
    return false;
}

// --- reopening ---------------------------------------------------------------------------------------------

void QRealMonitorDlg::ReOpenFisheye(int iWndIndex)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(iWndIndex, &record) != 0)
        return;
    // The index passed in serves only to fetch the record; every later call uses the index the
    // record holds.
    const int wnd = record.nWndIndex;
    const bool stored = HasFishStatus(record.strCameraId);
    // The window is left as it is unless its channel has a stored line and the engine reports type
    // 1 or 3.
    const int kind = engine->GetFisheyeType(wnd);
    if (!stored || (kind != 1 && kind != 3))
        return;

    const int installType = GetFishInstallType(record.strCameraId);
    const int displayMode = GetFishDisplayMode(record.strCameraId);
    // A window dewarped as stored already shows what opening again would set up: the operator chose it in the
    // stream's first second, or the stream came back after a break with its dewarping kept. Opening again
    // would put the stored views back under the operator's hand and end a drag in progress.
    if (record.bFisheyeOn != 0 && record.nFishInstall == installType && record.nFishMode == displayMode)
        return;
    // The old dewarping has to end before the stored one is opened. This call takes the play port,
    // while the calls after it take the window.
    engine->StopFisheye(record.nPlayPort);
    engine->OpenFisheye(wnd, installType, displayMode);
    // Either value is -1 if the line disappeared from the file after the check above, since each
    // getter reads the file afresh. Such a pair is not passed on as window parameters.
    if (installType >= 0 && displayMode >= 0) {
        engine->SetWndFishParam(wnd, installType, displayMode, false);
        m_playCtrl->ShowIvsAll(wnd, false);
    }
    engine->SetWndFisheyeOn(wnd, true);
    m_playCtrl->SetWndFishMode(wnd, displayMode);
    m_playCtrl->SetWndScaleType(wnd, 0, record.nPicWidth, record.nPicHeight);
    m_playCtrl->SetWndEZoom(wnd, displayMode != 0 && displayMode != 15);
    if (m_rightBar != nullptr)
        m_rightBar->UpdatePTZArea();
}

void QRealMonitorDlg::OnReOpenFisheye(int iPort)
{
    if (m_playCtrl == nullptr)
        return;
    // The timer's slot takes no argument, so the port travels through the queue. Each call adds
    // one port and one timer shot, and each shot removes one port, which keeps the two in step.
    m_fisheyeReopenPorts.enqueue(iPort);
    // The stream needs a moment to run before its dewarping is opened again.
    QTimer::singleShot(1000, this, &QRealMonitorDlg::OnReOpenFisheyeMode);
}

void QRealMonitorDlg::OnReOpenFisheyeMode()
{
    if (m_fisheyeReopenPorts.isEmpty())
        return;
    const int port = m_fisheyeReopenPorts.head();
    const int count = m_playCtrl->GetWndCount();
    for (int wnd = 0; wnd < count; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
            continue;
        // The second of delay may have changed the windows, so the port is matched against their
        // current records. A split picture is skipped, as are windows without a camera.
        if (!record.strCameraId.empty() && record.nPlayPort == port && record.nSplitKind == 0)
            ReOpenFisheye(wnd);
    }
    // The port leaves the queue even if no window plays it any more; otherwise a closed stream
    // would hold up the ports behind it.
    m_fisheyeReopenPorts.dequeue();
}

void QRealMonitorDlg::OnReOpen4KSplit()
{
    if (m_splitReopenWnds.isEmpty())
        return;
    const int wnd = m_splitReopenWnds.head();
    WndPlayInfo_t record;
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    // Only an undewarped window on stream type 1 gets its split back, and on an embedded page
    // window 0 is left out.
    if (engine != nullptr && m_playCtrl->QueryWndPlayInfo(wnd, &record) == 0 && record.nStreamType == 1 &&
        record.bFisheyeOn == 0 && (!m_embedded || record.nWndIndex != 0)) {
        const int splitMode = engine->GetPicSplitStatus(record.strCameraId);
        // 0 means that no split is kept for the channel.
        if (splitMode != 0) {
            m_playCtrl->SetWndEZoom(record.nWndIndex, true);
            engine->SetWndPicSplit(record.nWndIndex, splitMode);
        }
    }
    // Removed whatever the outcome, so a window that no longer qualifies cannot block the next
    // one.
    m_splitReopenWnds.dequeue();
}

// --- region outlines ---------------------------------------------------------------------------------------

void QRealMonitorDlg::OnRefreshFishPointLine(int iWndIndex, int nFishSelWndIdx)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (iWndIndex < 0 || iWndIndex > MaxWindows || engine == nullptr ||
        m_playCtrl->GetWndPlayInfo(iWndIndex, &record) != 0)
        return;
    const int wnd = record.nWndIndex;
    const int mode = record.nFishMode;
    // Once dewarping is off there is nothing left to outline, so the periodic refresh ends here
    // too. Mode 0 below only hides the drawing and leaves the timer alone.
    if (record.bFisheyeOn == 0) {
        engine->EnableIvsDraw(wnd, false);
        m_fisheyeRefreshTimer->stop();
        return;
    }
    if (mode == 0) {
        engine->EnableIvsDraw(wnd, false);
        return;
    }
    int* v = m_pointLineValues;
    const int install = record.nFishInstall;
    if (mode == 1) {
        // The one view over the whole window has no outline to draw, but its place goes to the mode file
        // as every view's does, so a panned view is where it was left after a restart.
        engine->RefreshFishPointLine(wnd, install, mode, 35, &v[0], &v[1], &v[2], &v[3], 1, 1);
        engine->EnableIvsDraw(wnd, false);
        return;
    }

    // A region of 0 from the caller falls back to the one last hovered.
    const int region = nFishSelWndIdx != 0 ? nFishSelWndIdx : m_fishSelRegion;
    engine->SetFishHitRegion(m_fishRegionLock);
    auto refreshParts = [&](std::initializer_list<int> parts) {
        const int count = int(parts.size());
        int ordinal = 1;
        // Every part is sent with its position and the group's size: for region 5, part 6 goes as
        // 1 of 2 and part 7 as 2 of 2.
        for (int part : parts)
            engine->RefreshFishPointLine(wnd, install, mode, part, &v[0], &v[1], &v[2], &v[3], ordinal++, count);
    };
    // In modes 13 and 14 region 8 fails the group test below and reaches the last branch, which
    // refreshes 8, 9, 10 and 11 together.
    const bool modeOfParts = mode == 13 || mode == 14;
    if (region == 2)
        refreshParts({1});
    else if (region == 5)
        refreshParts({6, 7});
    else if (region == 8 && !modeOfParts)
        refreshParts({9, 10, 11});
    else if (region == 12)
        refreshParts({13, 14, 15, 16});
    else if (region == 23)
        refreshParts({17, 18, 19, 20, 21, 22});
    else if (region == 28)
        refreshParts({24, 25, 26, 27, 29, 30, 31, 32});
    else if (region == 33 || region == 34)
        refreshParts({33, 34});
    else if (modeOfParts)
        refreshParts({8, 9, 10, 11});

    // Outside modes 12 to 14 the region itself follows its parts as 1 of 1: mode 5 with region 8
    // refreshes 9, 10, 11 and then 8.
    if (mode != 12 && mode != 13 && mode != 14)
        engine->RefreshFishPointLine(wnd, install, mode, region, &v[0], &v[1], &v[2], &v[3], 1, 1);
    engine->EnableIvsDraw(wnd, true);
}

void QRealMonitorDlg::OnFisheyeRefreshTimeOut()
{
    int wnd = -1;
    quint64 handle = 0;
    // The refresh goes to the window selected at this moment, with the region of the last hover.
    if (m_playCtrl->GetSelectedWnd(&wnd, &handle) == 0)
        OnRefreshFishPointLine(wnd, m_fishSelRegion);
}

// --- fisheye popups and capture ------------------------------------------------------------------------------

// A click in a popup of the open window menu closes the menu; the menu runs the command once it is gone.
void QRealMonitorDlg::OnFishInstallBtnClicked(int nBtnType)
{
    // Indexed by button number, and not in ascending order: button 0 gives command 28, button 1
    // gives 27.
    static const int kCommands[] = {28, 27, 29};
    if (nBtnType < 0 || nBtnType > 2)
        return;
    RunFishPopupCommand(kCommands[nBtnType]);
}

void QRealMonitorDlg::OnFishDisplayBtnClicked(int nBtnType)
{
    if (nBtnType < 0 || nBtnType > 14)
        return;
    // Buttons 0 to 14 map to commands 43 to 57; the range check keeps other numbers from running
    // an unrelated command.
    RunFishPopupCommand(43 + nBtnType);
}

void QRealMonitorDlg::RunFishPopupCommand(int command)
{
    if (m_wndMenu != nullptr) {
        // Stored before hide(), so that the choice is already in place when the menu closes.
        m_wndMenuPopupCommand = command;
        m_wndMenu->hide();
        return;
    }
    if (m_command != nullptr)
        m_command->ExecuteCommand(command);
}

void QRealMonitorDlg::OnContinueCaptureForFisheye()
{
    if (m_fisheyeCaptureSessions.isEmpty())
        return;
    const int session = m_fisheyeCaptureSessions.head();
    int found = -1;
    for (int wnd = 0; wnd < MaxWindows && found < 0; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) == 0 && record.nSessionId == session)
            found = wnd;
    }
    // Dequeued before the capture runs and also when no window has the session, so each call uses
    // up exactly one entry.
    m_fisheyeCaptureSessions.dequeue();
    if (found < 0)
        return;
    // The command object acts on its target window, so the target is set before the capture
    // command is executed.
    m_command->SetTargetWnd(found);
    m_command->ExecuteCommand(6);
}

// --- the mouse on dewarped and split windows ------------------------------------------------------------------

void QRealMonitorDlg::FishHover(int wnd, int x, int y)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return;
    const int mode = record.nFishMode;
    m_playCtrl->SetLastClickPoint(x, y);
    const int region = m_playCtrl->GetFishRegionByPoint(mode, wnd, x, y);
    // FishDrag takes its region from here and not from the pointer, so a drag stays with the
    // region it began on even after leaving it.
    m_fishSelRegion = region;
    m_fishHoverRegion = region;
    engine->SetFishSelWnd(region);
    if (IsMultiPartRegion(region, mode)) {
        int part = -1;
        const bool partMode = IsPartDisplayMode(mode);
        // A hit outside modes 12 to 14 records only the part and leaves the whole region selected;
        // within them the selection narrows to the part's sub-window.
        if (engine->FishHitTest(wnd, record.nFishInstall, mode, x, y, &part, 0, 0, partMode)) {
            m_fishRegionLock = part;
            engine->SetFishHitRegion(part);
            if (partMode) {
                engine->SetFishSelWnd(QRealPlayFunction::GetFishSubWnd(mode, part));
                m_fishRegionPart = part;
            }
        } else {
            // -1 marks that the pointer is on the region but on none of its parts.
            m_fishRegionLock = -1;
            m_fishRegionPart = -1;
            if (partMode)
                engine->SetFishSelWnd(0);
        }
    }
    OnRefreshFishPointLine(wnd, region);
}

void QRealMonitorDlg::FishClick(int wnd)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return;
    // A click brings no position, so -1, -1 is passed; FishHover and FishDrag give the control the
    // latest point through SetLastClickPoint.
    const int region = m_playCtrl->GetFishRegionByPoint(record.nFishMode, wnd, -1, -1);
    engine->SetFishSelWnd(region);
    OnRefreshFishPointLine(wnd, region);
}

void QRealMonitorDlg::FishPress(int wnd)
{
    FishClick(wnd);
    // An interval of 0 fires as soon as the event loop has no other events waiting, so the outline
    // keeps up with a drag. Release and wheel both stop the timer.
    m_fisheyeRefreshTimer->start(0);
}

int QRealMonitorDlg::FishDrag(int wnd, int x1, int y1, int x2, int y2)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    const int mode = record.nFishMode;
    // A linked embedded page and mode 0 have no region to drag; 0 reports the move as dealt with,
    // not as an error.
    if ((m_embedded && m_fishLinkCtrlMode != 0) || mode == 0)
        return 0;
    m_playCtrl->SetLastClickPoint(x2, y2);
    engine->SetFishMousePoint(QPoint(x2, y2));

    int region = m_fishSelRegion;
    const bool locked = IsLockedRegion(mode, region);
    // Only the first move of a drag searches for the part, and it tests the point where the button
    // went down. Later moves keep that part until OnMouseRelease clears the flag.
    if (locked && !m_fishDragLocked) {
        int part = -1;
        const bool partMode = IsPartDisplayMode(mode);
        const bool hit = engine->FishHitTest(wnd, record.nFishInstall, mode, m_mousePressPoint.x(),
                                             m_mousePressPoint.y(), &part, 0, 0, partMode);
        if (partMode) {
            // Returning before the flag is set means the next move tests the press point again.
            if (!hit)
                return -1;
            engine->SetFishSelWnd(QRealPlayFunction::GetFishSubWnd(mode, part));
        }
        m_fishDragHit = hit;
        m_fishRegionLock = part;
        m_fishDragLocked = true;
    }
    // Mode 1 has a single view, addressed as region 35 here and in OnRefreshFishPointLine.
    if (mode == 1)
        region = 35;

    int value = 0;
    int command = m_playCtrl->MapPointToFishRegion(wnd, mode, region, x1, y1, x2, y2, &value, false);
    OnRefreshFishPointLine(wnd, region);
    if (locked && command >= 0 && command <= 3) {
        // Commands 0 to 3 on a locked region move to 19 to 22 if a part was hit and to 15 to 18 if
        // not: command 2 becomes 21 or 17.
        command += m_fishDragHit ? 19 : 15;
        if (m_fishDragHit)
            engine->SetFishOperateRegion(m_fishRegionLock);
    }

    const int sub = QRealPlayFunction::GetFishRegionIndex(region);
    // 24 is the idle command, also the table's initial value. A free region stops here, while a
    // locked one still passes it on.
    if (!locked && command == 24)
        return 0;
    FishRegionCommand& entry = m_fishRegionCommands[sub];
    // For a free region a changed command resets all entries to 24 and 0 before its own is set, so
    // one entry at most is active. For a locked region every entry takes the same command and
    // value.
    if (entry.command != command || entry.value != value || locked) {
        for (FishRegionCommand& other : m_fishRegionCommands) {
            other.command = locked ? command : 24;
            other.value = locked ? value : 0;
        }
    }
    entry.command = command;
    entry.value = value;
    // Sent for each move that gets this far, even with an unchanged command and value. The region
    // is the hovered one, so mode 1 passes that and not 35.
    engine->OperateFishRegion(record.nPlayPort, command, m_fishSelRegion, mode, value);
    return 0;
}

int QRealMonitorDlg::FishWheel(int wnd, int delta)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    const int mode = record.nFishMode;
    if (mode == 0 || mode == 3)
        return 0;
    // A wheel turn outside every region changes nothing.
    if (m_playCtrl->GetFishRegionByPoint(mode, wnd, -1, -1) <= 0)
        return 0;
    const int command = delta > 0 ? 4 : 5;
    // For a region of several parts the wheel acts on the sub-window of the part FishHover found;
    // otherwise it acts on the hovered region itself.
    const int region = IsMultiPartRegion(m_fishHoverRegion, mode)
                           ? QRealPlayFunction::GetFishSubWnd(mode, m_fishRegionLock)
                           : m_fishHoverRegion;
    engine->OperateFishRegion(record.nPlayPort, command, region, mode, 3);
    OnRefreshFishPointLine(wnd, region);
    m_fisheyeRefreshTimer->stop();
    return 0;
}

void QRealMonitorDlg::SplitHover(int wnd, int x, int y)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return;
    const int mode = record.nSplitKind;
    // The point follows the pointer while hovering, because SplitWheel gets no position and looks
    // its region up from here.
    m_mousePressPoint = QPoint(x, y);
    m_playCtrl->SetLastClickPoint(x, y);
    m_splitHoverRegion = m_playCtrl->GetPicSplitRegionByPoint(wnd, mode, -1, -1);
    // This lookup counts from 1 with 0 for none, while the engine counts from 0: a result of 3
    // draws region 2.
    if (m_splitHoverRegion > 0) {
        engine->DrawPicSplitRegions(wnd, mode, m_splitHoverRegion - 1, true);
        return;
    }
    m_splitSelRegion = engine->GetPicSplitRegionAt(wnd, mode, x, y);
    engine->DrawPicSplitRegions(wnd, mode, m_splitSelRegion, true);
}

int QRealMonitorDlg::SplitDrag(int wnd, int x1, int y1, int x2, int y2)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    const int mode = record.nSplitKind;
    m_splitHighlight = false;
    if (m_splitHoverRegion > 0) {
        // The drag is begun once, at its first move; each move then passes its offset from the
        // start point.
        if (!m_fishDragLocked)
            engine->BeginPicSplitDrag(wnd, mode, m_splitHoverRegion - 1);
        m_fishDragLocked = true;
        engine->AdjustPicSplitRegion(wnd, mode, m_splitHoverRegion - 1, 1, 3, x2 - x1, y2 - y1);
    } else if (m_fishDragLocked) {
        // Continues a drag begun in the branch below, on the region chosen there.
        engine->AdjustPicSplitRegion(wnd, mode, m_splitSelRegion, 0, 3, x2 - x1, y2 - y1);
    } else {
        // The first move only picks the region and begins the drag; the offset is applied from the
        // next move on.
        m_splitHoverRegion = m_playCtrl->GetPicSplitRegionByPoint(wnd, mode, -1, -1);
        if (m_splitHoverRegion == 0) {
            m_splitSelRegion = engine->GetPicSplitRegionAt(wnd, mode, x2, y2);
            if (m_splitSelRegion != -1) {
                m_splitHighlight = true;
                engine->BeginPicSplitDrag(wnd, mode, m_splitSelRegion);
            }
        }
        engine->DrawPicSplitRegions(wnd, mode, m_splitSelRegion, true);
        m_fishDragLocked = true;
    }
    return 0;
}

int QRealMonitorDlg::SplitWheel(int wnd, int delta)
{
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    const int mode = record.nSplitKind;
    const int wndIndex = record.nWndIndex;
    const int hover = m_playCtrl->GetPicSplitRegionByPoint(wndIndex, mode, -1, -1);
    // The first lookup counts from 1, so 4 becomes region 3. On 0 the engine looks at the last
    // hovered point instead, and its answer needs no shift.
    m_splitSelRegion = hover != 0 ? hover - 1
                                  : engine->GetPicSplitRegionAt(wndIndex, mode, m_mousePressPoint.x(),
                                                                m_mousePressPoint.y());
    engine->AdjustPicSplitRegion(wndIndex, mode, m_splitSelRegion, delta < 0 ? 3 : 2, 3, -1, -1);
    engine->DrawPicSplitRegions(wndIndex, mode, m_splitSelRegion, true);
    return 0;
}

int QRealMonitorDlg::OnMouseRelease(int wnd, void* /*ctx*/)
{
    if (wnd < 0 || wnd > MaxWindows || m_playCtrl == nullptr)
        return -1;
    // Cleared before the record is fetched, so the drag ends even when the window has no record
    // any more.
    m_fishDragHit = false;
    m_splitHighlight = false;
    m_fishDragLocked = false;
    m_fisheyeRefreshTimer->stop();
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    WndPlayInfo_t record;
    if (engine == nullptr || m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    // A window both dewarped and split only has its drawing switched off; command 8 is not sent
    // for it.
    if (record.bFisheyeOn != 0 && record.nSplitKind != 0) {
        engine->EnableIvsDraw(record.nWndIndex, false);
        return -1;
    }
    // Only a dewarped window has a region movement to end.
    if (record.bFisheyeOn != 0 && record.nFishInstall != -1)
        engine->OperateFishRegion(record.nPlayPort, 8, m_fishSelRegion, record.nFishMode, 0);
    return 0;
}

int QRealMonitorDlg::OnJustMoveMouse(int wnd, int /*xStart*/, int /*yStart*/, int xStop, int yStop, void* ctx)
{
    // ctx is tested but not used further; a call without it, or on a page without a right bar, is
    // refused.
    if (ctx == nullptr || m_rightBar == nullptr || m_playCtrl == nullptr)
        return -1;
    WndPlayInfo_t record;
    if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    // Dewarping takes precedence over a split. A window with neither is left alone and still
    // returns 0.
    if (record.nFishInstall != -1 && record.bFisheyeOn != 0)
        FishHover(wnd, xStop, yStop);
    else if (record.nSplitKind != 0)
        SplitHover(wnd, xStop, yStop);
    return 0;
}
