// Save of the multi-card editor: the checks in the order the operator meets them, then the rule handed
// to the page.
#include "ACS/ACSAuthorityManager/multicardeditwidget.h"

#include <QStandardItem>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/imulticardeditowner.h"
#include "ACS/ACSAuthorityManager/multicardeditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

void MultiCardEditWidget::OnOKBtnClicked()
{
    m_currentDoor = m_form->cmbDoorSelect->GetSelectedId();
    RightManagerAnalyse* rights = m_services.rightManager;
    // A door whose channel can no longer be read names no controller: such a rule could be neither checked
    // against the stored ones nor sent anywhere.
    int64_t deviceId = -1;
    int doorIndex = -1;
    if (m_currentDoor > 0 && rights)
        rights->GetDoorOfChannel(m_currentDoor, deviceId, doorIndex);
    if (deviceId < 0 || doorIndex < 0) {
        Notice(tr("Please select the door!"));
        return;
    }
    Nexa::AcsMultiCard_t held;
    if (m_operation == Nexa::OperatorAdd && rights->FindMultiCardByDoor(deviceId, doorIndex, held)) {
        Notice(tr("The door has multicard!"));
        return;
    }

    m_record.vecUserGroups.clear();
    for (int i = 0; i < Nexa::AcsMultiCard_t::kGroupSlots; ++i) {
        m_record.ValidCount[i] = 0;
        m_record.OpenType[i] = 1;
        m_record.GroupID[i] = 0;
    }
    const int rows = m_selectedModel->rowCount();
    if (rows > kMaxGroups) {
        Notice(tr("The count of usergroup cannot be more than 4!"));
        return;
    }
    if (rows < 1) {
        Notice(tr("The count of usergroup cannot be less than 1!"));
        return;
    }
    int persons = 0;
    int validCounts = 0;
    for (int row = 0; row < rows; ++row) {
        const QStandardItem* valid = m_selectedModel->item(row, SelValidCount);
        m_record.GroupID[row] = int32_t(RowKey(m_selectedModel, row));
        m_record.ValidCount[row] = valid ? valid->data(Qt::EditRole).toInt() : 0;
        m_record.OpenType[row] = RowOpenType(row);
        persons += RowPersons(m_selectedModel, row, SelUserCount);
        validCounts += m_record.ValidCount[row];
    }
    if (persons > kMaxRulePersons) {
        Notice(tr("The count of all group user cannot be more than 200!"));
        return;
    }
    if (validCounts > kMaxRuleValidCount) {
        Notice(tr("The valid count of all group user cannot be more than 5!"));
        return;
    }

    m_record.DeviceID = deviceId;
    m_record.DoorUniqueID = uint64_t(m_currentDoor);
    m_record.DoorID = doorIndex;
    if (m_owner) {
        // The page's own messages and its download come without the dialog in front of them.
        hide();
        m_owner->ApplyMultiCardEdit(&m_record, m_operation);
    }
    accept();
}
