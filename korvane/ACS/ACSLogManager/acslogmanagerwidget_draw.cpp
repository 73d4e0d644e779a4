// The access-record page's extraction: "Draw Record" pulls the last 30 days of one controller or all of
// them into the module's store, stage by stage (card records, then log lines or alarm records), and
// follows the offline-log synchronisation of sub-controllers. The page's observer operations, which run on
// the logic library's threads, only read the guarded extraction state, build batches and emit signals.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include "ACS/ACSLogManager/accessrecordconverter.h"
#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/accessdrawrecords.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int kAccessControllerType = 12;
constexpr int kExtractDays = 30;
constexpr unsigned kStageEndWaitMs = 200;
constexpr int kAnswerYes = 1024;
constexpr int kAnswerNo = 8192;
constexpr int kNotifyText = 1;
// The handle a stage has while its start call has not returned yet. The library answers the start and may
// deliver the first batches on its own thread before the call returns; with the handle still 0 the
// observer would take them for a stopped stage's and drop them. Handles are never 0, so any other value
// does.
constexpr int kStageStarting = -1;

template <typename Batch>
const Batch* BatchOf(const MeridLogic::LogicEvent* event)
{
    if (event->m_recordSize < int32_t(sizeof(Batch)))
        return nullptr;
    return static_cast<const Batch*>(event);
}
} // namespace

void ACSLogManagerWidget::InitDrawConnections()
{
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<QVector<AccessLogRec_t>>("QVector<AccessLogRec_t>");
    qRegisterMetaType<QVector<AccessCardRec_t>>("QVector<AccessCardRec_t>");
    connect(this, &ACSLogManagerWidget::SignalDrawCardLog, this, &ACSLogManagerWidget::OnDrawCardLog,
            Qt::QueuedConnection);
    connect(this, &ACSLogManagerWidget::SignalDrawCardRec, this, &ACSLogManagerWidget::OnDrawCardRec,
            Qt::QueuedConnection);
    connect(this, &ACSLogManagerWidget::SignalStopDrawCardRec, this, &ACSLogManagerWidget::OnStopDrawCardRec,
            Qt::QueuedConnection);
    connect(btnDraw, &QPushButton::clicked, this, &ACSLogManagerWidget::OnClickDrawRerord);
}

void ACSLogManagerWidget::StopCurrentExtraction()
{
    if (m_iCurController <= 0 || !m_services.accessControl)
        return;
    m_services.accessControl->StopDrawCardRecord(m_iCurController);
    m_services.accessControl->StopDrawDeviceLog(m_iCurController);
    m_services.accessControl->StopDrawAlarmRecord(m_iCurController);
}

void ACSLogManagerWidget::ConnectSyncSignals()
{
    MeridModel::ACSTreeModelExpand* tree = m_services.treeExpand;
    if (!tree)
        return;
    // A second run while one is going on keeps one connection.
    const auto kind = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(tree, &MeridModel::ACSTreeModelExpand::SignalStopSyncSubOfflineLog, this,
            &ACSLogManagerWidget::OnStopSyncSubOfflineLog, kind);
    connect(tree, &MeridModel::ACSTreeModelExpand::SignalSyncSubOfflineLogFinshed, this,
            &ACSLogManagerWidget::OnSyncSubOfflineLogFinshed, kind);
}

void ACSLogManagerWidget::DisconnectSyncSignals()
{
    MeridModel::ACSTreeModelExpand* tree = m_services.treeExpand;
    if (!tree)
        return;
    disconnect(tree, &MeridModel::ACSTreeModelExpand::SignalStopSyncSubOfflineLog, this,
               &ACSLogManagerWidget::OnStopSyncSubOfflineLog);
    disconnect(tree, &MeridModel::ACSTreeModelExpand::SignalSyncSubOfflineLogFinshed, this,
               &ACSLogManagerWidget::OnSyncSubOfflineLogFinshed);
}

void ACSLogManagerWidget::OnClickDrawRerord()
{
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                             tr("Are you sure to extract device records of the recent 30 days.?"),
                                             kAnswerYes | kAnswerNo) != kAnswerYes)
        return;
    m_lstExtractQueue.clear();
    if (cmbController->currentText() == tr("All")) {
        if (MeridLogic::IDeviceManager* devices = m_services.deviceManager) {
            std::vector<int64_t> ids;
            devices->GetAllDevices(ids);
            for (const int64_t id : ids) {
                if (devices->GetDeviceType(id) == kAccessControllerType)
                    m_lstExtractQueue.append(id);
            }
        }
        if (m_lstExtractQueue.isEmpty())
            return;
        ConnectSyncSignals();
        StartDrawCardRec(m_lstExtractQueue.takeFirst());
    } else if (m_iCurController != 0) {
        ConnectSyncSignals();
        StartDrawCardRec(m_iCurController);
    }
}

