#include "PlayBackCtrl/Query/querylocalrecord.h"

#include <algorithm>

#include <QButtonGroup>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "FormView/IOTReport/inttostdstring.h"
#include "PlayBackCtrl/Query/localpicturethumbnail.h"
#include "PlayBackCtrl/Query/localqueryorderkey.h"
#include "PlayBackCtrl/Query/localrecordview.h"
#include "PlayBackCtrl/Query/querylocalpictureobserver.h"
#include "PlayBackCtrl/Query/querylocalrecordobserver.h"
#include "View/Common/qsplitline.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/imagiopicrec.h"
#include "qtalclientapp.h"

namespace {
const int kWalkTickMs = 10;
int g_walkTickMs = kWalkTickMs;
const int64_t kDay = 86400;
const int kLastWalkDay = 365;

QPushButton* MakeHeaderButton(const QString& name, const QString& text, bool checked, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedHeight(40);
    button->setCheckable(true);
    button->setChecked(checked);
    button->setAutoExclusive(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Orders results newest first, then by their titles; equal keys keep the component's order.
template <typename Info>
std::vector<const Info*> InDisplayOrder(const std::map<int, Info>& found, int64_t Info::*time)
{
    std::vector<std::pair<LocalQueryOrderKey, const Info*>> keyed;
    for (const auto& entry : found) {
        const Info& info = entry.second;
        LocalQueryOrderKey key;
        key.time = QDateTime::fromSecsSinceEpoch(qint64(quint32(info.*time)));
        key.text1 = QString::fromUtf8(info.szTitle1);
        key.text2 = QString::fromUtf8(info.szTitle2);
        keyed.emplace_back(key, &info);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Info*> ordered;
    for (const auto& entry : keyed)
        ordered.push_back(entry.second);
    return ordered;
}

template <typename Info>
QString FilePath(const Info& info)
{
    return QString::fromUtf8(info.szDirectory) + QLatin1Char('/') + QString::fromUtf8(info.szFileName);
}

template <typename Observer>
void AddOnce(std::vector<Observer*>& observers, Observer* observer)
{
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

template <typename Observer>
void RemoveIfThere(std::vector<Observer*>& observers, Observer* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}
} // namespace

QueryLocalRecord::QueryLocalRecord(QWidget* parent)
    : QWidget(parent)
{
    QFile css(QStringLiteral("./Skin/theme1/playback/QueryLocalRecord.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    m_pbtnRecord = MakeHeaderButton(QStringLiteral("pbtnRecord"), tr("Record"), true, this);
    m_pbtnPicture = MakeHeaderButton(QStringLiteral("pbtnPicture"), tr("Picture"), false, this);
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setExclusive(true);
    m_buttonGroup->addButton(m_pbtnRecord);
    m_buttonGroup->addButton(m_pbtnPicture);
    m_pictureView = new LocalPictureThumbnail(this);
    m_recordView = new LocalRecordView(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pbtnRecord);
    layout->addWidget(m_recordView);
    layout->addWidget(new QSplitLine(this));
    layout->addWidget(m_pbtnPicture);
    layout->addWidget(m_pictureView);
    m_pictureView->hide();

    connect(m_pbtnPicture, &QPushButton::clicked, this, &QueryLocalRecord::OnSwitchToPictureUI);
    connect(m_pbtnRecord, &QPushButton::clicked, this, &QueryLocalRecord::OnSwitchToRecordUI);
    connect(m_pictureView, &LocalPictureThumbnail::SignalShowPicture, this, &QueryLocalRecord::OnShowPicture);
    connect(m_pictureView, &LocalPictureThumbnail::SignalRefreshLocalPicture, this,
            &QueryLocalRecord::OnRefreshLocalPicture);
    connect(m_recordView, &LocalRecordView::SignalClickedItem, this, &QueryLocalRecord::OnClickedRecord);
    connect(m_recordView, &LocalRecordView::SignalDoubleClickedItem, this, &QueryLocalRecord::OnDoubleClickedRecord);
    connect(m_recordView, &LocalRecordView::SignalCheckedLocalRecordItem, this,
            &QueryLocalRecord::SignalCheckedLocalRecordItem);
    connect(m_recordView, &LocalRecordView::SignalRefreshLocalRecord, this, &QueryLocalRecord::OnRefreshLocalRecord);
    connect(this, &QueryLocalRecord::SignalCancleAllCheckedLocalRecordItems, m_recordView,
            &LocalRecordView::SignalCancleAllCheckedLocalRecordItems);
    connect(m_pictureView, &LocalPictureThumbnail::SignalVisibleItemChange, this,
            &QueryLocalRecord::LocalPictureVisibleItemChange);
    connect(m_recordView, &LocalRecordView::SignalVisibleItemChange, this,
            &QueryLocalRecord::LocalRecordVisibleItemChange);

    SetAccessComponents(TalClientApp().m_pPicAccessComponent, TalClientApp().m_pRecordAccessComponent);
    m_walkStart = QDateTime::currentSecsSinceEpoch();
    m_walkTimer = new QTimer(this);
    connect(m_walkTimer, &QTimer::timeout, this, &QueryLocalRecord::OnQueryRecords);
    m_walkTimer->start(g_walkTickMs);
}

void QueryLocalRecord::SetWalkTickForTest(int milliseconds)
{
    g_walkTickMs = milliseconds < 0 ? kWalkTickMs : milliseconds;
}

QueryLocalRecord::~QueryLocalRecord()
{
    m_walkTimer->stop();
    // The lists clear their tiles while they go; nothing of that reaches this half-destroyed widget.
    m_recordView->disconnect(this);
    m_pictureView->disconnect(this);
}

void QueryLocalRecord::SetAccessComponents(Nexa::IPicAccessComponent* pictures, Nexa::IRecordAccessComponent* records)
{
    m_picAccess = pictures;
    m_recordAccess = records;
}

void QueryLocalRecord::AddPictureObserver(QueryLocalPictureObserver* observer)
{
    AddOnce(m_pictureObservers, observer);
}

void QueryLocalRecord::AddRecordObserver(QueryLocalRecordObserver* observer)
{
    AddOnce(m_recordObservers, observer);
}

void QueryLocalRecord::RemovePictureObserver(QueryLocalPictureObserver* observer)
{
    RemoveIfThere(m_pictureObservers, observer);
}

void QueryLocalRecord::RemoveRecordObserver(QueryLocalRecordObserver* observer)
{
    RemoveIfThere(m_recordObservers, observer);
}

bool QueryLocalRecord::IsPictureUIVisible() const
{
    return m_pictureView->isVisible();
}

bool QueryLocalRecord::IsWalking() const
{
    return m_walkTimer->isActive();
}

void QueryLocalRecord::SelectPicture(int n)
{
    m_pictureView->SelectItem(n);
}

void QueryLocalRecord::BuildChannelList()
{
    m_channels.clear();
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!devices)
        return;
    std::vector<MeridLogic::ChannelRecord> channels;
    devices->GetChannelMap(channels);
    for (const MeridLogic::ChannelRecord& channel : channels) {
        if (channel.m_kind == MeridLogic::ChannelVideo)
            m_channels.push_back(Int64ToStdString(channel.m_deviceId) + "$1$0$" + IntToStdString(channel.m_number));
    }
}

void QueryLocalRecord::StartWalk()
{
    m_walkTimer->stop();
    m_channels.clear();
    m_dayCounter = 0;
    m_recordNumber = 0;
    m_refusalReported = false;
    m_walkStart = QDateTime::currentSecsSinceEpoch();
    m_walkTimer->start(g_walkTickMs);
}

void QueryLocalRecord::OnQueryRecords()
{
    if (m_channels.empty())
        BuildChannelList();
    if (m_dayCounter >= kLastWalkDay)
        m_walkTimer->stop();
    const int day = m_dayCounter++;
    Nexa::LocalRecordQuery_t query;
    query.nBeginTime = m_walkStart - (day * kDay + kDay);
    query.nEndTime = m_walkStart - day * kDay;
    query.vecChannelIds = m_channels;
    switch (DoQueryRecords(query)) {
    case 0:
        for (QueryLocalRecordObserver* observer : m_recordObservers)
            observer->OnLocalRecordResult(&m_recordBatch);
        m_recordView->AddRecords(m_recordBatch);
        break;
    case 2:
        if (!m_refusalReported) {
            m_refusalReported = true;
            TalClientApp().AddNotification(tr("Tips"), tr("Query normal records failed!"), 1);
        }
        break;
    default:
        break;
    }
    if (m_dayCounter == 1)
        OnClickedRecord(m_recordBatch.empty() ? -1 : m_recordBatch.begin()->first);
}

int QueryLocalRecord::DoQueryRecords(const Nexa::LocalRecordQuery_t& query)
{
    m_recordBatch.clear();
    std::map<int, Nexa::LocalRecordInfo_t> found;
    if (!m_recordAccess || m_recordAccess->QueryRecord(&query, &found) < 0)
        return 2;
    if (found.empty())
        return 1;
    for (const Nexa::LocalRecordInfo_t* record : InDisplayOrder(found, &Nexa::LocalRecordInfo_t::nStartTime)) {
        const QFileInfo file(FilePath(*record));
        if (!file.exists())
            continue;
        Nexa::LocalRecordInfo_t& listed = m_recordBatch[m_recordNumber++];
        listed = *record;
        // A size below zero is none a file has (a damaged row, another program's value): the file's own is
        // listed instead.
        if (listed.nFileSize < 0)
            listed.nFileSize = file.size();
    }
    return m_recordBatch.empty() ? 1 : 0;
}

void QueryLocalRecord::QueryLocalPictures()
{
    BuildChannelList();
    Nexa::LocalPictureQuery_t query;
    query.nEndTime = QDateTime::currentSecsSinceEpoch();
    query.nBeginTime = query.nEndTime - 31536000;
    query.vecChannelIds = m_channels;
    if (DoQueryPictures(query) != 0)
        return;
    for (QueryLocalPictureObserver* observer : m_pictureObservers)
        observer->OnLocalPictureResult(&m_pictures);
    m_pictureView->SetPictures(m_pictures);
}

int QueryLocalRecord::DoQueryPictures(const Nexa::LocalPictureQuery_t& query)
{
    m_pictures.clear();
    std::map<int, Nexa::LocalPictureInfo_t> found;
    if (!m_picAccess || m_picAccess->QueryPicture(&query, &found) < 0)
        return 2;
    if (found.empty())
        return 1;
    int next = 0;
    for (const Nexa::LocalPictureInfo_t* picture : InDisplayOrder(found, &Nexa::LocalPictureInfo_t::nTime)) {
        if (QFile::exists(FilePath(*picture)))
            m_pictures[next++] = *picture;
    }
    return m_pictures.empty() ? 1 : 0;
}

void QueryLocalRecord::OnSwitchToPictureUI()
{
    m_pictureView->show();
    m_recordView->hide();
    emit SignalQueryType(1);
}

void QueryLocalRecord::OnSwitchToRecordUI()
{
    m_pictureView->hide();
    m_recordView->show();
    emit SignalQueryType(0);
}

void QueryLocalRecord::OnShowPicture(int iPictureNo)
{
    for (QueryLocalPictureObserver* observer : m_pictureObservers)
        observer->OnShowLocalPicture(iPictureNo);
}

void QueryLocalRecord::OnClickedRecord(int iIndex)
{
    for (QueryLocalRecordObserver* observer : m_recordObservers)
        observer->OnClickLocalRecord(iIndex);
}

void QueryLocalRecord::OnDoubleClickedRecord(int iIndex)
{
    for (QueryLocalRecordObserver* observer : m_recordObservers)
        observer->OnDoubleClickLocalRecord(iIndex);
}

void QueryLocalRecord::OnRefreshLocalRecord()
{
    StartWalk();
}

void QueryLocalRecord::OnRefreshLocalPicture()
{
    QueryLocalPictures();
}

void QueryLocalRecord::LocalPictureVisibleItemChange(std::vector<int> vecItem)
{
    emit SignalVisibleItemChange(vecItem, 1, 1);
}

void QueryLocalRecord::LocalRecordVisibleItemChange(std::vector<int> vecItem)
{
    emit SignalVisibleItemChange(vecItem, 1, 0);
}
