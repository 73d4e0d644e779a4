/*
 * Carries device search answers from the query component's thread to the result pages on the GUI
 * thread, and shows one of four pages by source and query type. An answer enters through
 * OnQueryRecordResult, where TakeAnswer takes over its arrays and cuts them at the present, and is
 * stored in m_pRecordFiles under m_mutex. Signals then carry record answers through
 * HandOverRecordAnswer to the record page and picture answers to the picture page, and
 * SignalQueryOver ends the round. A replaced answer waits in m_replaced for FreeReplacedAnswers.
 * m_iSource and m_iQueryType steer both the routing and SwitchPage.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QMetaType>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicepicturemainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/thumbnailwidget.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localpicturemainwgt.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querylocalrecord.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"

namespace {
constexpr int kPanelWidth = 200;


// The files a device sends for "nothing found" although it reports success: four files dated 2000-00-00,
// the last three of size 0.
bool IsEmptyAnswer(const Nexa::RecFiles& files)
{
    // The count has to be exactly 4 and the array present before the loop below may index files 0
    // to 3.
    if (files.nResult != 0 || files.nRecordCount != 4 || files.pFiles == nullptr)
        return false;
    for (int i = 0; i < 4; ++i) {
        const Nexa::TalRecordTime& start = files.pFiles[i].stStartTime;
        if (start.year != 2000 || start.month != 0 || start.day != 0)
            return false;
        // The first file may carry any size; only the other three have to be 0.
        if (i > 0 && files.pFiles[i].nFileSizeKb != 0)
            return false;
    }
    return true;
}
// A device whose clock runs ahead lists recordings it cannot hold yet: they are neither shown, played nor
// exported. Files whose times cannot be read are left as they are.
void KeepUpTo(Nexa::RecFiles& channel, qint64 nowSecs)
{
    // The value that stands for a time that could not be converted. It has to be tested before
    // each comparison, since as a number it would look like a moment far in the future.
    constexpr uint32_t kUnreadable = 4294967295u;
    const DeviceTimeBatch times;
    // Compacts the array in place: kept never runs ahead of i, so a write cannot hit a file that
    // has not been read yet.
    int kept = 0;
    for (int i = 0; i < channel.nRecordCount; ++i) {
        Nexa::TalRecordFile file = channel.pFiles[i];
        const uint32_t start = times.ToSecs(file.stStartTime);
        const uint32_t end = times.ToSecs(file.stEndTime);
        if (start != kUnreadable && qint64(start) > nowSecs)
            continue;
        // Past the check above, a readable start is not later than nowSecs, so this picks the
        // files still running at that moment. end > start keeps the divisor below above zero.
        if (start != kUnreadable && end != kUnreadable && qint64(end) > nowSecs && end > start) {
            // The size shrinks in proportion to the time that is left. With start 1000, end 1600,
            // nowSecs 1150 and 800 KB this gives 800 * 150 / 600 = 200 KB. The product is formed
            // in 64 bits because size times seconds can exceed 32 bits.
            file.nFileSizeKb = uint32_t(quint64(file.nFileSizeKb) * quint64(nowSecs - start) / (end - start));
            SecsToDeviceTime(quint64(nowSecs), file.stEndTime);
        }
        channel.pFiles[kept++] = file;
    }
    // The dropped files leave stale entries behind the new count, so readers must go by
    // nRecordCount. It can become 0 here, which TakeAnswer handles.
    channel.nRecordCount = kept;
}
} // namespace

PlayBackCtrlDlg::PlayBackCtrlDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayBackCtrlDlg"));
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground);
    // The path is relative to the working directory. If the file cannot be opened, the widget
    // simply keeps the style it inherits.
    QFile css(QStringLiteral("./Skin/theme1/playback/Playbackmodule.css"));
    if (css.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    // One export settings dialog serves every page.
    m_pDownloadSetting = new QDownloadSetting(this);
    m_pDownloadSetting->hide();
    m_pDownloadSetting->SetSource(0);

    m_pDeviceRecordWgt = new DeviceRecordMainWgt(this);
    m_pDevicePictureWgt = new DevicePictureMainWgt(this);
    m_pDevicePictureWgt->hide();
    m_pLocalPictureWgt = new LocalPictureMainWgt(this);
    m_pLocalRecordWgt = new LocalRecordMainWgt(this);
    m_pLocalRecordWgt->hide();
    m_pQueryRecordCtrl = new QueryRecordCtrl(this);
    m_pDeviceRecordWgt->SetDownloadSetting(m_pDownloadSetting);
    m_pDevicePictureWgt->SetDownloadSetting(m_pDownloadSetting);

    m_pLocalRecordWgt->SetDownloadSetting(m_pDownloadSetting);
    m_pQueryRecordCtrl->m_pQueryLocalRecord->AddPictureObserver(m_pLocalPictureWgt);
    m_pQueryRecordCtrl->m_pQueryLocalRecord->AddRecordObserver(m_pLocalRecordWgt);
    m_pQueryRecordCtrl->SetQuerySubscriber(this);
    m_pQueryRecordCtrl->setFixedWidth(kPanelWidth);

    // Queued: the answer arrives on the query component's thread, the page reads it on the GUI thread.
    connect(this, &PlayBackCtrlDlg::SignalQueryRecordNotify, this, &PlayBackCtrlDlg::HandOverRecordAnswer,
            Qt::QueuedConnection);
    // Queued connections copy their arguments through the meta-type system. The picture signal is
    // emitted on another thread, so its pointer type has to be registered or the call could not be
    // queued.
    qRegisterMetaType<Nexa::QueryRecFileSet_t*>("Nexa::QueryRecFileSet_t *");
    connect(this, &PlayBackCtrlDlg::SignalQueryPictureNotify, m_pDevicePictureWgt,
            &DevicePictureMainWgt::OnQueryPictureNotify);
    connect(m_pQueryRecordCtrl, &QueryRecordCtrl::SignalQueryType, this, &PlayBackCtrlDlg::OnChangeQueryType);
    connect(m_pQueryRecordCtrl, &QueryRecordCtrl::SignalQuerySource, this, &PlayBackCtrlDlg::OnChangeSource);
    connect(m_pQueryRecordCtrl, &QueryRecordCtrl::SignalQueryRecord, m_pDeviceRecordWgt,
            &DeviceRecordMainWgt::OnGetQueryCondition);
    connect(m_pQueryRecordCtrl, &QueryRecordCtrl::SignalVisibleItemChange, this,
            &PlayBackCtrlDlg::OnVisibleItemChange);
    connect(m_pDeviceRecordWgt, &DeviceRecordMainWgt::SignalDropEvent, this, &PlayBackCtrlDlg::OnDropEvent);
    connect(m_pLocalPictureWgt, &LocalPictureMainWgt::SignalSelectPictureChange, this,
            &PlayBackCtrlDlg::OnLocalPictureSelectChange);
    connect(m_pDeviceRecordWgt, &DeviceRecordMainWgt::SignalCancleDeviceTreeChecked, this,
            &PlayBackCtrlDlg::OnCheckDeviceTree);
    connect(this, &PlayBackCtrlDlg::SignalQueryOver, m_pQueryRecordCtrl, &QueryRecordCtrl::OnQueryOver);
    connect(m_pQueryRecordCtrl, &QueryRecordCtrl::SignalCheckedLocalRecordItem, m_pLocalRecordWgt,
            &LocalRecordMainWgt::OnCheckedLocalRecordItem);
    connect(m_pLocalRecordWgt, &LocalRecordMainWgt::SignalCancleAllCheckedLocalRecordItems, m_pQueryRecordCtrl,
            &QueryRecordCtrl::SignalCancleAllCheckedLocalRecordItems);
    connect(m_pDeviceRecordWgt, &DeviceRecordMainWgt::SignalHighLightChannel, m_pQueryRecordCtrl,
            &QueryRecordCtrl::SignalHighLightChannel);
    // Connected last, so it runs after everything that reads the new answer.
    connect(this, &PlayBackCtrlDlg::SignalQueryOver, this, &PlayBackCtrlDlg::FreeReplacedAnswers,
            Qt::QueuedConnection);
}

PlayBackCtrlDlg::~PlayBackCtrlDlg()
{
    // Both local pages are child widgets and die only after this body, in the base class
    // destructor. The local query therefore has to drop its pointers to them here.
    m_pQueryRecordCtrl->m_pQueryLocalRecord->RemovePictureObserver(m_pLocalPictureWgt);
    m_pQueryRecordCtrl->m_pQueryLocalRecord->RemoveRecordObserver(m_pLocalRecordWgt);
    // After the cancel no answer arrives any more.
    m_pQueryRecordCtrl->m_pQueryDeviceRecord->CancelQuery();
    // The lock is taken only after the cancel: OnQueryRecordResult needs the same mutex, so a
    // cancel that waited for a running callback while holding it would deadlock.
    wkl::DAutoLock lock(m_mutex);
    m_pRecordFiles.reset();
    m_replaced.clear();
    // The background picture loaders serve this module's local pages only; they go with it.
    PicLoadThread::DestroyPicLoadThreads();
}

bool PlayBackCtrlDlg::IsDownloading() const
{
    return m_pDeviceRecordWgt != nullptr && m_pDeviceRecordWgt->IsDownloading();
}

int PlayBackCtrlDlg::QueryChannelRecords(const std::string& channelId)
{
    if (m_pQueryRecordCtrl == nullptr)
        return -1;
    return m_pQueryRecordCtrl->QueryChannelToday(channelId);
}

int PlayBackCtrlDlg::QueryViewRecords(int iGroupId, int iViewId)
{
    if (m_pQueryRecordCtrl == nullptr)
        return -1;
    return m_pQueryRecordCtrl->QueryView(iGroupId, iViewId);
}

void PlayBackCtrlDlg::SetClock(std::function<qint64()> nowSecs)
{
    // An answer may be reading the clock on the query component's thread, and a std::function must
    // not be replaced while it is being copied.
    wkl::DAutoLock lock(m_mutex);
    m_nowSecs = std::move(nowSecs);
}

Nexa::QueryRecFileSet* PlayBackCtrlDlg::TakeAnswer(Nexa::QueryRecFileSet* set, qint64 nowSecs)
{
    // A year's answer is tens of megabytes: its files change hands instead of being copied.
    auto* taken = new Nexa::QueryRecFileSet;
    taken->tBegin = set->tBegin;
    taken->tEnd = set->tEnd;
    // A missing channel array or a negative count becomes 0, so the loop below can rely on the
    // count.
    taken->nChannelCount = set->pRecFiles != nullptr ? std::max(0, set->nChannelCount) : 0;
    // Clearing the source pointer completes the move: from here on exactly one set owns the
    // channel array.
    taken->pRecFiles = std::exchange(set->pRecFiles, nullptr);
    if (taken->nChannelCount == 0) {
        delete[] taken->pRecFiles;
        taken->pRecFiles = nullptr;
    }
    for (int i = 0; i < taken->nChannelCount; ++i) {
        Nexa::RecFiles& channel = taken->pRecFiles[i];
        // Forces a terminator into the last byte, so that reading the id as a string cannot run
        // past the array.
        channel.szCameraId[sizeof channel.szCameraId - 1] = '\0';
        if (channel.nRecordCount > 0 && channel.pFiles != nullptr) {
            KeepUpTo(channel, nowSecs);
            // A channel that reported success but had every file cut away is marked as having no
            // records, so that it does not pass for a success without files. An error code already
            // present is kept.
            if (channel.nRecordCount == 0 && channel.nResult == 0)
                channel.nResult = DeviceRecordMainWgt::kNoRecord;
        }
        // Leaves each channel in one of two states: a positive count with an array, or count 0
        // with a null pointer. Later code may test either one.
        if (channel.nRecordCount <= 0 || channel.pFiles == nullptr) {
            delete[] channel.pFiles;
            channel.pFiles = nullptr;
            channel.nRecordCount = 0;
        }
        // Runs last because it needs the final count and pointer; a channel emptied above has a
        // null pointer and does not match.
        if (IsEmptyAnswer(channel))
            channel.nResult = EmptyAnswer;
    }
    return taken;
}

int PlayBackCtrlDlg::OnQueryRecordResult(Nexa::QueryRecFileSet* set, int /*code*/, int timeOut)
{
    std::function<qint64()> now;
    {
        wkl::DAutoLock lock(m_mutex);
        // The clock is copied under the lock but called after it is released, so a slow clock, or
        // one that calls back into this object, does not block on m_mutex.
        now = m_nowSecs;
    }
    const qint64 nowSecs = now ? now() : QDateTime::currentSecsSinceEpoch();
    // A null set gives an empty answer. It still replaces the previous one and is still announced,
    // so the receivers have to cope with a null pointer.
    std::shared_ptr<Nexa::QueryRecFileSet> answer(set != nullptr ? TakeAnswer(set, nowSecs) : nullptr);
    int source = 0;
    int type = 0;
    {
        wkl::DAutoLock lock(m_mutex);
        // The old answer is parked rather than freed, because the GUI thread may still be reading
        // it.
        if (m_pRecordFiles)
            m_replaced.push_back(std::move(m_pRecordFiles));
        m_pRecordFiles = answer;
        // Source and type are read under the same lock that stores the answer, so the routing
        // below uses one consistent pair.
        source = m_iSource;
        type = m_iQueryType;
    }
    // Only device queries (source 0) are passed to a page: type 0 to the record page, type 1 to
    // the picture page. SignalQueryOver follows in every case.
    if (source == 0 && type == 0)
        emit SignalQueryRecordNotify();
    else if (source == 0 && type == 1)
        emit SignalQueryPictureNotify(answer.get(), timeOut != 0);
    emit SignalQueryOver();
    return 0;
}

