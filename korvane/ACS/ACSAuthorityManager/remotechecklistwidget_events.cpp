// What the page hears from elsewhere: deleted devices, renamed doors, devices and time zones. Only the
// table's texts follow a rename; the next redraw reads the names afresh.
#include "ACS/ACSAuthorityManager/remotechecklistwidget.h"

#include "ACS/ACSAuthorityManager/acsdeviceevents.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"

int RemoteCheckListWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    return ForwardDeviceEvent(this, event);
}

int RemoteCheckListWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void RemoteCheckListWidget::OnDelDevice(const int64_t iUniqueID)
{
    // The controller is gone: its rules leave the database without asking any controller.
    const QList<int> rows = m_pModel->KeyedRows(ColDevice, iUniqueID);
    for (int row : rows)
        DeleteRemoteCheckAtRow(row, false);
    if (!rows.isEmpty())
        ShowRemoteCheck();
}

void RemoteCheckListWidget::OnModifyChannel(const int64_t iUniqueID, const QString strName)
{
    // A door is in one rule at most.
    m_pModel->RenameFirstKeyedRow(ColDoor, iUniqueID, strName);
}

void RemoteCheckListWidget::OnDeviceNameChange(int64_t iUniqueID, const QString strName)
{
    m_pModel->RenameKeyedRows(ColDevice, iUniqueID, strName);
}

void RemoteCheckListWidget::OnTimeZoneChange(qlonglong lTimeZoneID, const QString strName)
{
    m_pModel->RenameKeyedRows(ColTimeZone, lTimeZoneID, strName);
}
