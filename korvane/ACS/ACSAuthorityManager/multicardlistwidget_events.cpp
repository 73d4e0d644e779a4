// What the page hears from elsewhere: deleted controllers, renamed doors and devices. Only the table's
// texts follow a rename; the next rebuild reads the names afresh.
#include "ACS/ACSAuthorityManager/multicardlistwidget.h"

#include "ACS/ACSAuthorityManager/acsdeviceevents.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"

int MultiCardListWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    return ForwardDeviceEvent(this, event);
}

int MultiCardListWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void MultiCardListWidget::OnDelDevice(const int64_t iUniqueID)
{
    // The controller is gone: its rules leave the database without asking any controller. A deleted row
    // stays in the table until the rebuild, so the row numbers hold.
    bool matched = false;
    const int rows = m_pModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        const Nexa::AcsMultiCard_t* rule = RuleAtRow(row);
        if (rule && rule->DeviceID == iUniqueID) {
            DeleteMultiCardRow(row, false);
            matched = true;
        }
    }
    if (matched)
        ShowMultiCard();
}

void MultiCardListWidget::OnModifyChannel(const int64_t iUniqueID, const QString strName)
{
    // A door is in one rule at most.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        Nexa::AcsMultiCard_t* rule = RuleAtRow(row);
        if (rule && int64_t(rule->DoorUniqueID) == iUniqueID) {
            rule->strDoorName = strName;
            m_pModel->setData(m_pModel->index(row, ColDoor), strName, Qt::EditRole);
            return;
        }
    }
}

void MultiCardListWidget::OnDeviceNameChange(int64_t iUniqueID, const QString strName)
{
    m_pModel->RenameKeyedRows(ColDevice, iUniqueID, strName);
}