Nexa::QueryRecFileSet* PlayBackCtrlDlg::GetQueryResult()
{
    // The lock covers fetching the pointer, not the caller's use of it. Code that keeps the answer
    // longer needs GetSharedQueryResult.
    wkl::DAutoLock lock(m_mutex);
    return m_pRecordFiles.get();
}

std::shared_ptr<Nexa::QueryRecFileSet> PlayBackCtrlDlg::GetSharedQueryResult()
{
    wkl::DAutoLock lock(m_mutex);
    return m_pRecordFiles;
}

void PlayBackCtrlDlg::FreeReplacedAnswers()
{
    // The record list keeps the tiles of an answer a picture query or a refused one replaced: those tiles
    // hold their share of it, so it goes with the last of them.
    std::vector<std::shared_ptr<Nexa::QueryRecFileSet>> replaced;
    // Declared after the vector, the lock is released before the vector is destroyed. The large
    // arrays are thus freed without holding up a thread that waits for m_mutex.
    wkl::DAutoLock lock(m_mutex);
    replaced.swap(m_replaced);
}

void PlayBackCtrlDlg::OnChangeQueryType(int iType)
{
    {
        // OnQueryRecordResult reads this value on the query component's thread. The lock ends
        // before SwitchPage, which shows and hides widgets and must not run with the mutex held.
        wkl::DAutoLock lock(m_mutex);
        m_iQueryType = iType;
    }
    SwitchPage();
}

