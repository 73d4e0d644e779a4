// The IoT report's device selection, query and the SDK's answers.
#include "FormView/IOTReport/iotreport.h"

#include <set>

#include <QStandardItem>

#include "FormView/IOTReport/iotreportform.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/devicenodemenu.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/qlinechart.h"
#include "meridlogic/idevicemanager.h"
#include "meridcomponent/taltableview.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {
const int kRoleNodeId = 1057;
const int kRoleNodeKind = 1058;
const int kRoleDeviceType = 1059;
const int kNodeDevice = 2;
const int kLogQueryForm = 16;

bool IsSensorHost(int deviceType)
{
    return deviceType == 17 || deviceType == 2;
}
} // namespace

void IOTReport::Notify(const QString& text) const
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(text);
}

void IOTReport::OnGroupTreeClick(const QModelIndex& index, int button)
{
    if (button == 2) {
        ShowDeviceMenu(index);
        return;
    }
    m_nDeviceId = 0;
    QStandardItem* item = m_pGroupTreeCtrl->GetItem(index);
    if (item == nullptr)
        return;
    const qint64 nodeId = item->data(kRoleNodeId).toLongLong();
    if (button != 1 || item->data(kRoleNodeKind).toInt() != kNodeDevice)
        return;
    if (!IsSensorHost(item->data(kRoleDeviceType).toInt())) {
        m_bSensorDevice = false;
        return;
    }
    m_bSensorDevice = true;
    if (nodeId == 0)
        return;
    CancelRunningQuery();
    m_listSensorInfo.clear();
    m_mapSensorLine.clear();
    m_pForm->lineChart->clearChartData();
    m_fMinValue = 0;
    m_fMaxValue = 0;
    m_nDeviceId = nodeId;
    const int channels = m_pDevices != nullptr ? m_pDevices->GetChannelCount(m_nDeviceId, 1) : 0;
    LXGUI::LXComboBox* points = m_pForm->cmbAccessPoint;
    points->clear();
    points->addItem(tr("All"), -1);
    for (int i = 0; i < channels; ++i)
        points->addItem(QString::number(i + 1), i);
    points->setCurrentIndex(0);
    // Without module 101 no answer would end the wait: the query says so when it is asked for.
    if (m_pDevExtension != nullptr && m_pDevExtension->QuerySensorList(m_nDeviceId) == 0)
        m_pWaiting->StartWaiting();
}

void IOTReport::ShowDeviceMenu(const QModelIndex& index)
{
    ExecDeviceNodeMenu(m_pDevices, m_pGroupTreeCtrl->GetItem(index), this);
}

void IOTReport::OnQuery()
{
    m_pForm->dateTime->DateTimeRange(m_beginTime, m_endTime);
    if (m_nDeviceId == 0) {
        Notify(tr("Please select device first."));
        return;
    }
    if (m_pForm->cmbAccessPoint->currentIndex() < 0) {
        Notify(tr("Please select access point first."));
        return;
    }
    if (m_pForm->cmbDisplayType->currentIndex() == 1)
        ShowPicture(QStringLiteral("./Skin/theme1/ACS/default_hot.png"));
    if (!m_bSensorDevice)
        return;
    if (m_beginTime.secsTo(m_endTime) < 1) {
        Notify(tr("Start time must be less than the end time"));
        return;
    }
    m_nAccessPoint = m_pForm->cmbAccessPoint->currentData().toInt();
    m_random.seed(quint32(QTime::currentTime().msec()));
    StartQuery();
}

void IOTReport::StartQuery()
{
    if (m_pDevExtension == nullptr) {
        OnQueryFinish(1);
        return;
    }
    CancelRunningQuery();
    m_pDevExtension->CancelSensorQuery(m_nDeviceId);
    m_pForm->lineChart->clearChartData();
    m_mapSensorLine.clear();
    const qint64 begin = m_beginTime.addSecs(-30).toMSecsSinceEpoch();
    const qint64 end = m_endTime.addSecs(30).toMSecsSinceEpoch();
    std::set<int32_t> types;
    const int type = m_pForm->cmbType->currentData().toInt();
    if (type == 0 || type == 1)
        types.insert(11);
    if (type == 0 || type == 2)
        types.insert(12);
    std::set<int32_t> statuses;
    const int status = m_pForm->cmbSensorStatus->currentData().toInt();
    if (status == -1)
        statuses = {0, 1, 2, 3, 4};
    else
        statuses.insert(status);
    if (m_pDevExtension->QuerySensorData(m_nDeviceId, m_nAccessPoint, begin, end, types, statuses) != 0) {
        OnQueryFinish(1);
        return;
    }
    m_nQueryDeviceId = m_nDeviceId;
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogQueryForm, int(m_nDeviceId), 0, std::string());
}

