// Persons changed from the page and its dialogs: the table, the department counts, the controllers and
// the other listeners of the store follow.
#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsmasseditwidget.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "ACS/ACSUserManager/storedpersonsdelete.h"
#include "ACS/ACSUserManager/tablelistoperatebtn.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {

// The fields the controllers hold of a person: a change of any of them is downloaded.
bool HeldFieldsDiffer(const MeridModel::_PERSON& stored, const MeridModel::_PERSON& edited)
{
    if (stored.personId != edited.personId || stored.cardNo != edited.cardNo
        || stored.cardPassword != edited.cardPassword || stored.openDoorPassword != edited.openDoorPassword
        || stored.useCount != edited.useCount || stored.cardType != edited.cardType
        || stored.validFrom != edited.validFrom || stored.validTo != edited.validTo
        || stored.photoFile != edited.photoFile || stored.otherInt3 != edited.otherInt3)
        return true;
    for (size_t slot = 0; slot < stored.fingerprints.size(); ++slot) {
        if (stored.fingerprints[slot].data != edited.fingerprints[slot].data)
            return true;
    }
    return edited.faceDataChanged;
}

} // namespace

void ACSUserManagerWidget::SetPersonDialogVisible(bool visible)
{
    if (m_pUserDlg)
        m_pUserDlg->setVisible(visible);
}

bool ACSUserManagerWidget::SavePerson(unsigned long oldPersonCode, MeridModel::_PERSON person)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (!store)
        return false;
    if (oldPersonCode == 0)
        return AddSavedPerson(person);
    MeridModel::_PERSON stored;
    if (!store->GetPersonByID(static_cast<qint64>(oldPersonCode), stored)) {
        // Without the stored person nothing can be compared: an empty ID read as a changed one would take
        // the person's card off every controller.
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                             tr("The person is not saved: the person store could not be read."),
                                             LXGUI::LXMessageBox::Yes);
        return false;
    }
    const bool idChanged = person.personId != stored.personId;
    if (idChanged) {
        // The controllers drop the old ID before the store takes the new one; a failure keeps everything.
        SetPersonDialogVisible(false);
        if (!DownloadPersonChange({oldPersonCode}, MeridModel::RightUserCardLost)) {
            SetPersonDialogVisible(true);
            return false;
        }
    }
    person.cardState = stored.cardState;
    if (store->UpdatePersonInfoToDB(static_cast<qint64>(oldPersonCode), person) == 0) {
        store->UpdatePersonIDCardNO(static_cast<qint64>(oldPersonCode), person.personCode, person.cardNo);
        store->UpdatePerson(static_cast<qint64>(oldPersonCode), person);
        UpdateCurrentRow(person);
        SetPersonDialogVisible(false);
        if (HeldFieldsDiffer(stored, person))
            DownloadPersonChange({static_cast<unsigned long>(person.personCode)},
                                 idChanged ? MeridModel::RightUserIdChanged : MeridModel::RightUserChanged);
        SetPersonDialogVisible(true);
    } else {
        // Held by another program or damaged: the operator's edit stays in the dialog to try again. The
        // controllers dropped the old ID already: they get the stored person back, or the operator learns
        // that the card stays reported lost.
        const bool reverted = !idChanged || !m_services.rightManager
                              || m_services.rightManager->RevertCardLostDownload(this, stored);
        LXGUI::LXMessageBox::ShowInformation(
            this, tr("Prompt"),
            reverted ? tr("The person is not saved: the person store could not be written.")
                     : tr("The person is not saved, and its card stays reported lost on the controllers: save "
                          "the person again."),
            LXGUI::LXMessageBox::Yes);
        if (idChanged)
            SetPersonDialogVisible(true);
        // The list stays as it was shown: read again now, from a store held by another program, it would
        // show nobody.
        return false;
    }
    m_pUi->m_pAcsDepTreeWidget->UpdateDepPersonCount(m_uCurDepID);
    if (static_cast<unsigned long>(person.departmentId) != m_uCurDepID) {
        m_pUi->m_pAcsDepTreeWidget->UpdateDepPersonCount(static_cast<ulong>(person.departmentId));
        RefreshPersonList();
    }
    store->SendSignalRefreshPerson(this);
    return true;
}