void PlayBackCtrlDlg::OnChangeSource(int iSource)
{
    {
        wkl::DAutoLock lock(m_mutex);
        m_iSource = iSource;
    }
    SwitchPage();
}

void PlayBackCtrlDlg::OnDropEvent()
{
    m_pQueryRecordCtrl->QuerySelectedChannel();
}

void PlayBackCtrlDlg::HandOverRecordAnswer()
{
    // The answer is set before the page's signal fires, so its slots find the new one. It is the
    // newest answer at this moment: if two arrived before this ran, both calls hand over the
    // second.
    m_pDeviceRecordWgt->SetQueryResult(GetSharedQueryResult());
    emit m_pDeviceRecordWgt->SignalQueryRecordNotify();
}

void PlayBackCtrlDlg::OnVisibleItemChange(std::vector<int> vecItem, int iPlaybackSource, int iQueryType)
{
    // The item numbers concern the local picture page only, which is source 1 with type 1; other
    // combinations are ignored.
    if (iPlaybackSource == 1 && iQueryType == 1)
        m_pLocalPictureWgt->SetVisiblePictures(vecItem);
}

void PlayBackCtrlDlg::OnLocalPictureSelectChange(int iPictureNo)
{
    m_pQueryRecordCtrl->m_pQueryLocalRecord->SelectPicture(iPictureNo);
}

