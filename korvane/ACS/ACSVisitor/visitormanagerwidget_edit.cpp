// Viewing, adding and editing visitors: the edit mode of the detail panel and the save, which stores the
// visitor with its door groups and sends the change to the controllers.
#include "ACS/ACSVisitor/visitormanagerwidget.h"

#include <QLabel>
#include <QPushButton>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "facetta/vonoimppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/usermodel.h"
#include "meridmodel/userproxymodel.h"

namespace {

bool SameFingerprintTemplates(const MeridModel::_PERSON& a, const MeridModel::_PERSON& b)
{
    for (size_t slot = 0; slot < a.fingerprints.size(); ++slot) {
        if (a.fingerprints[slot].data != b.fingerprints[slot].data)
            return false;
    }
    return true;
}

// Whether the controllers' copy of the visitor is out of date after the change from stored to person.
bool HeldFieldsDiffer(const MeridModel::_PERSON& stored, const MeridModel::_PERSON& person)
{
    return stored.personId != person.personId || stored.name != person.name || stored.cardNo != person.cardNo
           || stored.cardPassword != person.cardPassword || stored.openDoorPassword != person.openDoorPassword
           || !SameFingerprintTemplates(stored, person) || stored.useCount != person.useCount
           || stored.cardType != person.cardType || stored.validFrom != person.validFrom
           || stored.validTo != person.validTo || stored.cardState != person.cardState
           || stored.photoFile != person.photoFile;
}

} // namespace

void VisitorManagerWidget::Notify(const QString& text)
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(text);
}

int VisitorManagerWidget::Prompt(const QString& text, int buttons)
{
    return LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, buttons);
}

void VisitorManagerWidget::OnTextNotification(const QString& strNotification)
{
    Notify(strNotification);
}

void VisitorManagerWidget::SetEditMode(bool editing)
{
    m_bEditing = editing;
    VisitorManagerWidgetForm& ui = *m_pUi;
    ui.btnEdit->setVisible(!editing && m_curPerson.personCode != 0);
    ui.btnOK->setVisible(editing);
    ui.btnCancel->setVisible(editing);
    if (m_pTableView)
        m_pTableView->setEnabled(!editing);
    ui.m_btnManaualSendCard->setEnabled(!editing);
    ui.m_btnDelete->setEnabled(!editing);
    ui.btnASHDeviceSet->setEnabled(!editing);
    if (editing) {
        ui.labelDetailTitle->setText(m_curPerson.personCode == 0 ? tr("Add Visitor") : tr("Edit Visitor"));
        return;
    }
    ui.labelDetailTitle->setText(tr("Visitor Detail Info"));
    if (m_pTableView)
        m_pTableView->setFocus();
}

void VisitorManagerWidget::OnTableViewSelect(const QModelIndex& index)
{
    if (!m_pUi->m_btnManaualSendCard->isEnabled())
        return;
    const unsigned long code = index.row() < 0 ? 0 : RowPersonCode(index.row());
    const MeridModel::_PERSON person = StoredPerson(code);
    m_pUi->VisitorDetailWidget->SetPersonInfo(person, false, true);
    m_curPerson = person;
    SetEditMode(false);
}

void VisitorManagerWidget::OnTableViewCurrentRowChanged(const QModelIndex& current, const QModelIndex& previous)
{
    Q_UNUSED(previous);
    OnTableViewSelect(current);
}

void VisitorManagerWidget::OpenForEdit(int row)
{
    const unsigned long code = RowPersonCode(row);
    if (code == 0)
        return;
    const MeridModel::_PERSON person = StoredPerson(code);
    m_pUi->VisitorDetailWidget->SetPersonInfo(person, true, true);
    m_curPerson = person;
    SetEditMode(true);
}

void VisitorManagerWidget::OnRowDoubleClicked(int iRow)
{
    OpenForEdit(iRow);
}