void IOTReport::CancelRunningQuery()
{
    if (m_pDevExtension != nullptr && m_nQueryDeviceId != 0)
        m_pDevExtension->CancelSensorQuery(m_nQueryDeviceId);
    m_nQueryDeviceId = 0;
}

int IOTReport::OnSdkMessage(int /*reserved*/, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    if (message == nullptr || user == nullptr)
        return -1;
    auto* page = static_cast<IOTReport*>(user);
    // Only copies leave this thread; the page's lists change on the GUI thread.
    switch (message->nMsgType) {
    case OrbSdk::ORBSDK_MSG_SENSOR_LIST:
        if (auto* list = dynamic_cast<OrbSdk::ORBSDKSensorListMsg*>(message)) {
            emit page->SignalUpdateSensorDeviceList(
                qint64(list->nDeviceID), list->nResult,
                list->nResult == 0 ? list->vecSensor : std::vector<OrbSdk::OrbSensorInfo_t>());
        }
        break;
    case OrbSdk::ORBSDK_MSG_SENSOR_DATA_BEGIN:
        emit page->SignalSensorDataBegin(message->nResult);
        break;
    case OrbSdk::ORBSDK_MSG_SENSOR_DATA_END:
        if (message->nResult == 0)
            emit page->SignalQueryFinish(0);
        break;
    case OrbSdk::ORBSDK_MSG_SENSOR_DATA:
        if (auto* data = dynamic_cast<OrbSdk::ORBSDKSensorDataMsg*>(message)) {
            if (data->nResult == 0)
                emit page->SignalUpdateSensorDataList(data->vecData);
        }
        break;
    default:
        break;
    }
    return 0;
}

void IOTReport::OnUpdateSensorDeviceList(qint64 deviceId, int /*result*/, std::vector<OrbSdk::OrbSensorInfo_t> sensors)
{
    // A late answer for a device chosen before is not the chosen device's list, nor the end of its wait.
    if (deviceId != m_nDeviceId)
        return;
    m_listSensorInfo = QList<OrbSdk::OrbSensorInfo_t>(sensors.begin(), sensors.end());
    m_mapSensorLine.clear();
    m_fMinValue = 0;
    m_fMaxValue = 0;
    m_pWaiting->StopWaiting(true);
}

void IOTReport::OnSensorDataBegin(int result)
{
    m_listSensorData.clear();
    if (result != 0)
        OnQueryFinish(2);
}

void IOTReport::OnQueryFinish(int result)
{
    if (result < 0 || result > 2)
        return;
    m_pWaiting->StopWaiting(true);
    if (result == 1)
        Notify(tr("Query data failed!"));
    else if (result == 2)
        Notify(tr("No data!"));
}

void IOTReport::OnDisplayTypeChanged(int index)
{
    IOTReportForm* ui = m_pForm;
    ui->cmbType->clear();
    if (index != 0) {
        ui->lineChart->show();
        ui->wgtPic->show();
        ui->ptvDataTablelist->hide();
    } else {
        ui->lineChart->hide();
        ui->wgtPic->hide();
        ui->ptvDataTablelist->show();
        ui->cmbType->addItem(tr("All"), 0);
    }
    ui->cmbType->addItem(tr("Temperatura"), 1);
    ui->cmbType->addItem(tr("Humidedad"), 2);
    ui->cmbType->setCurrentIndex(0);
}

void IOTReport::ShowPicture(const QString& path)
{
    m_pForm->lineChart->hide();
    m_pForm->wgtPic->show();
    if (path.isEmpty())
        return;
    const QPixmap picture(path);
    if (!picture.isNull())
        m_pForm->lblPic->setPixmap(picture.scaled(m_pForm->lblPic->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