void PlayBackCtrlDlg::OnCheckDeviceTree(bool bChecked)
{
    m_pQueryRecordCtrl->CheckAllChannels(bChecked);
}

void PlayBackCtrlDlg::SwitchPage()
{
    // Both values index the table below, so anything but 0 or 1 leaves the current page in place.
    if ((m_iSource != 0 && m_iSource != 1) || (m_iQueryType != 0 && m_iQueryType != 1))
        return;
    // Rows are the source and columns the query type: source 1 with type 0 selects
    // m_pLocalRecordWgt.
    QWidget* const pages[2][2] = {{m_pDeviceRecordWgt, static_cast<QWidget*>(m_pDevicePictureWgt)},
                                  {m_pLocalRecordWgt, m_pLocalPictureWgt}};
    QWidget* shown = pages[m_iSource][m_iQueryType];
    // The others are hidden before the chosen page is shown, since all four occupy the same
    // rectangle.
    for (QWidget* const* row : pages) {
        for (int i = 0; i < 2; ++i) {
            if (row[i] != shown)
                row[i]->hide();
        }
    }
    shown->show();
    m_pDownloadSetting->SetSource(m_iSource);
}

void PlayBackCtrlDlg::PlaceChildren()
{
    m_pQueryRecordCtrl->setGeometry(0, 0, kPanelWidth, height());
    // At a width of 1000 the pages start at x = 200 and are 800 wide. Hidden pages are placed too,
    // so SwitchPage can show one without a new layout.
    const QRect area(kPanelWidth, 0, width() - kPanelWidth, height());
    for (QWidget* page : {static_cast<QWidget*>(m_pDeviceRecordWgt), static_cast<QWidget*>(m_pDevicePictureWgt),
                          static_cast<QWidget*>(m_pLocalPictureWgt), static_cast<QWidget*>(m_pLocalRecordWgt)})
        page->setGeometry(area);
}

void PlayBackCtrlDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SwitchPage();
    PlaceChildren();
}

void PlayBackCtrlDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SwitchPage();
    PlaceChildren();
}
