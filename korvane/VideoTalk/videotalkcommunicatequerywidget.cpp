#include "VideoTalk/videotalkcommunicatequerywidget.h"

#include <limits>

#include <QDir>
#include <QResizeEvent>
#include <QStringList>

#include "VideoTalk/videotalkrecordquerypage.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkhistorymetatypes.h"
#include "ui_videotalkcommunicatequerywidget.h"

namespace {

const int kCallRecordsQueried = MeridLogic::EventCallRecordsQueried;
const int kCallRecordsNotified = MeridLogic::EventCallRecordsNotified;

enum CallType { CallAll = 0, CallIn = 1, CallOut = 2 };

// The length of a call as "mm:ss"; whole hours do not show.
QString CallLengthText(int seconds)
{
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

VideoTalkCommunicateQueryWidget::VideoTalkCommunicateQueryWidget(const VideoTalkRecordQueryServices& services,
                                                                 QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::VideoTalkCommunicateQueryWidget), m_pVideoTalk(services.videoTalk)
{
    m_pUi->setupUi(this);
    MeridLogic::RegisterVideoTalkRecordMetaTypes();

    m_pUi->cmbCallType->clear();
    m_pUi->cmbCallType->addItem(tr("All"));
    m_pUi->cmbCallType->addItem(tr("Call In"));
    m_pUi->cmbCallType->addItem(tr("Call Out"));
    m_pUi->cmbCallType->setCurrentIndex(CallAll);

    VideoTalkRecordQueryPage::Setup setup;
    setup.TakeForm(this, m_pUi);
    setup.context = "VideoTalkCommunicateQueryWidget";
    setup.headers = QStringList{tr("Serial Number"), tr("Start Time"), tr("End Time"), tr("Call Time"),
                                tr("Call Type"),     tr("Room"),       tr("Status")};
    setup.widths = {100, 220, 220, 220, 120, 180};
    setup.sortSection = 1;
    setup.exportPrefix = QStringLiteral("CommunicateRecord_");
    setup.KeepRecords(m_vecRecords, [this](const MeridLogic::VideoTalkLogInfo_t& record) {
        return RecordCells(record);
    });
    setup.stopQuery = [this](int64_t deviceId) {
        if (m_pVideoTalk)
            m_pVideoTalk->StopQueryCallRecords(deviceId);
    };
    m_pQuery.reset(new VideoTalkRecordQueryPage(services, setup));
    m_pQuery->Wire(this, m_pUi->btnExport);

    QString sheet;
    if (ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkCommunicateQuery.css"), sheet))
        setStyleSheet(sheet);
}

VideoTalkCommunicateQueryWidget::~VideoTalkCommunicateQueryWidget()
{
    m_pQuery->Detach(this);
    m_pQuery.reset();
    delete m_pUi;
}

int VideoTalkCommunicateQueryWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    return VideoTalkRecordQueryPage::ForwardAnswer(this, event, kCallRecordsQueried);
}

int VideoTalkCommunicateQueryWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    return m_pQuery->ForwardBatch<MeridLogic::VideoTalkLogInfo_t>(this, event, kCallRecordsNotified);
}

void VideoTalkCommunicateQueryWidget::OnStartQuery(int64_t iDeviceID, bool bSuccess)
{
    m_pQuery->OnStartQuery(iDeviceID, bSuccess);
}

void VideoTalkCommunicateQueryWidget::OnStopQuery(int64_t iDeviceID)
{
    m_pQuery->OnStopQuery(iDeviceID);
}

void VideoTalkCommunicateQueryWidget::OnNotifyQuery(std::vector<MeridLogic::VideoTalkLogInfo_t> vecInfo)
{
    for (const MeridLogic::VideoTalkLogInfo_t& record : vecInfo) {
        if ((m_iCallTypeIndex == CallIn && !record.bCallIn) || (m_iCallTypeIndex == CallOut && record.bCallIn))
            continue;
        m_vecRecords.push_back(record);
    }
    m_pQuery->ShowArrivals();
}

void VideoTalkCommunicateQueryWidget::OnPerPage(int iCount)
{
    m_pQuery->OnPerPage(iCount);
}

void VideoTalkCommunicateQueryWidget::OnPage(int iPage)
{
    m_pQuery->OnPage(iPage);
}

void VideoTalkCommunicateQueryWidget::OnTableViewHeaderClicked(int iIndex)
{
    m_pQuery->OnTableViewHeaderClicked(iIndex);
}

void VideoTalkCommunicateQueryWidget::OnCmbDeviceSelect()
{
    m_pQuery->OnCmbDeviceSelect();
}

void VideoTalkCommunicateQueryWidget::OnDeviceSelected(int64_t iDeviceID)
{
    m_pQuery->OnDeviceSelected(iDeviceID);
}

void VideoTalkCommunicateQueryWidget::OnBtnQuery()
{
    m_iCallTypeIndex = m_pUi->cmbCallType->currentIndex();
    int64_t beginMs = 0;
    int64_t endMs = 0;
    if (!m_pQuery->BeginQuery(beginMs, endMs))
        return;
    if (m_pVideoTalk)
        m_pVideoTalk->StartQueryCallRecords(m_pQuery->DeviceId(), beginMs, endMs);
}

void VideoTalkCommunicateQueryWidget::OnBtnExport()
{
    m_pQuery->Export();
}

bool VideoTalkCommunicateQueryWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The form sends events before the machinery exists and while the page goes.
    if (m_pQuery)
        m_pQuery->EventFilter(watched, event);
    return QWidget::eventFilter(watched, event);
}

void VideoTalkCommunicateQueryWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pQuery)
        m_pQuery->Resize();
}

QStringList VideoTalkCommunicateQueryWidget::RecordCells(const MeridLogic::VideoTalkLogInfo_t& record) const
{
    // A station's clock gone wrong may report a start so near the end of time that the length runs past
    // it: the end stops at the last moment a time holds.
    int64_t endMs = 0;
    if (__builtin_add_overflow(record.i64StartTime, int64_t(record.iDuration) * 1000, &endMs))
        endMs = record.iDuration > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return {VideoTalkRecordQueryPage::FormatRecordTime(record.i64StartTime),
            VideoTalkRecordQueryPage::FormatRecordTime(endMs),
            CallLengthText(record.iDuration),
            GetCallTypeText(record.bCallIn),
            QString::fromStdString(record.strRoom),
            GetCallStatusText(record.bReceived)};
}

QString VideoTalkCommunicateQueryWidget::GetCallTypeText(bool bCallIn) const
{
    return bCallIn ? tr("Call In") : tr("Call Out");
}

QString VideoTalkCommunicateQueryWidget::GetCallStatusText(bool bReceived) const
{
    return bReceived ? tr("Received") : tr("Missed");
}