bool ACSUserManagerWidget::AddSavedPerson(const MeridModel::_PERSON& person)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (store->AddPersonInfoToDB(person) == 0) {
        store->AddPersonID(person.personCode, person.cardNo);
        const MeridModel::_DepartmentnodeInfo department = store->GetDepartmentByDepID(person.departmentId);
        if (static_cast<unsigned long>(person.departmentId) == m_uCurDepID || IsInCurrentDepartment(department)) {
            MeridComponent::TalTableView* table = m_pUi->m_pPersonTablelist;
            // An empty department has no current page: its first person opens page 1.
            const int page = qMax(1, table->GetCurPage());
            table->SetCurPage(page);
            if (store->GetPersonCount() >= kQueryBlockSize) {
                MeridModel::_PERSON condition;
                condition.departmentId = static_cast<qint64>(m_uCurDepID);
                store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment,
                                             QueryBlockOfPage(page, table->GetNumOfOnePage()));
            } else {
                store->AddPerson(person);
            }
            std::vector<MeridModel::_PERSON> persons;
            store->GetPersonInfo(table->GetNumOfOnePage(), page, m_uCurDepID, persons);
            FillPersonRows(persons, static_cast<unsigned long>(person.personCode));
            UpdateTotalPage();
        }
        m_pUi->m_pAcsDepTreeWidget->UpdateDepPersonCount(static_cast<ulong>(person.departmentId));
    } else {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                             tr("The person is not saved: the person store could not be written."),
                                             LXGUI::LXMessageBox::Yes);
        return false;
    }
    store->SendSignalRefreshPerson(this);
    return true;
}

void ACSUserManagerWidget::OnClickDelete()
{
    if (!m_pItemModel)
        return;
    bool wanted = false;
    QList<unsigned long> codes;
    for (int row = 0; row < m_pItemModel->rowCount(); ++row) {
        if (m_pItemModel->item(row, ColCheck)->checkState() != Qt::Checked)
            continue;
        wanted = true;
        const unsigned long code =
            static_cast<unsigned long>(m_pItemModel->item(row, ColPersonId)->data(Qt::UserRole).toULongLong());
        if (code != 0)
            codes << code;
    }
    if (!wanted) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Select a person to delete."),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    if (!ConfirmRowAction(tr("Are you sure to delete?")))
        return;
    if (!DownloadPersonChange(codes, MeridModel::RightUserDeleted))
        return;

    // The download's own refresh may have refilled the table and lost the checks: the rows of the persons
    // the controllers dropped go, checked or not.
    QList<qint64> deleted;
    for (unsigned long code : codes)
        deleted << static_cast<qint64>(code);
    for (int row = 0; row < m_pItemModel->rowCount();) {
        const unsigned long code =
            static_cast<unsigned long>(m_pItemModel->item(row, ColPersonId)->data(Qt::UserRole).toULongLong());
        if (code != 0 && codes.contains(code)) {
            RemovePersonRow(row);
            row = 0;
            continue;
        }
        ++row;
    }
    if (!deleted.isEmpty()) {
        if (m_services.accessControl) {
            for (qint64 code : deleted) {
                m_services.accessControl->DeletePerson(code);
                m_services.accessControl->DeletePersonCards(code);
            }
        }
        // Rows of persons the store kept come back with the refill below.
        DeleteStoredPersons(this, staticMetaObject.className(), m_services.personStore, deleted);
    }
    RefillCurrentPage();
    m_pUi->m_pAcsDepTreeWidget->UpdateDepPersonCount(m_uCurDepID);
    if (m_services.personStore)
        m_services.personStore->SendSignalRefreshPerson(this);
}

void ACSUserManagerWidget::RemovePersonRow(int row)
{
    DropOperationCell(row);
    m_pProxyModel->removeRow(row);
}

