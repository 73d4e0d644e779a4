// The record page's handling of a record query: the condition first, then the answer turned into the
// windows' channels, record files, time-bar regions and play ranges.
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QPixmap>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/recordtypemaskbit.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/runspread.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/vudevefunc.h"
#include "qtalclientapp.h"

namespace {
// Looked for in the first entry's nResult. One such entry there turns down the whole answer before
// any window is touched.
constexpr int kUnauthorized = 2;
// Answers of this many files have their windows filled on a few threads.
constexpr size_t kSpreadFromFiles = 20000;
constexpr size_t kFillThreads = 4;

// Keeps a shared answer alive for the window record files that read their entries in it.
class AnswerShare : public wkl::DRefObj
{
public:
    explicit AnswerShare(std::shared_ptr<const Nexa::QueryRecFileSet> answer) : m_answer(std::move(answer)) {}

private:
    std::shared_ptr<const Nexa::QueryRecFileSet> m_answer;
};

// Record type -> colour type of the time bar.
quint32 RegionType(int recordType)
{
    switch (recordType) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    case 5:
        return 3;
    default:
        return 0;
    }
}
} // namespace

// Stores the condition that the answer is later read against: type mask, time range, card number,
// stream type and view bindings all come from here. It has to run before OnQueryRecordHandling, or
// the new answer is filtered and clipped by the previous query's values.
void DeviceRecordMainWgt::OnGetQueryCondition(int iCondition, QueryCondtion_t queryCondition, ViewItemData viewData)
{
    // A condition of another query type leaves the stored one as it was.
    if (queryCondition.iQueryType != 0)
        return;
    m_iQueryCondition = iCondition;
    m_queryCondition = queryCondition;
    m_viewData = viewData;
    // Condition 1 places channels by a saved view. The split is handed over by the address of the
    // member copy, because the parameter ends with this call.
    if (m_iQueryCondition == 1)
        m_pVideoPlayDlg->SetCustomSplit(&m_viewData.stSplitInfo);
    m_pVideoPlayDlg->SetRecordTypeMask(m_queryCondition.iRecordType);
    SetQueryTimeRange();
}

void DeviceRecordMainWgt::SetQueryTimeRange()
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    QDateTime begin;
    QDateTime end;
    // The seconds are widened before the multiplication: 1700000000 * 1000 does not fit in 32
    // bits.
    begin.setMSecsSinceEpoch(qint64(m_queryCondition.uBeginTime) * 1000);
    end.setMSecsSinceEpoch(qint64(m_queryCondition.uEndTime) * 1000);
    m_pVideoPlayDlg->SetQueryTimeRange(begin, end);
}

