// The actions of a persons-table row: edit, delete, report loss, freeze or unfreeze, and the QR code. Every
// change the controllers hold is downloaded first; the store and the row change only after that worked.
#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <QDateTime>
#include <QPointer>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "ACS/ACSUserManager/storedpersonsdelete.h"
#include "ACS/ACSUserManager/tablelistoperatebtn.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/cdisplayqrcodedlg.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridsecurity/meridsecurity.h"

namespace {
const char kQRFixedField[] = "120";
const char kQRSeparator[] = "&&";
} // namespace

bool ACSUserManagerWidget::ConfirmRowAction(const QString& question)
{
    return LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), question,
                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
           == LXGUI::LXMessageBox::Ok;
}

bool ACSUserManagerWidget::DownloadPersonChange(const QList<unsigned long>& codes,
                                                MeridModel::RightUserOperatorType_e type)
{
    // Without an authority database no controller holds anything of the persons.
    if (!m_services.rightManager)
        return true;
    if (codes.size() == 1)
        return m_services.rightManager->RightDataDownPerson(this, codes.first(), type);
    return m_services.rightManager->RightDataDownPersons(this, codes, type);
}

int ACSUserManagerWidget::FindPersonRow(unsigned long personCode) const
{
    if (!m_pItemModel)
        return -1;
    for (int row = 0; row < m_pItemModel->rowCount(); ++row) {
        const QStandardItem* item = m_pItemModel->item(row, ColPersonId);
        if (item && item->data(Qt::UserRole).toULongLong() == personCode)
            return row;
    }
    return -1;
}

TableListOperateBtn* ACSUserManagerWidget::RowOperationCell(int row) const
{
    if (!m_pTableView || row < 0)
        return nullptr;
    return qobject_cast<TableListOperateBtn*>(m_pTableView->indexWidget(m_pProxyModel->index(row, ColOperation)));
}

MeridModel::_PERSON ACSUserManagerWidget::StoredPerson(unsigned long code) const
{
    // A person no longer stored gives the empty record (code 0): the dialog then opens for adding.
    MeridModel::_PERSON person;
    if (m_services.personStore)
        m_services.personStore->GetPersonByID(static_cast<qint64>(code), person);
    return person;
}

unsigned long ACSUserManagerWidget::GetClickedPersonCode(int& row, bool senderIsCell)
{
    row = -1;
    if (!m_pTableView || !m_pItemModel)
        return 0;
    auto* source = qobject_cast<QWidget*>(sender());
    QWidget* cell = source ? (senderIsCell ? source : source->parentWidget()) : nullptr;
    if (cell) {
        // The pressed button's row becomes current, whichever row was selected before.
        const QModelIndex index = m_pTableView->indexAt(cell->geometry().topLeft());
        if (index.isValid())
            m_pTableView->setCurrentIndex(index);
    }
    const QModelIndex current = m_pTableView->currentIndex();
    row = current.row();
    if (row < 0)
        return 0;
    const QStandardItem* item = m_pItemModel->item(m_pProxyModel->mapToSource(current).row(), ColPersonId);
    return item ? static_cast<unsigned long>(item->data(Qt::UserRole).toULongLong() & 0xffffffffULL) : 0;
}

void ACSUserManagerWidget::OnBtnClickListEdit()
{
    int row = -1;
    const unsigned long code = GetClickedPersonCode(row, false);
    if (code == 0)
        return;
    const MeridModel::_PERSON person = StoredPerson(code);
    ACSUserDlg* dialog = PersonDialog();
    if (!dialog)
        return;
    dialog->SetPerson(person);
    dialog->exec();
}

void ACSUserManagerWidget::OnBtnClickListDelete()
{
    int row = -1;
    const unsigned long code = GetClickedPersonCode(row, false);
    if (code == 0 || !ConfirmRowAction(tr("Are you sure to delete?")))
        return;
    // The controllers first: a failed download leaves the person whole, here and in the logic module.
    if (!DownloadPersonChange({code}, MeridModel::RightUserDeleted))
        return;
    if (m_services.accessControl) {
        m_services.accessControl->DeletePerson(static_cast<int64_t>(code));
        m_services.accessControl->DeletePersonCards(static_cast<int64_t>(code));
    }
    const bool deleted =
        DeleteStoredPersons(this, staticMetaObject.className(), m_services.personStore, {static_cast<qint64>(code)});
    // The download may have refilled the table: the row is looked up again. A person the store kept stays.
    const int current = deleted ? FindPersonRow(code) : -1;
    if (current >= 0) {
        DropOperationCell(current);
        m_pItemModel->removeRow(current);
    }
    RefillCurrentPage();
    m_pUi->m_pAcsDepTreeWidget->UpdateDepPersonCount(m_uCurDepID);
    if (m_services.personStore)
        m_services.personStore->SendSignalRefreshPerson(this);
}

