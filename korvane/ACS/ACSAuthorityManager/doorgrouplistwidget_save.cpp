// The door-group page's changes: add and modify through the editor, the row buttons, deletion.
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"

#include <set>

#include <QPushButton>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/noidleft.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"

namespace {
constexpr int kObjectDoorGroup = 3;
} // namespace

void DoorGroupListWidget::OnBnClickedBtnAdd()
{
    RightManagerAnalyse* rights = m_services.rightManager;
    DoorGroup_t group;
    group.DoorGroupID = rights ? rights->GetNewKeyID(kObjectDoorGroup) : 0;
    if (rights && group.DoorGroupID == 0) {
        ShowNoIdLeft(this, tr("door group"));
        return;
    }
    m_iOperatorType = Nexa::OperatorAdd;
    group.DoorGroupName = rights ? rights->MakeDefaultName(kObjectDoorGroup, tr("DoorGroup"), QStringLiteral("0"))
                                 : tr("DoorGroup");
    OpenEditor(group, Nexa::OperatorAdd);
}

void DoorGroupListWidget::OpenEditor(const DoorGroup_t& group, Nexa::OperatorRight_e mode)
{
    if (!m_pEditor)
        m_pEditor = new DoorGroupEditWidget(m_services, this, this);
    m_pEditor->InitTimeZones();
    m_pEditor->SetDoorGroup(&group, mode);
    m_pEditor->CenterOnScreen();
    m_pEditor->exec();
}

int DoorGroupListWidget::SaveDoorGroup(DoorGroup_t& group, const std::vector<DoorGroupDoor_t>& newDoors,
                                       const std::vector<DoorGroupDoor_t>& oldDoors, Nexa::OperatorRight_e mode)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return -1;
    if (mode != Nexa::OperatorAdd && mode != Nexa::OperatorModify)
        return 0;
    bool timeZoneChanged = false;
    int code = 0;
    // The group, its doors and its slots are stored together or not at all: a step the store refuses
    // leaves the group, its doors and the slot counts as they were, and the editor keeps the input.
    const bool stored = rights->RunDoorGroupChange([&] {
        if (mode == Nexa::OperatorModify) {
            DoorGroup_t cached;
            if (FindPageGroup(group.DoorGroupID, cached)) {
                rights->ReleaseTimeZoneUse(cached.TimeZoneID, group.DoorGroupID);
                timeZoneChanged = group.TimeZoneID != cached.TimeZoneID;
            }
            code = rights->SaveDoorGroup(group);
            if (code == 0 && !rights->SaveDoorGroupDoors(group.DoorGroupID, newDoors, oldDoors))
                code = -1;
        } else {
            code = rights->AddDoorGroup(group);
            if (code == 0)
                code = rights->AddDoorGroupDoors(group.DoorGroupID, newDoors, true);
        }
        if (code != 0)
            return false;
        rights->AddDoorGroupTimeZoneRef(group.TimeZoneID, group.DoorGroupID);
        return true;
    });
    if (!stored) {
        QWidget* over = m_pEditor && m_pEditor->isVisible() ? static_cast<QWidget*>(m_pEditor) : this;
        ShowPromptNotice(over, tr("Prompt"),
                         tr("DoorGroup save failure!") + QStringLiteral("\n")
                             + tr("The access-control store refused the change: nothing of it is saved."));
        return code != 0 ? code : -1;
    }

    if (mode == Nexa::OperatorAdd) {
        m_strNameFilter.clear();
        m_ulTimeZoneFilter = 0;
        m_pUi->lineDoorGroupName->clear();
        OnRefreshLastPage();
        SetDoorGroupData(static_cast<int>(m_vecDoorGroups.size()) - 1, Nexa::OperatorNone);
        return 0;
    }
    rights->RightDataDownDoorGroup(this, group, timeZoneChanged);
    OnRefreshCurPage();
    SetDoorGroupData(m_iCurRow, Nexa::OperatorNone);
    return 0;
}

void DoorGroupListWidget::OnTableItemBtnClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !button->parentWidget())
        return;
    const int type = ACSTableOperateItemWidget::GetButtonType(button->objectName());
    const QModelIndex shown = Table()->indexAt(button->parentWidget()->pos());
    const int row = shown.isValid() ? m_pProxy->mapToSource(shown).row() : -1;
    switch (type) {
    case ACSTableOperateItemWidget::BtnEdit:
        SetDoorGroupData(row, Nexa::OperatorModify);
        break;
    case ACSTableOperateItemWidget::BtnDelete:
        if (row < 0 || !Confirm(tr("Are you sure to delete this DoorGroup?")))
            return;
        DeleteDoorGroupAtRow(row, true);
        OnRefreshCurPage();
        break;
    case ACSTableOperateItemWidget::BtnUser: {
        DoorGroup_t group;
        if (row >= 0 && FindPageGroup(HiddenValue(row, ColCheck), group)) {
            m_iOperatorType = Nexa::OperatorModify;
            OpenPersonSelector(group);
        }
        break;
    }
    default:
        break;
    }
}

void DoorGroupListWidget::OnBnClickedBtnDel()
{
    const QList<int> checked = m_pModel->CheckedRows(ColCheck);
    if (checked.isEmpty()) {
        Notice(tr("Be true select one DoorGroup"));
        return;
    }
    if (!Confirm(QObject::tr("Are you sure to delete the selected DoorGroup?")))
        return;
    // From the last row up; a row that fails has shown its message and the others still go.
    for (int index = checked.size() - 1; index >= 0; --index)
        DeleteDoorGroupAtRow(checked.at(index), true);
    OnRefreshCurPage();
}

bool DoorGroupListWidget::DeleteDoorGroupAtRow(int row, bool download)
{
    const uint32_t id = HiddenValue(row, ColCheck);
    const uint32_t timeZone = HiddenValue(row, ColTimeZone);
    if (id == 0)
        return true;
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights || rights->DeleteAllDoorGroupUsers(id) != 0 || rights->DeleteDoorGroup(id) != 0) {
        Notice(tr("Failed to Delete"));
        return false;
    }
    if (download) {
        DoorGroup_t group;
        if (FindPageGroup(id, group)) {
            // A finished download removes the group's door rows, which the release reads: the devices
            // whose slot the group holds are taken now.
            std::vector<DoorGroupDoor_t> doors;
            rights->QueryDoorGroupDoors(id, doors);
            group.OperatorType = Nexa::OperatorDelete;
            // The progress window has shown the failure; the group stays marked for the retry.
            if (!rights->RightDataDownDoorGroup(this, group, false))
                return false;
            std::set<int64_t> devices;
            for (const DoorGroupDoor_t& door : doors)
                devices.insert(door.DeviceID);
            for (int64_t device : devices)
                rights->ReleaseDeviceTimeZone(timeZone, device);
            return true;
        }
    }
    if (rights->ReleaseTimeZoneUse(timeZone, id) != 0) {
        Notice(tr("Failed to Delete"));
        return false;
    }
    return true;
}