// Works in passes. A first pass on the calling thread picks each channel's window and does the
// name lookups, a spread pass counts the queried files, a serial step hands out number ranges, and
// a second spread pass fills the windows. The dialog, the time bar and the signals are used before
// and after the spread passes, not inside them.
void DeviceRecordMainWgt::OnQueryRecordHandling()
{
    const Nexa::QueryRecFileSet* result = m_pQueryResult.get();
    // Tested before anything is stopped or cleared, so a refused query leaves the windows with
    // what they showed.
    if (result != nullptr && result->nChannelCount > 0 && result->pRecFiles != nullptr &&
        result->pRecFiles[0].nResult == kUnauthorized) {
        TalClientApp().AddNotification(QObject::tr("Prompt"), QObject::tr("Unauthorized!"), 1);
        return;
    }
    if (m_bSmartSearch || m_ssInfo.iState != 2)
        OnBtnExitSSClick();
    // Playback ends before the files it may be running on are released, and the files are
    // released, on several threads if there are many, before the windows are reset one by one.
    StopAllPlayback(false);
    ReleaseWndFiles();
    ResetAllWndInfo();
    m_pTimeProgressBar->SetCutState(false);
    m_bSyncPlay = false;
    // A null answer still counts as a new query: the page has been cleared by now and stays empty.
    if (result == nullptr)
        return;

    FitSplitToChannels(result->nChannelCount);
    // Forgets the device name kept by MakeRecordNamePrefix, so the first channel of each answer
    // looks its name up afresh.
    m_namedDeviceId = -1;
    const uint32_t queryBegin = uint32_t(m_queryCondition.uBeginTime);
    const uint32_t queryEnd = uint32_t(m_queryCondition.uEndTime);
    // The windows' files of a long answer are made on a few threads, a window's channels on one of them in
    // channel order; the numbers go to the files in channel order as one after the other.
    struct ChannelFill
    {
        // Index of the channel's entry in pRecFiles, where w is the window it goes to. The two
        // differ when a view binds channels to windows.
        int k = 0;
        int w = 0;
        std::string channelId;
        bool named = false;
        // Index of the channel's last file of a queried type; its end time becomes the window's
        // tLastRecord.
        int last = 0;
        // The channel's files take the numbers from firstNo up to firstNo + queried - 1.
        int64_t firstNo = 0;
        int64_t queried = 0;
        // Stays empty for a borrowed answer, which makes AddRecordFileToWnd create files that copy
        // their entries.
        wkl::DRefPtr<wkl::DRefObj> share;
    };
    struct ChannelOutcome
    {
        QString channel;
        int fill = -1;          // its ChannelFill, -1 for none
        bool noRecord = false;  // the answer said none
    };
    std::vector<ChannelFill> fills;
    std::vector<ChannelOutcome> outcomes;
    size_t files = 0;
    for (int k = 0; k < result->nChannelCount && result->pRecFiles != nullptr; ++k) {
        const Nexa::RecFiles& entry = result->pRecFiles[k];
        // The length is bounded by the array, so an id that fills it without a terminating zero is
        // not read past its end.
        const std::string channelId(entry.szCameraId, strnlen(entry.szCameraId, sizeof entry.szCameraId));
        const QString channel = QString::fromStdString(channelId);
        // Without a view, channel k goes to window k. With one, the binding decides, and a channel
        // the view does not bind is left out without a notice.
        int w = k;
        if (m_iQueryCondition == 1) {
            w = GetViewWndIndex(channel);
            if (w < 0)
                continue;
        }
        PlayBackCtrl_Wnd_Info* info = WndInfo(w);
        // A saved view may bind windows the page does not have: such a binding is skipped.
        if (info == nullptr)
            continue;
        // Result 0 fills a window and kNoRecord puts the channel on the notice list; an entry with
        // another result is passed over. If a view binds two channels to one window, the later
        // one's values stand in these fields, while the files and regions of both are added.
        if (entry.nResult == 0) {
            info->bHasRecord = 1;
            info->nRecordCount = entry.nRecordCount;
            info->strCameraID = channelId;
            info->iStreamType = m_queryCondition.iStreamType;
            info->bCardQuery = m_queryCondition.strCardNo.empty() ? 0 : 1;
            info->strCardNo = QString::fromStdString(m_queryCondition.strCardNo);
            // The query range is the one the answer reports, the play range the one that was asked
            // for. The play range is narrowed later to the first file that overlaps it.
            info->tQueryBegin = result->tBegin;
            info->tQueryEnd = result->tEnd;
            info->tPlayBegin = queryBegin;
            info->tPlayEnd = queryEnd;
            ChannelFill fill;
            fill.k = k;
            fill.w = w;
            fill.channelId = channelId;
            fill.last = GetLastQueriedRecordIndex(entry);
            QString namePrefix;
            // False for an id that does not parse. Such a channel still gets its time-bar regions,
            // but no record files.
            fill.named = MakeRecordNamePrefix(channelId, &namePrefix);
            if (fill.named)
                info->mapFileNamePrefix[channelId] = namePrefix;
            // A borrowed answer may go before the files do: they copy their entries then.
            if (!m_bResultBorrowed)
                fill.share = wkl::DRefPtr<wkl::DRefObj>::Attach(new AnswerShare(m_pQueryResult));
            if (entry.pFiles != nullptr && entry.nRecordCount > 0) {
                // Room for every entry, which is an upper bound, since types that were not queried
                // are skipped when the regions are appended.
                info->listTimeRegion.reserve(info->listTimeRegion.size() + entry.nRecordCount);
                // Counts all entries, queried or not, because both spread passes walk through all
                // of them.
                files += size_t(entry.nRecordCount);
            }
            // The size before the push is the index the fill gets on the next line, so these two
            // pushes must keep their order.
            outcomes.push_back({channel, int(fills.size()), false});
            fills.push_back(std::move(fill));
        } else if (entry.nResult == kNoRecord) {
            outcomes.push_back({channel, -1, true});
        }
    }
    const size_t threads = files >= kSpreadFromFiles ? kFillThreads : 1;
    // The files each channel gives, for their numbers.
    RunSpread(fills.size(), threads, [&](size_t i) {
        // Each job writes to its own fill alone. The shared m_nRecordSeq is left to the serial
        // loop that follows.
        const Nexa::RecFiles& entry = result->pRecFiles[fills[i].k];
        int64_t queried = 0;
        for (int j = 0; j < entry.nRecordCount && entry.pFiles != nullptr; ++j)
            queried += IsRecordTypeQueried(entry.pFiles[j].nRecordType) ? 1 : 0;
        fills[i].queried = queried;
    });
    // Turns the counts into number ranges without gaps. With m_nRecordSeq at 10 and channels of 3
    // and 2 queried files, the first numbers are 10 and 13, and the sequence goes on at 15.
    for (ChannelFill& fill : fills) {
        fill.firstNo = m_nRecordSeq;
        m_nRecordSeq += int(fill.queried);
    }
    // The fills grouped by window, one job to a group, so that no two threads write to the same
    // window's map and region list. Fills for windows 0, 2, 0 give the groups {0, 2} and {1};
    // within a group the channel order is kept.
    std::vector<std::vector<size_t>> byWnd;
    {
        std::map<int, size_t> group;
        for (size_t i = 0; i < fills.size(); ++i) {
            // The current size is the index a new group would get. For a window already seen,
            // emplace changes nothing and returns the index stored before.
            const auto at = group.emplace(fills[i].w, byWnd.size());
            if (at.second)
                byWnd.emplace_back();
            byWnd[at.first->second].push_back(i);
        }
    }
    RunSpread(byWnd.size(), threads, [&](size_t g) {
        // Local to the job, so the threads do not share one converter.
        const DeviceTimeBatch times;
        for (const size_t i : byWnd[g]) {
            const ChannelFill& fill = fills[i];
            const Nexa::RecFiles& entry = result->pRecFiles[fill.k];
            // Not null here: the first pass made no fill for a window the page does not have.
            PlayBackCtrl_Wnd_Info* info = WndInfo(fill.w);
            bool clipped = false;
            bool first = true;
            int64_t n = fill.firstNo;
            for (int j = 0; j < entry.nRecordCount && entry.pFiles != nullptr; ++j) {
                const Nexa::TalRecordFile& record = entry.pFiles[j];
                // Must be the same test as in the counting pass. If more files passed here than
                // were counted, their numbers would run into the next channel's range.
                if (!IsRecordTypeQueried(record.nRecordType))
                    continue;
                // The number is used up even when the channel has no name and the file is not
                // added, which keeps the numbering in step with the count.
                const int64_t no = n++;
                if (fill.named)
                    AddRecordFileToWnd(fill.w, fill.channelId, no, record, fill.share);
                const uint32_t start = times.ToSecs(record.stStartTime);
                const uint32_t end = times.ToSecs(record.stEndTime);
                AddRecordRegionToWnd(fill.w, record, start, end);
                // The first file that overlaps the query sets both ends of the play range; later
                // files of the channel leave it alone.
                if (!clipped && ClipPlayBegin(fill.w, start, end)) {
                    ClipPlayEnd(fill.w, start, end);
                    clipped = true;
                }
                // The first queried file gives tFirstRecord whether or not it overlaps the query.
                // Reaching this point also proves that a queried file exists, which makes the
                // index in last valid.
                if (first) {
                    info->tFirstRecord = start;
                    info->tLastRecord = times.ToSecs(entry.pFiles[fill.last].stEndTime);
                    first = false;
                }
            }
        }
    });
    // A channel whose window holds no file once its own were added has none to show.
    QStringList noRecord;
    // Running number of files per window, taken in channel order. If a window gets 5 files from
    // its first channel and none from its second, the second is not reported; with the channels
    // the other way round, the one without files is.
    std::map<int, int64_t> added;
    for (const ChannelOutcome& outcome : outcomes) {
        if (outcome.fill < 0) {
            noRecord << outcome.channel;
            continue;
        }
        const ChannelFill& fill = fills[size_t(outcome.fill)];
        int64_t& inWnd = added[fill.w];
        // A channel without a parsed name added no files, so it counts as 0 however many were
        // queried.
        inWnd += fill.named ? fill.queried : 0;
        if (result->pRecFiles[fill.k].nRecordCount > 0 && inWnd == 0)
            noRecord << outcome.channel;
    }

    if (!QSystem::GetInstance()->m_SystemConfig.RecordSaveDevSelection)
        emit SignalCancleDeviceTreeChecked(false);
    // Comes after the fill, because an empty or filled file map decides what each window shows.
    RefreshWndPictures();
    m_pVideoPlayDlg->ShowQueryResult();
    ShowNoRecordChannels(noRecord);
    int selected = -1;
    quint64 handle = 0;
    m_pVideoPlayDlg->GetSelectedWnd(&selected, &handle);
    RefreshTimeBarByWnd(selected);
    const PlayBackCtrl_Wnd_Info* info = WndInfo(selected);
    // With no window info for the selection, both signals carry an empty channel.
    const QString channel = info != nullptr ? QString::fromStdString(info->strCameraID) : QString();
    emit SignalShowCameraRecords(channel);
    emit SignalHighLightChannel(channel);
}

