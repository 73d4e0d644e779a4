// Time clip: a span cut on the time bar becomes one by-time task of the download list.
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <QGuiApplication>
#include <QScreen>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackexportfunc.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/qdlgskin.h"
#include "View/Common/userright.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"

namespace {
// Action code passed to WriteOperateLog when a clip starts on a channel with no running download.
const int kLogDownloadRecord = 9;
const quint32 kExportRight = 128;
// Counts bytes of the path in the local 8-bit encoding, not characters, so a name with multi-byte
// characters reaches the limit sooner.
const int kMaxPathBytes = 255;

// Start and end of a record file in seconds since 1970.
void RecordSpan(const Nexa::RecordfileInfo& file, uint64_t& start, uint64_t& end)
{
    // Both reads go through pRecord unchecked, so the caller must have ruled out a null record
    // first, as OverlappingRecords does.
    start = DeviceTimeToSecs(file.pRecord->stStartTime);
    end = DeviceTimeToSecs(file.pRecord->stEndTime);
}

// Keeps a file together with its converted span, so the callers compare plain seconds and need not
// convert the device times again.
struct RecordPiece
{
    Nexa::RecordfileInfoPtr file;
    uint64_t start = 0;
    uint64_t end = 0;
};

// The channel's record files that touch begin..end, with their spans, in the order they are listed.
std::vector<RecordPiece> OverlappingRecords(const std::vector<Nexa::RecordfileInfoPtr>& files, const char* channelId,
                                            uint64_t begin, uint64_t end)
{
    std::vector<RecordPiece> pieces;
    for (const auto& file : files) {
        // Null entries, entries without a record and files of other channels are skipped. The
        // comparison needs a non-null channelId, which both callers check before they get here.
        if (!file || file->pRecord == nullptr || file->strCameraID != channelId)
            continue;
        RecordPiece piece;
        RecordSpan(*file, piece.start, piece.end);
        // The test is inclusive: for a clip 200..300 a file 100..200 still passes, though they
        // share just one instant. Callers that need a real length must drop such pieces
        // themselves.
        if (piece.end < begin || piece.start > end)
            continue;
        piece.file = file;
        pieces.push_back(piece);
    }
    return pieces;
}
} // namespace

// Gathers the files from every window that shows the channel, not just the selected one. Entries
// are appended and the vector is never cleared, so callers pass an empty one.
void DeviceRecordMainWgt::CollectChannelRecordFiles(const std::string& channelId,
                                                    std::vector<Nexa::RecordfileInfoPtr>& files) const
{
    for (int i = 0; i < kWndCount; ++i) {
        const PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info == nullptr || info->strCameraID != channelId)
            continue;
        for (const auto& entry : info->mapRecordFile)
            files.push_back(entry.second);
    }
}

// Cuts the span at record borders and returns the number of pieces, 0 when no record overlaps, or
// -1 for a null channel or an empty or reversed span. The four output vectors run in parallel:
// index i in each describes the same piece. They are appended to, so they must come in empty for
// the count to match their size.
int DeviceRecordMainWgt::SplitClipByRecords(const char* channelId, uint64_t begin, uint64_t end,
                                            std::vector<uint64_t>& begins, std::vector<uint64_t>& ends,
                                            std::vector<std::string>& keys, std::vector<int>& types) const
{
    if (channelId == nullptr || begin >= end)
        return -1;
    std::vector<Nexa::RecordfileInfoPtr> files;
    CollectChannelRecordFiles(channelId, files);
    int count = 0;
    for (const RecordPiece& piece : OverlappingRecords(files, channelId, begin, end)) {
        // Clamps the file's span to the clip. With clip 100..400, files 50..200 and 200..500 give
        // the pieces 100..200 and 200..400.
        const uint64_t pieceBegin = std::max(piece.start, begin);
        const uint64_t pieceEnd = std::min(piece.end, end);
        // A file that only touches an edge of the clip clamps to zero length and would otherwise
        // become an empty piece.
        if (pieceBegin == pieceEnd)
            continue;
        char key[100] = {};
        // The unsigned copy keeps the shift free of sign extension. The key joins the channel id
        // with the high and low 16 bits: a word of 0x00010002 gives "<id>#1#2".
        const uint32_t word = uint32_t(piece.file->pRecord->nChannel);
        std::snprintf(key, sizeof key, "%s#%d#%d", channelId, int(word >> 16), int(word & 0xffffu));
        begins.push_back(pieceBegin);
        ends.push_back(pieceEnd);
        keys.emplace_back(key);
        types.push_back(piece.file->pRecord->nRecordType);
        ++count;
    }
    return count;
}

