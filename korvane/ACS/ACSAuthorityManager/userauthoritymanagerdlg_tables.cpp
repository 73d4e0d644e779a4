// The two tables of the person authority page: the page of persons with their Modify cells, and the
// current person's door groups, kept in line with a list without disturbing the rows that stay.
#include "ACS/ACSAuthorityManager/userauthoritymanagerdlg.h"

#include <algorithm>

#include <QPushButton>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/userauthoritymanagerdlgform.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"

void UserAuthorityManagerDlg::ClearOperationCells()
{
    for (int row = 0; row < m_pPersonProxy->rowCount(); ++row) {
        const QModelIndex cell = m_pPersonProxy->index(row, ColOperation);
        if (PersonView()->indexWidget(cell))
            PersonView()->setIndexWidget(cell, nullptr);
    }
}

void UserAuthorityManagerDlg::FillPersonTable(const std::vector<MeridModel::_PERSON>& persons)
{
    ClearOperationCells();
    m_pPersonModel->removeRows(0, m_pPersonModel->rowCount());
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    for (const MeridModel::_PERSON& person : persons) {
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        auto* number = new QStandardItem(person.personId);
        number->setData(static_cast<qulonglong>(person.personCode), Qt::UserRole);
        QString card = person.cardNo;
        QString department;
        if (store) {
            card = store->GetShowCardNumber(person.cardNo);
            MeridModel::_DepartmentnodeInfo node;
            store->GetDepartmentByDepID(person.departmentId, node);
            department = store->ChangeDepStuToString(node);
        }
        m_pPersonModel->appendRow(
            {check, number, new QStandardItem(person.name), new QStandardItem(card), new QStandardItem(department),
             new QStandardItem});

        auto* cell = new ACSTableOperateItemWidget(this);
        cell->AddOperateButton(ACSTableOperateItemWidget::BtnEdit);
        cell->setStyleSheet(QStringLiteral("background-color: transparent;border:none;"));
        if (QPushButton* modify = cell->GetOperateButton(ACSTableOperateItemWidget::BtnEdit))
            connect(modify, &QPushButton::clicked, this, &UserAuthorityManagerDlg::OnBtnClickListEdit);
        // Without a card there is nothing a controller could hold for the person.
        cell->setEnabled(!person.cardNo.isEmpty());
        PersonView()->setIndexWidget(m_pPersonProxy->index(m_pPersonModel->rowCount() - 1, ColOperation), cell);
    }
    if (!persons.empty())
        PersonView()->setCurrentIndex(m_pPersonProxy->index(0, ColCheck));
}

void UserAuthorityManagerDlg::LoadPageDoorGroups(const std::vector<MeridModel::_PERSON>& persons)
{
    if (persons.empty() || !m_services.rightManager)
        return;
    const auto range = std::minmax_element(
        persons.begin(), persons.end(),
        [](const MeridModel::_PERSON& a, const MeridModel::_PERSON& b) { return a.personCode < b.personCode; });
    m_services.rightManager->LoadUsersDoorGroups(static_cast<uint32_t>(range.first->personCode),
                                                 static_cast<uint32_t>(range.second->personCode));
}

void UserAuthorityManagerDlg::FillAuthorityTable(const std::vector<Nexa::AcsDoorGroupTimeZone_t>& doorGroups)
{
    const auto listed = [&doorGroups](uint32_t id) {
        return std::any_of(doorGroups.begin(), doorGroups.end(),
                           [id](const Nexa::AcsDoorGroupTimeZone_t& group) { return group.DoorGroupID == id; });
    };
    const auto rowId = [this](int row) {
        return m_pAuthorityModel->item(row, ColDoorGroup)->data(Qt::UserRole).toUInt();
    };
    // Rows no longer listed go; the others keep their place and their texts.
    for (int row = 0; row < m_pAuthorityModel->rowCount();) {
        if (listed(rowId(row)))
            ++row;
        else
            m_pAuthorityModel->removeRow(row);
    }
    for (const Nexa::AcsDoorGroupTimeZone_t& group : doorGroups) {
        bool shown = false;
        for (int row = 0; row < m_pAuthorityModel->rowCount() && !shown; ++row)
            shown = rowId(row) == group.DoorGroupID;
        if (shown)
            continue;
        auto* name = new QStandardItem(group.DoorGroupName);
        name->setData(group.DoorGroupID, Qt::UserRole);
        m_pAuthorityModel->appendRow({name, new QStandardItem(group.TimeZoneName)});
    }
}