void DeviceRecordMainWgt::ReleaseWndFiles()
{
    // A long answer's files go on a few threads too: each file lets go of its share of the answer.
    size_t files = 0;
    for (const PlayBackCtrl_Wnd_InfoPtr& info : m_vecWndInfo)
        files += info->mapRecordFile.size();
    RunSpread(m_vecWndInfo.size(), files >= kSpreadFromFiles ? kFillThreads : 1,
              [this](size_t i) { m_vecWndInfo[i]->ReleaseFiles(); });
}

void DeviceRecordMainWgt::ResetAllWndInfo()
{
    for (int i = 0; i < int(m_vecWndInfo.size()); ++i) {
        m_vecWndInfo[size_t(i)]->ResetAll();
        m_pVideoPlayDlg->SetWndPixmap(i, QPixmap(), false);
        m_pVideoPlayDlg->SetWndText(i, QString());
        m_pVideoPlayDlg->SetWndEZoom(i, false);
    }
}

// Only ever enlarges the split, to the smallest square that holds the count: 5 channels give 3 * 3
// = 9 windows. A count that already fits, or one above kWndCount, changes nothing.
void DeviceRecordMainWgt::FitSplitToChannels(int count)
{
    if (count <= m_pVideoPlayDlg->GetWndCount() || count > kWndCount)
        return;
    for (int n = 1; n <= 6; ++n) {
        if (n * n >= count) {
            SetSplitCount(n * n);
            return;
        }
    }
}