int VisitorManagerWidget::ClickedRow()
{
    auto* button = qobject_cast<QWidget*>(sender());
    QWidget* cell = button ? button->parentWidget() : nullptr;
    if (!cell || !m_pTableView)
        return -1;
    const QPoint topLeft = cell->mapTo(m_pTableView->viewport(), QPoint(0, 0));
    const QModelIndex index = m_pTableView->indexAt(topLeft);
    if (!index.isValid())
        return -1;
    m_pTableView->setCurrentIndex(index);
    return index.row();
}

void VisitorManagerWidget::OnBtnClickListEdit()
{
    const int row = ClickedRow();
    if (row >= 0)
        OpenForEdit(row);
}

void VisitorManagerWidget::OnManualSendCard()
{
    if (m_services.personStore && m_services.personStore->GetAllPersonCount() >= kMaxPersons) {
        Notify(tr("The max count of persons is 20000."));
        return;
    }
    MeridModel::_PERSON person;
    person.departmentId = static_cast<qint64>(m_uDepartment);
    VisitorDetailInfoWidget* form = m_pUi->VisitorDetailWidget;
    form->setFocus();
    form->SetPersonInfo(person, true, true);
    form->show();
    m_curPerson = person;
    SetEditMode(true);
}

void VisitorManagerWidget::OnClickDetail()
{
    QObject* source = sender();
    VisitorManagerWidgetForm& ui = *m_pUi;
    if (source == ui.btnEdit) {
        SetEditMode(true);
        ui.VisitorDetailWidget->SetEditable(true);
        return;
    }
    if (source == ui.btnOK) {
        if (m_curPerson.personCode == 0 && m_services.personStore
            && m_services.personStore->GetAllPersonCount() >= kMaxPersons) {
            Prompt(tr("The max count of persons is 20000."), LXGUI::LXMessageBox::Yes);
            return;
        }
        if (SaveVisitor()) {
            ui.VisitorDetailWidget->SetEditable(false);
            SetEditMode(false);
        }
        return;
    }
    if (source == ui.btnCancel) {
        if (Prompt(tr("Are you sure to cancel?"), LXGUI::LXMessageBox::Cancel | LXGUI::LXMessageBox::Ok)
            != LXGUI::LXMessageBox::Ok)
            return;
        if (m_curPerson.personCode != 0) {
            ui.VisitorDetailWidget->SetPersonInfo(m_curPerson, false, true);
        } else {
            const int row = m_pTableView ? m_pTableView->currentIndex().row() : -1;
            const MeridModel::_PERSON person = StoredPerson(RowPersonCode(row));
            ui.VisitorDetailWidget->SetPersonInfo(person, false, true);
            m_curPerson = person;
        }
        SetEditMode(false);
    }
}

bool VisitorManagerWidget::DownloadPerson(unsigned long personCode, MeridModel::RightUserOperatorType_e type)
{
    // Without an authority database there are no controllers to tell.
    if (!m_services.rightManager)
        return true;
    return m_services.rightManager->RightDataDownPerson(this, personCode, type);
}

bool VisitorManagerWidget::SaveVisitor()
{
    VisitorDetailInfoWidget* form = m_pUi->VisitorDetailWidget;
    MeridModel::_PERSON person;
    if (!form->GetPersonInfo(person))
        return false;
    const std::vector<Nexa::AcsDoorGroupTimeZone_t> groups = form->GetDoorGroups();
    const unsigned long currentCode = static_cast<unsigned long>(m_curPerson.personCode);
    bool changed = false;
    // The record first: one the store refuses stops the save, with no door groups stored for it and
    // nothing sent.
    if (!StorePerson(person, changed))
        return false;
    const unsigned long code = currentCode != 0 ? currentCode : static_cast<unsigned long>(person.personCode);
    if (m_services.rightManager && !m_services.rightManager->SaveUserDoorGroups(static_cast<uint32_t>(code), groups)) {
        KeepRefusedDoorGroups(code, groups);
        return false;
    }
    return DownloadPerson(code, changed ? MeridModel::RightUserChanged : MeridModel::RightUserDoorGroupChanged);
}