// Adds up the part of each overlapping file that lies inside the clip, assuming a file's size is
// spread evenly over its time. Returns 0 only for a total above zero. Once the arguments pass,
// sizeKb is written even when the result is -1.
int DeviceRecordMainWgt::EstimateClipSize(const char* channelId, uint64_t begin, uint64_t end, uint64_t* sizeKb,
                                          int32_t* word) const
{
    if (channelId == nullptr || sizeKb == nullptr || begin >= end)
        return -1;
    *sizeKb = 0;
    // Zero means no stream has been chosen yet; the first overlapping record then fixes it.
    int32_t channelWord = 0;
    std::vector<Nexa::RecordfileInfoPtr> files;
    CollectChannelRecordFiles(channelId, files);
    for (const RecordPiece& piece : OverlappingRecords(files, channelId, begin, end)) {
        // One clip comes from one recording stream: a record of another stream ends the estimate.
        if (channelWord == 0)
            channelWord = piece.file->pRecord->nChannel;
        else if (piece.file->pRecord->nChannel != channelWord)
            break;
        // Share of the file inside the clip. A 1000 KB file over 0..100 with clip 50..200 gives
        // 50/100, so 500 KB; with clip 20..70 it is also 50/100. A file wholly inside counts in
        // full. The last case skips a zero-length file, which would divide by zero; the first two
        // cannot, as their file starts before begin and ends no earlier. Each sum is cut to whole
        // KB.
        const double size = piece.file->pRecord->nFileSizeKb;
        double share = 0;
        if (piece.start < begin && piece.end < end)
            share = double(piece.end - begin) / double(piece.end - piece.start);
        else if (piece.start < begin)
            share = double(end - begin) / double(piece.end - piece.start);
        else if (piece.end < end)
            share = 1.0;
        else if (piece.end != piece.start)
            share = double(end - piece.start) / double(piece.end - piece.start);
        *sizeKb = uint64_t(double(*sizeKb) + size * share);
    }
    // The stream word is optional for the caller and is handed out even if the size came to zero.
    if (word != nullptr)
        *word = channelWord;
    // A zero total is reported as failure, so a span without recorded data is refused by the
    // caller.
    return *sizeKb > 0 ? 0 : -1;
}

// One button serves both ends of the cut. An empty begin list means this is the first press, which
// opens the cut; a filled one means the second, which reads the final range and exports it.
void DeviceRecordMainWgt::OnTimeCutting()
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(SelectedWnd());
    if (info == nullptr)
        return;
    // Begin and end marks are paired by index. Lists of different length cannot be paired, so they
    // are dropped and this press counts as the first.
    if (info->listClipBegin.size() != info->listClipEnd.size()) {
        info->listClipBegin.clear();
        info->listClipEnd.clear();
    }
    if (info->listClipBegin.isEmpty()) {
        m_pTimeProgressBar->SetCutState(true);
        // What plays from here to the second press is the clip, unless the operator moves a handle.
        m_pTimeProgressBar->SetCutFollowsPlay(true);
        // Both marks get the same time for now. They only record that a cut is open; the second
        // press replaces them with the range from the time bar.
        const QDateTime played = QDateTime::fromSecsSinceEpoch(qint64(info->tPlayedTime));
        info->listClipBegin.append(played);
        info->listClipEnd.append(played);
        return;
    }
    // The range comes from the bar rather than from the stored marks, so handles moved by the
    // operator count.
    TimeCutRange range;
    m_pTimeProgressBar->GetCutRange(range);
    info->listClipBegin.clear();
    info->listClipEnd.clear();
    // The marks are already gone at this point, so after a range without recording the next press
    // begins a new cut.
    if (range.recorded == 0)
        return;
    info->listClipBegin.append(QDateTime::fromSecsSinceEpoch(qint64(range.begin)));
    info->listClipEnd.append(QDateTime::fromSecsSinceEpoch(qint64(range.end)));
    // ExportTimeClip takes no arguments and reads the marks from the window, so both lists must be
    // filled before this call.
    ExportTimeClip();
    m_pTimeProgressBar->SetCutState(false);
}

