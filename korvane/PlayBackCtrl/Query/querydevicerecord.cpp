/*
 * Starts the device searches and keeps the channel tree and the condition form in step. A
 * condition from the form passes through OnQueryDeviceRecord, which fills m_vecChannels from the
 * tree; QueryRecord turns that list into messages for the query component and, once they are
 * accepted, announces the search. QueryChannelToday fills the list itself and joins at
 * QueryRecord. The picture side and the saved-view side exclude each other: choosing one disables
 * the other's button.
 */
#include "PlayBackCtrl/Query/querydevicerecord.h"

#include <algorithm>
#include <cstring>

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>

#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "nexa/repliocomponents.h"
#include "orbsdk/orbsdkdefine.h"
#include "qtalclientapp.h"

namespace {
const qint64 kDaySecs = 86400;
const char kPictureFolder[] = "TempPictures";

void Notify(const QString& text)
{
    TalClientApp().AddNotification(QObject::tr("Prompt"), text, 1);
}
} // namespace

QueryDeviceRecord::QueryDeviceRecord(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QueryDeviceRecord"));
    resize(201, 286);
    setWindowTitle(QStringLiteral("QueryDeviceRecord"));
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout_2->addLayout(verticalLayout);

    deviceTreeWgt = new QueryDeviceTreeAndView(this);
    deviceTreeWgt->setObjectName(QStringLiteral("deviceTreeWgt"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    deviceTreeWgt->setSizePolicy(policy);
    deviceTreeWgt->setMinimumSize(180, 60);
    verticalLayout->addWidget(deviceTreeWgt);
    queryCondition = new QueryCondition(this);
    queryCondition->setObjectName(QStringLiteral("queryCondition"));
    queryCondition->setMinimumSize(0, 0);
    verticalLayout->addWidget(queryCondition);

    connect(queryCondition, &QueryCondition::SignalQueryRecord, this, &QueryDeviceRecord::OnQueryDeviceRecord);
    // The tree side works on the form's own calendar, so the form must exist before this call.
    deviceTreeWgt->SetDateTimeCalendar(queryCondition->GetQueryTimeCtrl());
    connect(deviceTreeWgt, &QueryDeviceTreeAndView::SignalQueryConditionChange, this,
            &QueryDeviceRecord::OnQueryConditionChange);
    connect(queryCondition, &QueryCondition::SignalQueryType, this, &QueryDeviceRecord::OnQueryType);
    connect(queryCondition->GetCancleSearchButton(), &QAbstractButton::clicked, this,
            &QueryDeviceRecord::OnCancleSearch);
    // Joined to its own slot, so highlighting can be requested by emitting the signal; from
    // another thread, Qt queues the call to this widget's thread.
    connect(this, &QueryDeviceRecord::SignalHighLightChannel, this, &QueryDeviceRecord::OnHighLightChannel);
    // The component belongs to the application and is not deleted here. The pointer is read once,
    // so it must be set before this widget is built; with a null one QueryRecord returns -1.
    m_pQuery = TalClientApp().m_pQueryComponent;
    deviceTreeWgt->SetQueryComponent(m_pQuery);
}

QueryDeviceRecord::~QueryDeviceRecord() = default;

void QueryDeviceRecord::SetQuerySubscriber(Nexa::IQuerySubsscriber* subscriber)
{
    if (subscriber)
        m_pSubscriber = subscriber;
}

int QueryDeviceRecord::CancelQuery()
{
    if (m_pQuery)
        m_pQuery->CanncelQueryRequest(0);
    return 0;
}

void QueryDeviceRecord::OnQueryDeviceRecord(QueryCondtion_t queryConditon)
{
    m_vecChannels.clear();
    deviceTreeWgt->GetQueryChannels(m_vecChannels);
    // No notification here: on the device side GetQueryChannels has already told the user that no
    // channel is checked.
    if (m_vecChannels.empty())
        return;
    if (m_vecChannels.size() > size_t(MaxQueryChannels)) {
        Notify(QObject::tr("Max checked channels cannot more than %1").arg(MaxQueryChannels));
        return;
    }
    QueryRecord(int(m_vecChannels.size()), queryConditon);
}

// Rounds the span up to whole days and shares the added time between both ends. For 10:00 to 12:00
// the span is 7,200 seconds, days is 1 and half is 39,600, so the begin moves back 11 hours. For
// 00:00:00 to 23:59:59 the one second missing from the day halves to 0 and the span stays as it
// is.
void QueryDeviceRecord::WidenToWholeDays(uint64_t& begin, uint64_t& end)
{
    // An end at or before the begin counts as no span, which keeps the unsigned subtraction from
    // wrapping; longer spans are cut to 366 days.
    const qint64 span = end > begin ? qint64(std::min<uint64_t>(end - begin, uint64_t(kDaySecs) * 366)) : 0;
    // A span of no length still gets the day around it.
    const qint64 days = std::max<qint64>(1, (span + kDaySecs - 1) / kDaySecs);
    const qint64 half = (days * kDaySecs - span) / 2;
    const QDateTime newBegin = QDateTime::fromSecsSinceEpoch(qint64(begin)).addSecs(-half);
    // addDays moves the local date and keeps the clock time, even across a daylight-saving change.
    const QDateTime newEnd = newBegin.addDays(days).addSecs(-1);
    begin = uint64_t(newBegin.toSecsSinceEpoch());
    end = uint64_t(newEnd.toSecsSinceEpoch());
}

QString QueryDeviceRecord::PictureCacheFolder()
{
    return QDir::currentPath() + QLatin1Char('/') + QLatin1String(kPictureFolder);
}

void QueryDeviceRecord::EmptyPictureCache()
{
    const QString folder = PictureCacheFolder();
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return;   // no cache: the pictures are fetched again
    // Only the files: a folder someone put there is left alone.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The result of a removal is not looked at: a file that cannot be deleted stays, and the loop
    // goes on.
    for (const QString& name : files)
        QFile::remove(dir.filePath(name));
}

// Needs m_vecChannels filled beforehand; a larger count is cut to its size. Without a component or
// a channel it returns -1 silently, while a refusal by the component is shown to the user.
int QueryDeviceRecord::QueryRecord(int count, const QueryCondtion_t& condition)
{
    count = std::min<int>(count, int(m_vecChannels.size()));
    if (!m_pQuery || count <= 0)
        return -1;
    std::vector<Nexa::QueryRecMsg> messages(static_cast<size_t>(count));
    ViewItemData view;
    const int source = deviceTreeWgt->GetQueryMode(view);
    if (source != 1)
        view = ViewItemData();

    uint64_t begin = condition.uBeginTime;
    uint64_t end = condition.uEndTime;
    // The widened times go into the messages alone; the condition announced below keeps the chosen
    // span. A picture search uses that span unchanged.
    if (condition.iQueryType == 0)
        WidenToWholeDays(begin, end);

    bool cacheEmptied = false;
    for (int i = 0; i < count; ++i) {
        Nexa::QueryRecMsg& message = messages[size_t(i)];
        message.tBegin = begin;
        message.tEnd = end;
        message.pSubscriber = m_pSubscriber;
        m_pQuery->StopDownloadPictures(0);
        if (condition.iQueryType == 1) {
            message.nRecordType = OrbSdk::ORBSDK_RECORD_TYPE_PICTURE;
            // One folder serves the whole search, so it is emptied on the first pass and left
            // alone for the other channels.
            if (!cacheEmptied) {
                EmptyPictureCache();
                cacheEmptied = true;
            }
        } else if (condition.strCardNo.empty()) {
            // The type mask is not put into the message: without a card number all records are
            // requested, and the chosen types travel on in the announced condition.
            message.nRecordType = OrbSdk::ORBSDK_RECORD_TYPE_ALL;
        } else {
            message.nRecordType = OrbSdk::ORBSDK_RECORD_TYPE_BY_CARDNO;
            // The last byte is left alone, so the terminator of a number that fills the array
            // comes from the message's initial contents.
            std::strncpy(message.szCardNo, condition.strCardNo.c_str(), sizeof message.szCardNo - 1);
        }
        message.nStreamType = condition.iStreamType;
        std::strncpy(message.szCameraId, m_vecChannels[size_t(i)].c_str(), sizeof message.szCameraId - 1);
    }

    // The messages live only until this function returns. The form is switched to searching after
    // they were accepted, so a refused query leaves Search usable.
    const int result = m_pQuery->QueryRecordTal(messages.data(), count, 0);
    if (result != 0) {
        Notify(QObject::tr("Query is busy, please wait!"));
        return -1;
    }
    queryCondition->ShowSearchingState();
    emit SignalQueryRecord(source, condition, view);
    return 0;
}

int QueryDeviceRecord::QueryChannelToday(const std::string& channelId)
{
    QueryCondtion_t condition;
    condition.iQueryType = 0;
    condition.iRecordType = QueryCondtion_t::AllRecords;
    condition.iStreamType = 1;
    condition.uBeginTime = uint64_t(QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch());
    // The last second of a 24-hour day. WidenToWholeDays leaves this span unchanged.
    condition.uEndTime = condition.uBeginTime + 86399;
    m_vecChannels.assign(1, channelId);
    queryCondition->OnShowRecordQueryCondition();
    // With the device side chosen, GetQueryMode returns 0 and the search is announced without a
    // view.
    deviceTreeWgt->ShowDeviceTree();
    return QueryRecord(1, condition);
}

// The order matters: the record side makes the View button available again, SelectView chooses the
// view, and StartQuery then collects the channels from it. A refusal on the way does not show in
// the result.
int QueryDeviceRecord::QueryView(int iGroupId, int iViewId)
{
    queryCondition->OnShowRecordQueryCondition();
    deviceTreeWgt->SelectView(iGroupId, iViewId);
    queryCondition->StartQuery();
    return 0;
}

int QueryDeviceRecord::QuerySelectedChannel()
{
    // The selected node decides just whether to start; the channels are then collected as for the
    // Search button.
    if (deviceTreeWgt->IsSelectedItemChecked())
        queryCondition->StartQuery();
    return 0;
}

void QueryDeviceRecord::CheckAllChannels(bool bChecked)
{
    deviceTreeWgt->CheckAllItems(bChecked);
    deviceTreeWgt->ClearCheckedState();
}

int QueryDeviceRecord::GetRecordType() const
{
    return queryCondition->GetRecordType();
}

bool QueryDeviceRecord::IsPictureQuery() const
{
    return queryCondition->IsPictureQuery();
}

void QueryDeviceRecord::ResetSearchState()
{
    queryCondition->OnCancleSearch();
    // OnCancleSearch enables the picture switch whatever side the tree shows, so the restriction
    // for saved views is applied again afterwards.
    OnQueryConditionChange(deviceTreeWgt->IsViewMode() ? 1 : 0);
}

void QueryDeviceRecord::OnQueryType(int iType)
{
    deviceTreeWgt->SetViewQueryDisabled(iType == 1);
    emit SignalQueryType(iType);
}

void QueryDeviceRecord::OnQueryConditionChange(int iCondition)
{
    queryCondition->SetPictureQueryDisabled(iCondition == 1);
}

void QueryDeviceRecord::OnHighLightChannel(QString strCameraID)
{
    deviceTreeWgt->HighLightChannel(strCameraID);
}

void QueryDeviceRecord::OnCancleSearch()
{
    // The component's half of the cancel button. Unlike CancelQuery, it leaves an idle component
    // alone.
    if (m_pQuery && m_pQuery->IsQueryBusy())
        m_pQuery->CanncelQueryRequest(0);
}