void ACSUserManagerWidget::OnBtnClickListLabelBtn(int iBtnType)
{
    int row = -1;
    const unsigned long code = GetClickedPersonCode(row, true);
    if (code == 0)
        return;
    // A refresh during the download may replace the row's cell; the pointer then goes null.
    QPointer<TableListOperateBtn> cell = qobject_cast<TableListOperateBtn*>(sender());
    if (iBtnType == 0) {
        ReportRowCardLost(code, cell);
        return;
    }
    if (iBtnType != 2 && iBtnType != 3)
        return;
    const bool freeze = iBtnType == 2;
    if (!ConfirmRowAction(freeze ? tr("Are you sure to freeze?") : tr("Are you sure to unfreeze?")))
        return;
    if (!cell)
        return;
    if (!DownloadPersonChange({code}, freeze ? MeridModel::RightUserCardFrozen : MeridModel::RightUserCardUnfrozen)) {
        // The download's window may have said it finished: the controllers took the card, the store then
        // refused it. The row keeps offering the same action, which sends and stores the state again.
        ShowPrompt(freeze ? tr("Freezing the card did not finish: the controllers or the person store did not "
                               "take it. Freeze the card again.")
                          : tr("Unfreezing the card did not finish: the controllers or the person store did not "
                               "take it. Unfreeze the card again."));
        return;
    }
    // The download may have replaced the row's cell.
    if (cell)
        cell->SetFreezeMode(!freeze);
    MeridModel::_PERSON person;
    if (m_services.personStore && m_services.personStore->GetPersonByID(static_cast<qint64>(code), person)) {
        person.cardState = (person.cardState & ~1) + (freeze ? 1 : 0);
        m_services.personStore->UpdatePerson(person.personCode, person);
        m_services.personStore->UpdatePersonInfoToDB(person.personCode, person);
    }
    if (m_services.personStore)
        m_services.personStore->SendSignalRefreshPerson(this);
}

void ACSUserManagerWidget::ReportRowCardLost(unsigned long code, TableListOperateBtn* sourceCell)
{
    QPointer<TableListOperateBtn> cell = sourceCell;
    if (!ConfirmRowAction(tr("Are you sure to report loss?")) || !m_services.personStore)
        return;
    MeridModel::_PERSON person;
    m_services.personStore->GetPersonByID(static_cast<qint64>(code), person);
    if (person.personCode != static_cast<qint64>(code))
        return;
    if (!DownloadPersonChange({code}, MeridModel::RightUserCardLost)) {
        ShowPrompt(tr("Reporting the loss did not finish: the controllers or the person store did not take it. "
                      "Report the loss again."));
        return;
    }
    const bool wasFrozen = (person.cardState & 1) != 0;
    person.cardState = 2;
    person.cardNo.clear();
    // The download has stored the lost state; the card number goes here. A store that keeps it keeps the
    // row as it is, and the same button tries again.
    if (m_services.personStore->UpdatePersonInfoToDB(person.personCode, person) != 0) {
        ShowPrompt(tr("The lost card is not saved: the person store could not be written. Report the loss again."));
        return;
    }
    m_services.personStore->UpdatePerson(person.personCode, person);
    m_services.personStore->UpdatePersonIDCardNO(person.personCode, person.personCode, QString());
    if (cell && wasFrozen)
        cell->SetFreezeMode(true);
    if (cell) {
        cell->SetLostReportEnabled(false);
        cell->SetFreezeEnabled(false);
    }
    const int row = FindPersonRow(code);
    if (row >= 0) {
        if (QStandardItem* card = m_pItemModel->item(row, ColCardNo))
            card->setText(QString());
        if (TableListOperateBtn* shown = RowOperationCell(row)) {
            shown->SetLostReportEnabled(false);
            shown->SetFreezeEnabled(false);
            shown->SetFreezeMode(true);
        }
    }
}

QString ACSUserManagerWidget::BuildQRCodeText(const QString& card) const
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    std::string extra;
    const std::string cipher =
        MeridSecurity::QRCodeEncrypt((stamp + QLatin1String(kQRFixedField)).toStdString(), card.toStdString(), extra);
    const QString separator = QLatin1String(kQRSeparator);
    return stamp + separator + QLatin1String(kQRFixedField) + separator + QString::fromStdString(extra) + separator
           + QString::fromStdString(cipher);
}

void ACSUserManagerWidget::OnBtnClickListQRCode()
{
    int row = -1;
    const unsigned long code = GetClickedPersonCode(row, false);
    if (code == 0)
        return;
    const MeridModel::_PERSON person = StoredPerson(code);
    delete m_pQRCodeDlg;
    m_pQRCodeDlg = new Facetta::CDisplayQRcodeDlg(this);
    Facetta::CDisplayQRcodeDlg* dialog = m_pQRCodeDlg;
    dialog->SetQRCodeValue(BuildQRCodeText(person.cardNo), person.cardNo);
    connect(dialog, &Facetta::CDisplayQRcodeDlg::SignalRefreshTimeout, this,
            &ACSUserManagerWidget::OnRefreshQRCode);
    dialog->exec();
    // A second request while this one was open has already replaced (and deleted) it.
    if (m_pQRCodeDlg == dialog) {
        delete m_pQRCodeDlg;
        m_pQRCodeDlg = nullptr;
    }
}

void ACSUserManagerWidget::OnRefreshQRCode(QString strInitValue)
{
    if (!m_pQRCodeDlg)
        return;
    m_pQRCodeDlg->SetQRCodeValue(BuildQRCodeText(strInitValue), strInitValue);
}
