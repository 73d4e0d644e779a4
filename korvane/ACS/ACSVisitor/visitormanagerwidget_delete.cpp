// Deleting visitors: the controllers drop them first; when they cannot, nothing is deleted.
#include "ACS/ACSVisitor/visitormanagerwidget.h"

#include <QStandardItem>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/storedpersonsdelete.h"
#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "lxgui/lxmessagebox.h"
#include "meridmodel/usermodel.h"
#include "meridmodel/userproxymodel.h"

bool VisitorManagerWidget::ConfirmDelete()
{
    return Prompt(tr("Are you sure to delete?"), LXGUI::LXMessageBox::Yes | LXGUI::LXMessageBox::No)
           == LXGUI::LXMessageBox::Yes;
}

void VisitorManagerWidget::OnClickDelete()
{
    if (!m_pUserModel || !m_pProxyModel)
        return;
    std::vector<unsigned long> codes;
    const auto checkedCode = [this](int row) -> unsigned long {
        QStandardItem* check = m_pUserModel->item(row, kCheckColumn);
        if (!check || check->checkState() != Qt::Checked)
            return 0;
        return static_cast<unsigned long>(
            m_pProxyModel->index(row, kCodeColumn).data(kPersonCodeRole).toULongLong());
    };
    bool anyChecked = false;
    for (int row = 0; row < m_pUserModel->rowCount(); ++row) {
        QStandardItem* check = m_pUserModel->item(row, kCheckColumn);
        if (!check || check->checkState() != Qt::Checked)
            continue;
        anyChecked = true;
        if (const unsigned long code = checkedCode(row))
            codes.push_back(code);
    }
    if (!anyChecked) {
        Notify(tr("Select a person to delete."));
        return;
    }
    if (!ConfirmDelete())
        return;
    if (m_services.rightManager
        && !m_services.rightManager->RightDataDownPersons(this, codes, MeridModel::RightUserDeleted))
        return;

    // Row by row from the top, so that each removal sees the rows as they are now.
    DestroyRowWidgets();
    QList<qint64> removed;
    for (;;) {
        int found = -1;
        for (int row = 0; row < m_pUserModel->rowCount() && found < 0; ++row) {
            if (checkedCode(row) != 0)
                found = row;
        }
        if (found < 0)
            break;
        removed.append(static_cast<qint64>(checkedCode(found)));
        m_pProxyModel->removeRow(found);
    }
    DeleteStoredPersons(this, staticMetaObject.className(), m_services.personStore, removed);
    RefreshAfterDelete();
}

void VisitorManagerWidget::OnBtnClickListDelete()
{
    const int row = ClickedRow();
    const unsigned long code = RowPersonCode(row);
    if (code == 0)
        return;
    if (!ConfirmDelete())
        return;
    if (m_services.rightManager
        && !m_services.rightManager->RightDataDownPerson(this, code, MeridModel::RightUserDeleted))
        return;
    DeleteStoredPersons(this, staticMetaObject.className(), m_services.personStore, {static_cast<qint64>(code)});
    DestroyRowWidgets();
    // The rows may have moved while the download ran.
    for (int index = 0; index < m_pUserModel->rowCount(); ++index) {
        if (RowPersonCode(index) == code) {
            m_pProxyModel->removeRow(index);
            break;
        }
    }
    RefreshAfterDelete();
}