void DeviceRecordMainWgt::SetSplitCount(int n)
{
    if (n >= 0 && n <= kWndCount)
        m_pVideoPlayDlg->SetSplitNum(n);
}

// Also called from the spread threads. It reads the stored condition, so that must not change
// while a fill is running.
bool DeviceRecordMainWgt::IsRecordTypeQueried(int recordType) const
{
    return (m_queryCondition.iRecordType & RecordTypeMaskBit(recordType)) != 0;
}

// Searches from the back. Index 0 is not tested but returned as the fallback, so 0 can also mean
// that no file matches or that there are none. The caller uses it after it has met a queried file
// itself.
int DeviceRecordMainWgt::GetLastQueriedRecordIndex(const Nexa::RecFiles& entry) const
{
    for (int i = entry.nRecordCount - 1; i >= 1 && entry.pFiles != nullptr; --i) {
        if (IsRecordTypeQueried(entry.pFiles[i].nRecordType))
            return i;
    }
    return 0;
}

// The ends count as outside: for a query from 1000 to 2000, a file ending at 1000 or starting at
// 2000 does not overlap. A file from 900 to 1300 does, and sets tPlayBegin to 1000.
bool DeviceRecordMainWgt::ClipPlayBegin(int wnd, uint32_t start, uint32_t end)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    const uint32_t queryBegin = uint32_t(m_queryCondition.uBeginTime);
    const uint32_t queryEnd = uint32_t(m_queryCondition.uEndTime);
    if (info == nullptr || queryBegin >= end || start >= queryEnd)
        return false;
    info->tPlayBegin = queryBegin > start ? queryBegin : start;
    return true;
}