void ACSLogManagerWidget::StartDrawCardRec(qint64 controller)
{
    m_iCurController = controller;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 end = now.addDays(1).toMSecsSinceEpoch();
    const qint64 start = now.addDays(-kExtractDays).toMSecsSinceEpoch();
    m_extraction.SetWindow(start, m_services.treeExpand && m_services.treeExpand->IsFirstChipBsc(controller));
    if (m_services.accessControl) {
        m_extraction.SetHandle(kStageStarting);
        m_extraction.SetHandle(m_services.accessControl->StartDrawCardRecord(controller, start, end));
    }
}

void ACSLogManagerWidget::OnDrawCardRec(QVector<AccessCardRec_t> vecAccessCardRec)
{
    const AccessRecordConverter converter(m_services);
    std::vector<MeridLogic::AccessSaveRec_t> records;
    records.reserve(size_t(vecAccessCardRec.size()));
    for (const AccessCardRec_t& record : vecAccessCardRec) {
        records.push_back(converter.SaveRecOfCard(record));
        m_extraction.AddToCounter(1);
    }
    if (m_services.accessControl)
        m_services.accessControl->SaveAccessRecords(&records);
}

void ACSLogManagerWidget::OnDrawCardLog(QVector<AccessLogRec_t> vecAccessLogRec)
{
    const AccessRecordConverter converter(m_services);
    std::vector<MeridLogic::AccessSaveRec_t> records;
    for (const AccessLogRec_t& line : vecAccessLogRec) {
        MeridLogic::AccessSaveRec_t record;
        if (!converter.SaveRecOfLog(line, &record))
            continue;
        m_extraction.AddToCounter(1);
        records.push_back(record);
    }
    if (m_services.accessControl)
        m_services.accessControl->SaveAccessRecords(&records);
}

void ACSLogManagerWidget::OnStopDrawCardRec(bool bRec)
{
    m_extraction.SetHandle(0);
    MeridLogic::IAccessControl* access = m_services.accessControl;
    if (!access)
        return;
    const bool firstChip = m_services.treeExpand && m_services.treeExpand->IsFirstChipBsc(m_iCurController);
    if (bRec) {
        access->StopDrawCardRecord(m_iCurController);
        m_extraction.SetHandle(kStageStarting);
        if (firstChip) {
            m_extraction.SetHandle(access->StartDrawDeviceLog(m_iCurController));
        } else {
            const QDateTime now = QDateTime::currentDateTime();
            m_extraction.SetHandle(access->StartDrawAlarmRecord(m_iCurController,
                                                                now.addDays(-kExtractDays).toMSecsSinceEpoch(),
                                                                now.addDays(1).toMSecsSinceEpoch()));
        }
        return;
    }
    m_extraction.SetCounter(0);
    if (firstChip)
        access->StopDrawDeviceLog(m_iCurController);
    else
        access->StopDrawAlarmRecord(m_iCurController);
    if (m_lstExtractQueue.isEmpty())
        DisconnectSyncSignals();
    else
        StartDrawCardRec(m_lstExtractQueue.takeFirst());
}

void ACSLogManagerWidget::OnSyncSubOfflineLogFinshed(int64_t iUniqueID)
{
    m_extraction.SetHandle(0);
    m_extraction.SetCounter(0);
    StartDrawCardRec(iUniqueID);
}

void ACSLogManagerWidget::OnStopSyncSubOfflineLog(int64_t iUniqueID, int iSubControlID, bool bOk)
{
    QString deviceName;
    MeridLogic::LogicDeviceInfo device;
    if (m_services.deviceManager && m_services.deviceManager->GetDeviceInfo(iUniqueID, device) == 0)
        deviceName = QString::fromStdString(device.m_name);
    MeridModel::ACSSubControlInfo_t subControl;
    if (m_services.treeExpand && m_services.treeExpand->GetSubControlInfo(iUniqueID, iSubControlID, subControl) &&
        !bOk)
        emit SignalNotification(QObject::tr("Prompt"),
                                QObject::tr("%1-%2 sync offline log failed.").arg(deviceName, subControl.name),
                                kNotifyText);
}

void ACSLogManagerWidget::WaitWithEvents(unsigned milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < qint64(milliseconds)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(milliseconds - unsigned(timer.elapsed())));
        // A reporting thread has no event loop of its own: without the pause this would spin.
        QThread::msleep(5);
    }
}

int ACSLogManagerWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceDeleted:
    case MeridLogic::EventDeviceModified:
        emit SignalUpdateDevChk();
        break;
    case MeridLogic::EventCardRecordDrawStarted:
        if (m_extraction.Read().handle == 0)
            break;
        emit SignalNotification(QObject::tr("Prompt"),
                                QObject::tr("Start to extract device records of the recent 30 days."), kNotifyText);
        if (event->m_result == 0)
            emit SignalStopWaiting(false);
        break;
    case MeridLogic::EventDeviceLogDrawStarted:
        if (event->m_result == 0)
            emit SignalStopWaiting(false);
        break;
    case MeridLogic::EventAlarmRecordDrawStarted:
        if (m_extraction.Read().handle != 0 && event->m_result == 0)
            emit SignalStopWaiting(false);
        break;
    case MeridLogic::EventCardRecordDrawStopped:
    case MeridLogic::EventDeviceLogDrawStopped:
    case MeridLogic::EventAlarmRecordDrawStopped:
        emit SignalStopWaiting(true);
        break;
    default:
        break;
    }
    return 0;
}

int ACSLogManagerWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceInfoChanged:
        emit SignalUpdateDevChk();
        break;
    case MeridLogic::EventCardRecordsDrawn:
        NotifyCardRecords(event);
        break;
    case MeridLogic::EventDeviceLogDrawn:
    case MeridLogic::EventAlarmRecordsDrawn:
        NotifyLogRecords(event);
        break;
    default:
        break;
    }
    return 0;
}

// The module's thread.
void ACSLogManagerWidget::NotifyCardRecords(const MeridLogic::LogicEvent* event)
{
    if (event->m_result != 0) {
        emit SignalStopDrawCardRec(true);
        return;
    }
    const auto* batch = BatchOf<MeridLogic::AccessCardRecBatchEvent>(event);
    const ACSExtractionState::Values state = m_extraction.Read();
    MeridLogic::LogicDeviceInfo device;
    if (!batch || !batch->m_records || state.handle == 0 || !m_services.deviceManager ||
        m_services.deviceManager->GetDeviceInfo(batch->m_deviceId, device) != 0)
        return;
    const std::vector<MeridLogic::AccessCardRecEntry>& entries = *batch->m_records;
    QVector<AccessCardRec_t> records;
    records.reserve(int(entries.size()));
    qint64 lastLocalMs = 0;
    for (const MeridLogic::AccessCardRecEntry& entry : entries)
        records.append(AccessRecordConverter::CardRecOf(batch->m_deviceId, entry, &lastLocalMs));
    emit SignalDrawCardRec(records);
    // A first-chip controller reports newest first: once past the window it has nothing more of use.
    if (state.firstChip && !entries.empty() && lastLocalMs < state.windowStartMs)
        emit SignalStopDrawCardRec(true);
    if (entries.empty()) {
        WaitWithEvents(kStageEndWaitMs);
        emit SignalStopDrawCardRec(true);
    }
}

// The module's thread.
void ACSLogManagerWidget::NotifyLogRecords(const MeridLogic::LogicEvent* event)
{
    if (event->m_result != 0) {
        emit SignalStopDrawCardRec(false);
        emit SignalNotification(QObject::tr("Prompt"),
                                QObject::tr("Draw log failed %1.").arg(m_extraction.Read().counter), kNotifyText);
        return;
    }
    const ACSExtractionState::Values state = m_extraction.Read();
    MeridLogic::LogicDeviceInfo device;
    if (state.handle == 0 || !m_services.deviceManager)
        return;
    QVector<AccessLogRec_t> records;
    qint64 deviceId = 0;
    bool empty = true;
    if (event->m_eventId == MeridLogic::EventDeviceLogDrawn) {
        const auto* batch = BatchOf<MeridLogic::AccessLogBatchEvent>(event);
        if (!batch || !batch->m_records)
            return;
        deviceId = batch->m_deviceId;
        empty = batch->m_records->empty();
        for (const MeridLogic::AccessLogEntry& entry : *batch->m_records)
            records.append(AccessRecordConverter::LogRecOf(deviceId, entry));
    } else {
        const auto* batch = BatchOf<MeridLogic::AccessAlarmRecBatchEvent>(event);
        if (!batch || !batch->m_records)
            return;
        deviceId = batch->m_deviceId;
        empty = batch->m_records->empty();
        for (const MeridLogic::AccessAlarmRecEntry& entry : *batch->m_records) {
            AccessLogRec_t record;
            if (AccessRecordConverter::AlarmRecOf(deviceId, entry, &record))
                records.append(record);
        }
    }
    if (m_services.deviceManager->GetDeviceInfo(deviceId, device) != 0)
        return;
    emit SignalDrawCardLog(records);
    if (empty) {
        WaitWithEvents(kStageEndWaitMs);
        emit SignalNotification(QObject::tr("Prompt"),
                                QObject::tr("There are no more log %1").arg(m_extraction.Read().counter), kNotifyText);
        emit SignalStopDrawCardRec(false);
    }
}
