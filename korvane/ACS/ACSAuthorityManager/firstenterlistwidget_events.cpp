// What the first-card page hears from elsewhere: deleted devices and renamed doors, devices and time zones.
// Only the table's texts follow a rename; the next rebuild reads the names afresh.
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"

int FirstEnterListWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (!event || event->m_result != 0)
        return 0;
    if (event->m_eventId == MeridLogic::EventDeviceDeleted) {
        emit SignalDelDevice(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    } else if (event->m_eventId == MeridLogic::EventChannelModified) {
        const auto* modified = static_cast<const MeridLogic::ChannelModifiedEvent*>(event);
        emit SignalModifyChannel(modified->m_channelId, QString::fromStdString(modified->m_name));
    }
    return 0;
}

int FirstEnterListWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void FirstEnterListWidget::OnDelDevice(int64_t iUniqueID)
{
    // The controller is gone: its rules leave the database without asking any controller.
    bool matched = false;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->index(row, ColDevice).data(Qt::UserRole).toString().toLongLong() == iUniqueID) {
            DeleteFirstEnterRow(row, false);
            matched = true;
        }
    }
    if (!matched)
        return;
    ShowFirstEnter();
    ChooseFirstRow();
}

void FirstEnterListWidget::OnDoorNameChange(int64_t iUniqueID, QString strName)
{
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QModelIndex door = m_pModel->index(row, ColDoor);
        if (door.data(Qt::UserRole).toString().toLongLong() == iUniqueID)
            m_pModel->setData(door, strName, Qt::EditRole);
    }
}

void FirstEnterListWidget::OnDeviceNameChange(int64_t iUniqueID, QString strName)
{
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QModelIndex device = m_pModel->index(row, ColDevice);
        if (device.data(Qt::UserRole).toString().toLongLong() == iUniqueID)
            m_pModel->setData(device, strName, Qt::EditRole);
    }
}

void FirstEnterListWidget::OnTimeZoneChange(qlonglong lTimeZoneID, QString strName)
{
    // Every rule of the zone shows its new name, not only the first one found.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QModelIndex zone = m_pModel->index(row, ColTimeZone);
        if (zone.data(Qt::UserRole).toString().toLongLong() == lTimeZoneID)
            m_pModel->setData(zone, strName, Qt::EditRole);
    }
}
