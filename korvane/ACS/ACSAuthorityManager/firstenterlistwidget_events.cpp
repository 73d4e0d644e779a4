// What the first-card page hears from elsewhere: deleted devices and renamed doors, devices and time zones.
// Only the table's texts follow a rename; the next rebuild reads the names afresh.
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"

#include "ACS/ACSAuthorityManager/acsdeviceevents.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"

int FirstEnterListWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    return ForwardDeviceEvent(this, event);
}

int FirstEnterListWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void FirstEnterListWidget::OnDelDevice(int64_t iUniqueID)
{
    // The controller is gone: its rules leave the database without asking any controller.
    const QList<int> rows = m_pModel->KeyedRows(ColDevice, iUniqueID);
    for (int row : rows)
        DeleteFirstEnterRow(row, false);
    if (rows.isEmpty())
        return;
    ShowFirstEnter();
    ChooseFirstRow();
}

void FirstEnterListWidget::OnDoorNameChange(int64_t iUniqueID, QString strName)
{
    m_pModel->RenameKeyedRows(ColDoor, iUniqueID, strName);
}

void FirstEnterListWidget::OnDeviceNameChange(int64_t iUniqueID, QString strName)
{
    m_pModel->RenameKeyedRows(ColDevice, iUniqueID, strName);
}

void FirstEnterListWidget::OnTimeZoneChange(qlonglong lTimeZoneID, QString strName)
{
    // Every rule of the zone shows its new name, not only the first one found.
    m_pModel->RenameKeyedRows(ColTimeZone, lTimeZoneID, strName);
}