// Called after ClipPlayBegin has accepted the file and does not test the overlap again. For a
// query ending at 2000, a file ending at 1300 gives 1300 and one ending at 2500 gives 2000.
void DeviceRecordMainWgt::ClipPlayEnd(int wnd, uint32_t /*start*/, uint32_t end)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    const uint32_t queryEnd = uint32_t(m_queryCondition.uEndTime);
    if (info != nullptr)
        info->tPlayEnd = end < queryEnd ? end : queryEnd;
}

// Channel numbers count from 0 in the id and from 1 in the name: device "Gate" with channel 0
// gives "Gate_ch1_". If the id does not parse, the prefix is left untouched. The method writes the
// kept device name, so it belongs in the serial pass and not on the fill threads.
bool DeviceRecordMainWgt::MakeRecordNamePrefix(const std::string& channelId, QString* prefix)
{
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(channelId.c_str(), &deviceId, &channelNo) != 0)
        return false;
    // Neighbouring channels of one device share a single name lookup.
    if (deviceId != m_namedDeviceId) {
        m_namedDeviceName = GetDeviceNameById(deviceId);
        m_namedDeviceId = deviceId;
    }
    *prefix = QString::fromStdString(m_namedDeviceName) + QStringLiteral("_ch") + QString::number(channelNo + 1) +
              QLatin1Char('_');
    return true;
}

void DeviceRecordMainWgt::AddRecordFileToWnd(int wnd, const std::string& channelId, int64_t recordNo,
                                             const Nexa::TalRecordFile& record,
                                             const wkl::DRefPtr<wkl::DRefObj>& share)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return;
    // A year of files on many channels: the entries stay in the shared answer and the window makes a file's
    // name when asked (GetFileName), instead of a named copy of every entry.
    // The numbers grow through a query, so a file goes at the end of the map.
    info->mapRecordFile.insert_or_assign(
        info->mapRecordFile.end(), recordNo,
        share ? Nexa::RecordfileInfoPtr::Create(channelId, recordNo, record, share)
              : Nexa::RecordfileInfoPtr::Create(channelId, recordNo, &record));
}

// The times come in already converted, so that the caller can use the same two values for clipping
// the play range as well.
void DeviceRecordMainWgt::AddRecordRegionToWnd(int wnd, const Nexa::TalRecordFile& record, uint32_t begin,
                                               uint32_t end)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return;
    RecordTimeRegion region;
    region.begin = begin;
    region.end = end;
    region.type = RegionType(record.nRecordType);
    info->listTimeRegion.append(region);
}

