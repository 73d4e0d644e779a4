#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <QStandardItemModel>

#include "ACS/ACSUserManager/acsuserdlg.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "meridmodel/acsuserdatamanager.h"

void ACSUserManagerWidget::OnManualSendCard()
{
    if (m_services.personStore && m_services.personStore->GetAllPersonCount() >= kMaxPersons) {
        ShowPrompt(tr("The max count of persons is 20000."));
        return;
    }
    if (m_uCurDepID == 0) {
        ShowPrompt(tr("Select a department first."));
        return;
    }
    ACSUserDlg* dialog = PersonDialog();
    dialog->SetDefaultDepartment(static_cast<int>(m_uCurDepID));
    MeridModel::_PERSON person;
    person.departmentId = static_cast<qint64>(m_uCurDepID);
    dialog->SetPerson(person);
    dialog->exec();
}

void ACSUserManagerWidget::OnRowDoubleClicked(int iRow)
{
    if (!m_pItemModel || !m_services.personStore)
        return;
    const QModelIndex index = m_pProxyModel->index(iRow, ColPersonId);
    const unsigned long code = index.data(Qt::UserRole).toULongLong();
    if (code == 0)
        return;
    MeridModel::_PERSON person;
    m_services.personStore->GetPersonByID(static_cast<qint64>(code), person);
    ACSUserDlg* dialog = PersonDialog();
    dialog->SetPerson(person);
    dialog->exec();
}

ACSUserDlg* ACSUserManagerWidget::PersonDialog()
{
    if (!m_pUserDlg)
        m_pUserDlg = new ACSUserDlg(
            m_services,
            [this](unsigned long oldPersonCode, const MeridModel::_PERSON& person) {
                return SavePerson(oldPersonCode, person);
            },
            this);
    return m_pUserDlg;
}