void VisitorManagerWidget::KeepRefusedDoorGroups(unsigned long code,
                                                 const std::vector<Nexa::AcsDoorGroupTimeZone_t>& groups)
{
    // Sending now would give the controllers the memberships the store still holds, which the operator has
    // just changed: nothing goes out until the groups are stored. A visitor just added is the stored record
    // from now on, so that saving again stores its groups instead of adding it a second time; the chosen
    // groups stay in the form either way.
    if (m_curPerson.personCode == 0) {
        m_curPerson = StoredPerson(code);
        VisitorDetailInfoWidget* form = m_pUi->VisitorDetailWidget;
        form->SetPersonInfo(m_curPerson, true, true);
        form->OnAddOrDeleteDoorGroupUser(groups);
        SetEditMode(true);
    }
    Prompt(tr("The door groups could not be saved, so the visitor is not sent to the controllers. "
              "Save again to send it."),
           LXGUI::LXMessageBox::Yes);
}

bool VisitorManagerWidget::StorePerson(MeridModel::_PERSON& person, bool& changed)
{
    changed = false;
    if (!m_pUserModel || !m_services.personStore)
        return false;
    const unsigned long currentCode = static_cast<unsigned long>(m_curPerson.personCode);
    if (currentCode == 0) {
        if (!m_pUserModel->AddPerson(person)) {
            // The operator must know that the controllers were left alone as well, and why.
            const bool full =
                m_services.personStore->GetAllPersonCount() >= MeridModel::ACSUserDataManager::MaxPersonCount();
            Prompt(full ? tr("Add failure: the person store holds the most persons it can (%1). Nothing was sent "
                             "to the controllers.")
                              .arg(MeridModel::ACSUserDataManager::MaxPersonCount())
                        : tr("Add failure: the visitor could not be written to the person store. Nothing was "
                             "sent to the controllers."),
                   LXGUI::LXMessageBox::Yes);
            return false;
        }
        MeridComponent::TalTableView* table = m_pUi->m_pPersonTablelist;
        const int size = qMax(1, PageSize());
        const int page = qMax(1, table->GetCurPage());
        const int pagesPerBlock = qMax(1, kBlockSize / size);
        if (m_services.personStore->GetPersonCount() >= kBlockSize)
            m_pUserModel->InitUser(m_uDepartment, (page - 1) / pagesPerBlock);
        m_pUserModel->InitPersonData(size, page, m_uDepartment);
        RebuildRowWidgets(static_cast<unsigned long>(person.personCode));
        UpdateTotalPage();
        // The first visitor of an empty list is on page 1, which the pager names too.
        table->SetCurPage(page);
        return true;
    }
    const MeridModel::_PERSON stored = StoredPerson(currentCode);
    const bool idChanged = person.personId != stored.personId;
    // The controllers drop the old number first; when they cannot, nothing is stored and the edit stays in
    // the form to be saved again.
    if (idChanged && !DownloadPerson(currentCode, MeridModel::RightUserCardLost)) {
        Prompt(tr("The visitor is not saved: the controllers could not take the new ID."), LXGUI::LXMessageBox::Yes);
        return false;
    }
    if (!m_pUserModel->ModifyPerson(currentCode, person)) {
        // The controllers dropped the old number already: they get the visitor back as stored.
        const bool reverted = !idChanged || !m_services.rightManager
                              || m_services.rightManager->RevertCardLostDownload(this, stored);
        Prompt(reverted ? tr("Update failure")
                        : tr("Update failure: the visitor's card stays reported lost on the controllers."),
               LXGUI::LXMessageBox::Yes);
        return false;
    }
    changed = HeldFieldsDiffer(stored, person);
    return true;
}