int DeviceRecordMainWgt::GetViewWndIndex(const QString& channelId) const
{
    // The first binding of the channel wins if the view lists it more than once.
    for (const ViewChnlInfo_t& binding : m_viewData.lstChnls) {
        if (binding.strSource == channelId)
            return binding.nWndIndex;
    }
    return -1;
}

void DeviceRecordMainWgt::RefreshWndPictures()
{
    for (int i = 0; i < int(m_vecWndInfo.size()); ++i) {
        if (!m_vecWndInfo[size_t(i)]->mapRecordFile.empty())
            ShowWndIdlePicture(i);
        else
            m_pVideoPlayDlg->SetWndPixmap(i, QPixmap(), false);
    }
}

// One notice for all channels: it names the first, and the count chooses between the ending for
// one channel and the one for several.
void DeviceRecordMainWgt::ShowNoRecordChannels(const QStringList& channels)
{
    if (channels.isEmpty())
        return;
    std::string deviceName;
    std::string channelName;
    GetDeviceChannelNames(channels.first().toStdString(), deviceName, channelName);
    QString text = tr("Channel ") + QString::fromStdString(channelName);
    text += channels.size() == 1 ? tr(" has no record") : tr(" and so on have no record");
    TalClientApp().AddNotification(QObject::tr("Prompt"), text, 1);
}

void DeviceRecordMainWgt::RefreshTimeBarByWnd(int n)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr)
        return;
    // A window without regions shows the whole of today on a disabled bar.
    if (info->listTimeRegion.isEmpty()) {
        m_pTimeProgressBar->SetTimeRange(QDateTime(QDate::currentDate(), QTime(0, 0, 0)),
                                         QDateTime(QDate::currentDate(), QTime(23, 59, 59)), 0, 0, 0, 0, false);
        m_pTimeProgressBar->setEnabled(false);
    } else {
        const quint32 queryBegin = quint32(m_queryCondition.uBeginTime);
        const quint32 queryEnd = quint32(m_queryCondition.uEndTime);
        // 0 means that no zoom is stored for this window, and the query's own limit is shown.
        // Other values come from OnScaleChanged.
        const quint32 showBegin = info->iShowStart != 0 ? quint32(info->iShowStart) : queryBegin;
        const quint32 showEnd = info->iShowEnd != 0 ? quint32(info->iShowEnd) : queryEnd;
        m_pTimeProgressBar->SetTimeRange(QDateTime::fromSecsSinceEpoch(info->tQueryBegin),
                                         QDateTime::fromSecsSinceEpoch(info->tQueryEnd), showBegin, showEnd,
                                         queryBegin, queryEnd, true);
        m_pTimeProgressBar->setEnabled(true);
    }
    // Set in both cases, so an empty list also clears the regions of the window shown before.
    m_pTimeProgressBar->SetRecordList(info->listTimeRegion, true);
    // Clip marks belong to the window the bar stands for. For another window, cutting is switched
    // off and the marks of all windows are dropped.
    if (n == m_iTimeBarWnd)
        return;
    m_pTimeProgressBar->SetCutState(false);
    for (const PlayBackCtrl_Wnd_InfoPtr& each : m_vecWndInfo) {
        each->listClipBegin.clear();
        each->listClipEnd.clear();
    }
}

// Keeps the visible part of the bar with the selected window, so RefreshTimeBarByWnd can bring the
// zoom back when that window is shown again.
void DeviceRecordMainWgt::OnScaleChanged(unsigned int iShowStartPos, unsigned int iShowEndPos)
{
    int selected = -1;
    quint64 handle = 0;
    m_pVideoPlayDlg->GetSelectedWnd(&selected, &handle);
    PlayBackCtrl_Wnd_Info* info = WndInfo(selected);
    if (info == nullptr)
        return;
    info->iShowStart = int32_t(iShowStartPos);
    info->iShowEnd = int32_t(iShowEndPos);
}