void ACSUserManagerWidget::MassEditPersons(const MeridModel::_DepartmentnodeInfo& department, QDateTime validFrom,
                                           QDateTime validUntil, bool changeValidity)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (!store || !m_pItemModel)
        return;
    // Without a chosen department the checked persons keep theirs; only a ticked validity is applied.
    if (department.id == 0) {
        if (changeValidity)
            MassEditValidity(validFrom, validUntil);
        return;
    }
    const bool inside = IsInCurrentDepartment(department);
    const QString name = GetDepartmentName(department);
    QList<unsigned long> edited;
    for (int row = 0; row < m_pItemModel->rowCount();) {
        const unsigned long code =
            static_cast<unsigned long>(m_pItemModel->item(row, ColPersonId)->data(Qt::UserRole).toULongLong());
        if (m_pItemModel->item(row, ColCheck)->checkState() != Qt::Checked || code == 0) {
            ++row;
            continue;
        }
        edited << code;
        if (!inside) {
            RemovePersonRow(row);
            row = 0;
            continue;
        }
        QStandardItem* departmentItem = m_pItemModel->item(row, ColDepartment);
        departmentItem->setText(name);
        departmentItem->setData(QVariant::fromValue<qulonglong>(static_cast<qulonglong>(department.id)), Qt::UserRole);
        ++row;
    }
    QList<unsigned long> download;
    bool refused = false;
    for (unsigned long code : edited) {
        bool changed = false;
        if (!StoreMassEditedPerson(code, department.id, changeValidity, validFrom, validUntil, changed))
            refused = true;
        else if (changed)
            download << code;
    }
    if (refused)
        ReportMassEditRefused();
    if (!inside)
        RefillCurrentPage();
    if (!download.isEmpty()) {
        // The download's progress window must not sit under the still-open modal dialog.
        if (m_pMassEditDlg)
            m_pMassEditDlg->hide();
        DownloadPersonChange(download, MeridModel::RightUserChanged);
    }
    m_pUi->m_pAcsDepTreeWidget->UpdateDepPersonCount(m_uCurDepID);
    if (static_cast<unsigned long>(department.id) != m_uCurDepID)
        m_pUi->m_pAcsDepTreeWidget->UpdateDepPersonCount(static_cast<ulong>(department.id));
    store->SendSignalRefreshPerson(this);
}

void ACSUserManagerWidget::MassEditValidity(QDateTime validFrom, QDateTime validUntil)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (!store || !m_pItemModel)
        return;
    QList<unsigned long> download;
    bool refused = false;
    for (int row = 0; row < m_pItemModel->rowCount(); ++row) {
        const unsigned long code =
            static_cast<unsigned long>(m_pItemModel->item(row, ColPersonId)->data(Qt::UserRole).toULongLong());
        if (m_pItemModel->item(row, ColCheck)->checkState() != Qt::Checked || code == 0)
            continue;
        MeridModel::_PERSON person;
        store->GetPersonByID(static_cast<qint64>(code), person);
        if (person.personCode != static_cast<qint64>(code))
            continue;
        bool changed = false;
        if (!StoreMassEditedPerson(code, person.departmentId, true, validFrom, validUntil, changed))
            refused = true;
        else if (changed)
            download << code;
    }
    if (refused)
        ReportMassEditRefused();
    // The table shows no validity: only the controllers have to follow.
    if (!download.isEmpty()) {
        if (m_pMassEditDlg)
            m_pMassEditDlg->hide();
        DownloadPersonChange(download, MeridModel::RightUserChanged);
    }
}

bool ACSUserManagerWidget::StoreMassEditedPerson(unsigned long code, qint64 departmentId, bool changeValidity,
                                                 const QDateTime& validFrom, const QDateTime& validUntil,
                                                 bool& changed)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    MeridModel::_PERSON person;
    store->GetPersonByID(static_cast<qint64>(code), person);
    person.departmentId = departmentId;
    changed = false;
    if (changeValidity) {
        changed = person.validFrom != validFrom || person.validTo != validUntil;
        person.validFrom = validFrom;
        person.validTo = validUntil;
    }
    // A refused person keeps what it had: nothing of it goes to the controllers.
    if (store->UpdateDepTime(person) != 0)
        return false;
    store->UpdatePerson(person.personCode, person);
    return true;
}

void ACSUserManagerWidget::ReportMassEditRefused()
{
    ShowPrompt(tr("Some persons are not saved: the person store could not be written."));
}

void ACSUserManagerWidget::UpdateIssuedCards(std::map<unsigned long, QString> issuedCards)
{
    if (m_pItemModel) {
        for (int row = 0; row < m_pItemModel->rowCount(); ++row) {
            const unsigned long code =
                static_cast<unsigned long>(m_pItemModel->item(row, ColPersonId)->data(Qt::UserRole).toULongLong());
            const auto issued = issuedCards.find(code);
            if (issued == issuedCards.end())
                continue;
            m_pItemModel->item(row, ColCardNo)->setText(issued->second);
            if (TableListOperateBtn* cell = RowOperationCell(row)) {
                cell->SetLostReportEnabled(!issued->second.isEmpty());
                cell->SetFreezeEnabled(!issued->second.isEmpty());
            }
        }
    }
    if (m_services.personStore)
        m_services.personStore->SendSignalRefreshPerson(this);
}
