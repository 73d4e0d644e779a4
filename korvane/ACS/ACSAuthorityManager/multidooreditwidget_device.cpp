#include "ACS/ACSAuthorityManager/multidooreditwidget.h"

#include <QFrame>
#include <QSet>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/centralizemultidoorwidget.h"
#include "ACS/ACSAuthorityManager/multidooreditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
const char kZrnFamily[] = "ZRN";

void NotifyAddTimeZoneFirst()
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(
        MultiDoorEditWidget::tr("Please add timezone first!"));
}
} // namespace

bool MultiDoorEditWidget::IsZrnType(int64_t deviceId) const
{
    if (!m_services.deviceManager)
        return false;
    return QString::fromStdString(m_services.deviceManager->GetDeviceTypeText(deviceId))
        .contains(QLatin1String(kZrnFamily));
}

bool MultiDoorEditWidget::IsCentralizeDevice(const MeridLogic::IDevice* device)
{
    const bool central = m_services.treeExpand && m_services.treeExpand->DeviceIsInExpandList(m_curDeviceId);
    SetButtonEnable(Ok, device && device->IsOnline());
    if (!central) {
        ApplyLayout(PlainController);
        return false;
    }
    if (m_form->cmbTimeZone->count() == 0)
        NotifyAddTimeZoneFirst();
    ApplyLayout(CentralController);
    m_record.DeviceID = m_curDeviceId;
    m_form->CentralizeMDModel->LoadRule(m_services.deviceManager, &m_record);
    return true;
}

void MultiDoorEditWidget::OnLoadCurDevice(int64_t id)
{
    if (id == m_curDeviceId)
        return;
    m_curDeviceId = id;
    MeridLogic::IDevice* device = m_services.deviceManager ? m_services.deviceManager->GetDevice(id) : nullptr;
    if (device) {
        if (IsZrnType(id) || IsCentralizeDevice(device)) {
            device->Release();
            return;
        }
        const int doorCount = device->GetChannelCount(MeridLogic::ChannelDoor);
        ShowLockKinds(doorCount);
        SetButtonEnable(Ok, device->IsOnline() && doorCount > 1);
        const QString name = QString::fromStdString(device->GetName());
        m_form->cmbDoorSelect->SetText(name);
        m_record.strDeviceName = name;
        device->Release();
    } else {
        ShowLockKinds(0);
    }
    RefillTimeZones(id);
}

void MultiDoorEditWidget::RefillTimeZones(int64_t id)
{
    m_form->cmbTimeZone->clear();
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!devices || !rights)
        return;
    // The picker hands a controller's id: a channel record names its device, and a controller stands for
    // itself, so that a controller chosen here is offered its time zones.
    int64_t deviceId = -1;
    MeridLogic::ChannelRecord channel;
    MeridLogic::LogicDeviceInfo info;
    if (devices->GetChannel(id, channel) == 0)
        deviceId = channel.m_deviceId;
    else if (devices->GetDeviceInfo(id, info) == 0)
        deviceId = id;
    if (deviceId < 0)
        return;
    const bool zrn = m_services.treeExpand && m_services.treeExpand->IsZrn(deviceId);
    m_form->cmbTimeZone->addItem(rights->GetTimeZoneName(0), 0u);
    QList<TimeZone_t> zones;
    rights->GetTimeZoneList(zones);
    for (const TimeZone_t& zone : zones) {
        if (zone.SpecialDayScheduleEnable == zrn)
            m_form->cmbTimeZone->addItem(zone.TimeZoneName, zone.TimeZoneID);
    }
}

void MultiDoorEditWidget::InitTimeZone()
{
    m_form->cmbTimeZone->clear();
    if (!m_services.rightManager)
        return;
    QList<TimeZone_t> zones;
    m_services.rightManager->GetTimeZoneList(zones);
    int current = 0;
    for (const TimeZone_t& zone : zones) {
        if (zone.TimeZoneID == m_preTimeZoneId)
            current = m_form->cmbTimeZone->count();
        m_form->cmbTimeZone->addItem(zone.TimeZoneName, zone.TimeZoneID);
    }
    if (m_form->cmbTimeZone->count() > 0)
        m_form->cmbTimeZone->setCurrentIndex(current);
}

void MultiDoorEditWidget::PrepareNewRulePicker()
{
    QList<qint64> hidden;
    if (m_services.rightManager)
        m_services.rightManager->GetRuleUsedDoors(7, hidden);
    m_usedDevices = hidden;

    // A controller with sub-controllers stays on offer until it holds its three interlocks.
    if (m_services.treeExpand) {
        std::vector<int64_t> central;
        m_services.treeExpand->GetAllInExpandListDevice(central);
        for (int64_t deviceId : central) {
            if (hidden.count(deviceId) < kCentralLocks)
                hidden.removeAll(deviceId);
        }
    }
    if (MeridLogic::IDeviceManager* devices = m_services.deviceManager) {
        std::vector<int64_t> all;
        devices->GetAllDevices(all);
        for (int64_t deviceId : all) {
            MeridLogic::IDevice* device = devices->GetDevice(deviceId);
            if (!device)
                continue;
            if (IsZrnType(deviceId) || device->GetChannelCount(MeridLogic::ChannelDoor) < 2)
                hidden.append(deviceId);
            device->Release();
        }
    }
    m_form->cmbDoorSelect->HideNodeDevice(QSet<qint64>(hidden.begin(), hidden.end()));
    m_form->cmbDoorSelect->SetReadOnly(false);
}
