#include "VideoTalk/videotalkunlockquerywidget.h"

#include <QDir>
#include <QResizeEvent>
#include <QStringList>

#include "VideoTalk/videotalkrecordquerypage.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkhistorymetatypes.h"
#include "ui_videotalkunlockquerywidget.h"

namespace {

const int kUnlockRecordsQueried = MeridLogic::EventUnlockRecordsQueried;
const int kUnlockRecordsNotified = MeridLogic::EventUnlockRecordsNotified;

// Unlock types by code; the combo's item index is the code it lets pass, 0 lets every unlock pass.
const int kUnlockTypeCount = 5;
const char* const kUnlockTypeItems[kUnlockTypeCount] = {
    QT_TRANSLATE_NOOP("VideoTalkUnlockQueryWidget", "All"),
    QT_TRANSLATE_NOOP("VideoTalkUnlockQueryWidget", "Remote Unlock"),
    QT_TRANSLATE_NOOP("VideoTalkUnlockQueryWidget", "Password Unlock"),
    QT_TRANSLATE_NOOP("VideoTalkUnlockQueryWidget", "Card Unlock"),
    QT_TRANSLATE_NOOP("VideoTalkUnlockQueryWidget", "Button Unlock"),
};

} // namespace

VideoTalkUnlockQueryWidget::VideoTalkUnlockQueryWidget(const VideoTalkRecordQueryServices& services,
                                                                 QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::VideoTalkUnlockQueryWidget), m_pVideoTalk(services.videoTalk)
{
    m_pUi->setupUi(this);
    MeridLogic::RegisterVideoTalkRecordMetaTypes();

    m_pUi->cmbUnlockType->clear();
    for (const char* item : kUnlockTypeItems)
        m_pUi->cmbUnlockType->addItem(tr(item));
    m_pUi->cmbUnlockType->setCurrentIndex(0);

    VideoTalkRecordQueryPage::Setup setup;
    setup.TakeForm(this, m_pUi);
    setup.context = "VideoTalkUnlockQueryWidget";
    setup.headers = QStringList{tr("Serial Number"), tr("Time"),        tr("Unlock Type"), tr("Room"),
                                tr("UserName"),      tr("Card Number"), tr("Status")};
    setup.widths = {100, 220, 180, 180, 200, 180};
    setup.sortSection = 1;
    setup.exportPrefix = QStringLiteral("UnlockRecord_");
    setup.KeepRecords(m_vecRecords, [this](const MeridLogic::VideoTalkUnlockInfo_t& record) {
        return RecordCells(record);
    });
    setup.stopQuery = [this](int64_t deviceId) {
        if (m_pVideoTalk)
            m_pVideoTalk->StopQueryUnlockRecords(deviceId);
    };
    m_pQuery.reset(new VideoTalkRecordQueryPage(services, setup));
    m_pQuery->Wire(this, m_pUi->btnExport);

    QString sheet;
    if (ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkUnlockQuery.css"), sheet))
        setStyleSheet(sheet);
}

VideoTalkUnlockQueryWidget::~VideoTalkUnlockQueryWidget()
{
    m_pQuery->Detach(this);
    m_pQuery.reset();
    delete m_pUi;
}

int VideoTalkUnlockQueryWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    return VideoTalkRecordQueryPage::ForwardAnswer(this, event, kUnlockRecordsQueried);
}

int VideoTalkUnlockQueryWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    return m_pQuery->ForwardBatch<MeridLogic::VideoTalkUnlockInfo_t>(this, event, kUnlockRecordsNotified);
}

void VideoTalkUnlockQueryWidget::OnStartQuery(int64_t iDeviceID, bool bSuccess)
{
    m_pQuery->OnStartQuery(iDeviceID, bSuccess);
}

void VideoTalkUnlockQueryWidget::OnStopQuery(int64_t iDeviceID)
{
    m_pQuery->OnStopQuery(iDeviceID);
}

void VideoTalkUnlockQueryWidget::OnNotifyQuery(std::vector<MeridLogic::VideoTalkUnlockInfo_t> vecInfo)
{
    const bool oneType = m_iUnlockTypeIndex > 0 && m_iUnlockTypeIndex < kUnlockTypeCount;
    for (const MeridLogic::VideoTalkUnlockInfo_t& record : vecInfo) {
        if (oneType && record.iUnlockType != m_iUnlockTypeIndex)
            continue;
        m_vecRecords.push_back(record);
    }
    m_pQuery->ShowArrivals();
}

void VideoTalkUnlockQueryWidget::OnPerPage(int iCount)
{
    m_pQuery->OnPerPage(iCount);
}

void VideoTalkUnlockQueryWidget::OnPage(int iPage)
{
    m_pQuery->OnPage(iPage);
}

void VideoTalkUnlockQueryWidget::OnTableViewHeaderClicked(int iIndex)
{
    m_pQuery->OnTableViewHeaderClicked(iIndex);
}

void VideoTalkUnlockQueryWidget::OnCmbDeviceSelect()
{
    m_pQuery->OnCmbDeviceSelect();
}

void VideoTalkUnlockQueryWidget::OnDeviceSelected(int64_t iDeviceID)
{
    m_pQuery->OnDeviceSelected(iDeviceID);
}

void VideoTalkUnlockQueryWidget::OnBtnQuery()
{
    m_iUnlockTypeIndex = m_pUi->cmbUnlockType->currentIndex();
    int64_t beginMs = 0;
    int64_t endMs = 0;
    if (!m_pQuery->BeginQuery(beginMs, endMs))
        return;
    if (m_pVideoTalk)
        m_pVideoTalk->StartQueryUnlockRecords(m_pQuery->DeviceId(), beginMs, endMs);
}

void VideoTalkUnlockQueryWidget::OnBtnExport()
{
    m_pQuery->Export();
}

bool VideoTalkUnlockQueryWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The form sends events before the machinery exists and while the page goes.
    if (m_pQuery)
        m_pQuery->EventFilter(watched, event);
    return QWidget::eventFilter(watched, event);
}

void VideoTalkUnlockQueryWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pQuery)
        m_pQuery->Resize();
}

QStringList VideoTalkUnlockQueryWidget::RecordCells(const MeridLogic::VideoTalkUnlockInfo_t& record) const
{
    const QString cardNo = QString::fromStdString(record.strCardNo);
    QString room = QString::fromStdString(record.strRoom);
    QString userName;
    // Looked up afresh for every row and every exported record: the names are not kept with the records.
    if (!cardNo.isEmpty() && m_pVideoTalk) {
        MeridLogic::VideoTalkPerson_t person;
        if (m_pVideoTalk->GetPersonByCard(cardNo.toUpper().toStdString(), &person) == 0) {
            room = QString::fromStdString(person.roomCode);
            userName = QString::fromStdString(person.name);
        }
    }
    return {VideoTalkRecordQueryPage::FormatRecordTime(record.i64UnlockTime),
            GetUnlockTypeText(record.iUnlockType),
            room,
            userName,
            cardNo,
            GetUnlockResultText(record.bSuccess)};
}

QString VideoTalkUnlockQueryWidget::GetUnlockTypeText(int iCode) const
{
    if (iCode <= 0 || iCode >= kUnlockTypeCount)
        return tr("Unknown Unlock");
    return tr(kUnlockTypeItems[iCode]);
}

QString VideoTalkUnlockQueryWidget::GetUnlockResultText(bool bSuccess) const
{
    return bSuccess ? tr("Successful") : tr("Failed");
}