// Asks for folder and format, checks the selected window's channel, then turns the marks of all
// windows into download tasks. Marks are used up on the way: windows that are processed end with
// empty lists, whether or not their clips were accepted.
void DeviceRecordMainWgt::ExportTimeClip()
{
    if (m_pRenderComponent == nullptr || m_pDownloadComponent == nullptr || m_pDownloadSetting == nullptr)
        return;
    m_pDownloadSetting->SetSource(0);
    // indexOf gives -1 for a screen that is not in the list; max turns that into the first screen.
    const int screen = std::max(0, int(QGuiApplication::screens().indexOf(window()->screen())));
    // Any result but 1 counts as cancelled. Clearing the marks makes the next press of the cut
    // button start afresh instead of ending this cut.
    if (ExecDialogOnScreen(m_pDownloadSetting, screen) != 1) {
        if (PlayBackCtrl_Wnd_Info* info = WndInfo(SelectedWnd())) {
            info->listClipBegin.clear();
            info->listClipEnd.clear();
        }
        return;
    }
    QString folder;
    int format = 0;
    bool withPlayer = false;
    int freeMB = 0;
    m_pDownloadSetting->GetSetting(folder, format, withPlayer, freeMB);
    // The direct connection runs the slot before invokeMethod returns, so the sync switch is done
    // before the windows are read below. The slot is found by its name string, so renaming it
    // would break this call without a compile error.
    if (m_bSyncPlay)
        QMetaObject::invokeMethod(this, "OnPlayBackCtrlBtnSync", Qt::DirectConnection);

    // Looked up after the dialog and the sync slot have run, so the checks below see the selection
    // and marks as they stand now.
    PlayBackCtrl_Wnd_Info* selected = WndInfo(SelectedWnd());
    if (selected == nullptr)
        return;
    const std::string channel = selected->strCameraID;
    qint64 deviceId = -1;
    int channelNo = -1;
    std::string deviceName;
    std::string channelName;
    if (ParseChannelIdString(channel.c_str(), &deviceId, &channelNo) != 0 ||
        GetDeviceChannelNames(channel, deviceName, channelName) != 0)
        return;

    QString offlineName;
    QString refusedName;
    // Taken before any marks are dropped; the right and playback checks matter only when there is
    // a clip to export.
    const bool marked =
        !selected->listClipBegin.isEmpty() && selected->listClipBegin.size() == selected->listClipEnd.size();
    bool dropMarks = false;
    // The first failing check decides, so at most one message appears. A failed playback check
    // drops the marks without a message from here.
    if (!IsDeviceOnline(deviceId)) {
        offlineName = QString::fromStdString(deviceName);
        dropMarks = true;
    } else if (marked && !CheckChannelRight(channel.c_str(), kExportRight)) {
        refusedName = QString::fromStdString(channelName);
        dropMarks = true;
    } else if (marked && !CheckPlaybackingByTime(QString::fromStdString(channel))) {
        dropMarks = true;
    }
    if (dropMarks) {
        selected->listClipBegin.clear();
        selected->listClipEnd.clear();
    }
    if (!offlineName.isEmpty())
        ExportNotify(QObject::tr("Tips"), tr("Channel") + offlineName + QLatin1Char(' ') + tr("is offline!"));
    if (!refusedName.isEmpty())
        ExportNotify(QObject::tr("Tips"), tr("Channel") + refusedName + QLatin1Char(' ') + tr("has no export right!"));
    // Also the exit after a failed check, since the marks were just cleared. Without valid marks
    // in the selected window, no other window is exported either.
    if (selected->listClipBegin.isEmpty() || selected->listClipBegin.size() != selected->listClipEnd.size())
        return;

    bool handedOver = false;
    for (int i = 0; i < kWndCount; ++i) {
        PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info == nullptr || info->listClipBegin.size() != info->listClipEnd.size())
            continue;
        const std::string clipChannel = info->strCameraID;
        int streamType = -1;
        QString cardNo;
        GetWndStreamInfo(clipChannel, streamType, cardNo);
        for (int pair = 0; pair < info->listClipBegin.size(); ++pair) {
            // Times before 1970 are negative and would become huge values in the unsigned type, so
            // they are raised to 0 first.
            const uint64_t b = uint64_t(std::max<qint64>(0, info->listClipBegin[pair].toSecsSinceEpoch()));
            const uint64_t e = uint64_t(std::max<qint64>(0, info->listClipEnd[pair].toSecsSinceEpoch()));
            Nexa::TalRecordFile clip;
            SecsToDeviceTime(b, clip.stStartTime);
            SecsToDeviceTime(e, clip.stEndTime);
            uint64_t sizeKb = 0;
            int32_t word = 0;
            // Equal marks, such as those left by a first press in another window, fail here too,
            // because the estimate needs begin before end.
            if (EstimateClipSize(clipChannel.c_str(), b, e, &sizeKb, &word) != 0 || sizeKb == 0) {
                ExportNotify(QObject::tr("Tips"),
                             tr("Qurey the record of this period of time fail or the length of record is zero!"));
                continue;
            }
            // Compares whole megabytes: 5000 KB counts as 4. A negative free space is treated as
            // 0, as the unsigned cast would turn it into an enormous one.
            if (sizeKb / 1024 > uint64_t(std::max(0, freeMB))) {
                ExportNotify(tr("Warning"), tr("The size of downloading record is greater than the remained disk space!"));
                continue;
            }
            clip.nFileSizeKb = uint32_t(sizeKb);
            clip.nChannel = word;
            qint64 clipDevice = -1;
            int clipChannelNo = -1;
            std::string clipDeviceName;
            std::string clipChannelName;
            if (ParseChannelIdString(clipChannel.c_str(), &clipDevice, &clipChannelNo) != 0 ||
                GetDeviceChannelNames(clipChannel, clipDeviceName, clipChannelName) != 0)
                continue;
            const QString name = MakeExportFileName(QString::fromStdString(clipDeviceName), clipChannelNo,
                                                    clip.stStartTime, clip.stEndTime);
            QStringToAnsiBuffer(name, clip.szFileName, sizeof clip.szFileName);
            CreateMultiLevelDir(JoinPath(folder, QString()).toLocal8Bit().constData());
            // Converted before the length check so that the bytes that get measured are the same
            // ones stored in the task.
            const QByteArray path = JoinPath(folder, name).toLocal8Bit();
            if (path.size() > kMaxPathBytes) {
                LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"),
                                                     tr("The length of record file name is more than 256!"),
                                                     LXGUI::LXMessageBox::Yes);
                continue;
            }
            const Nexa::RecordfileInfoPtr file = Nexa::RecordfileInfoPtr::Create(clipChannel, 0, &clip);
            auto task = Nexa::PlayBackCtrl_DownLoad_InfoPtr::Create(0, path.toStdString(), file.get(), streamType,
                                                                    cardNo.toUtf8().toStdString());
            task->nFormat = format;

            const auto finished = m_pDownloadComponent->GetDownloadedList();
            // Path and format must both match, so the same clip can still be exported again in
            // another format.
            if (std::any_of(finished.begin(), finished.end(), [&](const Nexa::PlayBackCtrl_DownLoad_InfoPtr& f) {
                    return f && f->strFilePath == task->strFilePath && f->nFormat == task->nFormat;
                })) {
                ExportNotify(QObject::tr("Tips"), name + tr(" has been downloaded!"));
                continue;
            }
            bool channelBusy = false;
            bool samePath = false;
            // The first running task of the same channel decides. The same path means this clip is
            // already on its way and is skipped silently; another path marks the channel as busy,
            // and the clip takes the second branch below.
            for (const auto& running : m_pDownloadComponent->GetDownloadingList()) {
                if (running && running->strChannelId == task->strChannelId) {
                    samePath = running->strFilePath == task->strFilePath;
                    channelBusy = !samePath;
                    break;
                }
            }
            if (samePath)
                continue;
            task->nFormat = format;
            task->nState = Nexa::DOWNLOAD_TASK_WAITING;

            ClipDownloadPlan plan;
            std::vector<uint64_t> begins;
            std::vector<uint64_t> ends;
            if (!channelBusy) {
                plan.strChannelId = clipChannel;
                plan.nCount = SplitClipByRecords(clipChannel.c_str(), b, e, begins, ends, plan.vecFileKeys,
                                                 plan.vecTypes);
                plan.vecBeginTimes.assign(begins.begin(), begins.end());
                plan.vecEndTimes.assign(ends.begin(), ends.end());
                if (m_pDownLoadListDlg != nullptr) {
                    // The time span request is set before the row is added, and the busy branch
                    // keeps the same order with AddTimeSpanTask.
                    m_pDownLoadListDlg->SetTimeSpanRequest(task, plan);
                    m_pDownLoadListDlg->AddDownloadingRow(task, 2);
                }
                handedOver = true;
                if (ParseChannelIdString(task->strChannelId.c_str(), &clipDevice, &clipChannelNo) == 0)
                    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogDownloadRecord, clipDevice, clipChannelNo,
                                                                  std::string());
            } else if (m_pDownLoadListDlg != nullptr) {
                // On a busy channel the list dialog is asked as well: -1 and -2 end this clip with
                // a message, any other answer lets it be added.
                const int exists = m_pDownLoadListDlg->CheckTaskExists(task);
                if (exists == -1) {
                    ExportNotify(QObject::tr("Tips"), name + tr(" is downloading!"));
                    continue;
                }
                if (exists == -2) {
                    ExportNotify(QObject::tr("Tips"), name + tr(" has been downloaded!"));
                    continue;
                }
                plan.strChannelId = clipChannel;
                plan.nCount = SplitClipByRecords(clipChannel.c_str(), b, e, begins, ends, plan.vecFileKeys,
                                                 plan.vecTypes);
                plan.vecBeginTimes.assign(begins.begin(), begins.end());
                plan.vecEndTimes.assign(ends.begin(), ends.end());
                m_pDownLoadListDlg->SetTimeSpanRequest(task, plan);
                m_pDownLoadListDlg->AddTimeSpanTask(task);
                handedOver = true;
            }
        }
        // Reached even when clips were skipped by continue, so a refused clip is not retried by a
        // later export and has to be cut again.
        info->listClipBegin.clear();
        info->listClipEnd.clear();
    }
    // The player copy and the list popup come once per export, after all windows, and not at all
    // when no clip was handed over.
    if (!handedOver)
        return;
    if (withPlayer && !CopyExportPlayer(folder))
        LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), tr("Export Korvane player failed !"),
                                             LXGUI::LXMessageBox::Yes);
    if (m_pDownLoadListDlg != nullptr && m_pDownLoadListDlg->IsAutoPopup())
        PopupDownLoadListDlg();
}
