// The resident page's card operations: issuing cards, editing and deleting residents, report of loss,
// freeze and unfreeze, and the wait for the store's download to the door stations.
#include "VideoTalk/videotalkpersonmanager.h"

#include <QList>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "VideoTalk/CardManager/videotalkaddcarddlg.h"
#include "VideoTalk/CardManager/videotalkeditcarddlg.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/ostablelistoperatebtn.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"

namespace {

constexpr int kMaxPersons = 10000;
// Seconds the page waits for the end of a download before it gives up on the result.
constexpr int kDownloadTimeoutSeconds = 1000;

} // namespace

void VideoTalkPersonManager::OnAddCard()
{
    if (m_iCurrentDepartment == 0) {
        Notice(tr("Select a department first."));
        return;
    }
    if (m_pStore->GetAllPersonCount() >= quint64(kMaxPersons)) {
        Notice(tr("The max count of persons is 10000."));
        return;
    }
    m_pAddDlg = new VideoTalkAddCardDlg(this);
    // An empty name makes the dialog show the organisation's path.
    m_pAddDlg->InitDialog(m_iCurrentDepartment, QString());
    const int result = LXGUI::LXModalHook::ExecDialog(m_pAddDlg);
    delete m_pAddDlg;
    m_pAddDlg = nullptr;
    if (result == QDialog::Accepted) {
        ClearSortIndicator();
        ReloadFirstPage();
    }
}

qint64 VideoTalkPersonManager::GetClickedPersonId(int& row, bool fromLabelButton)
{
    row = -1;
    QObject* source = sender();
    if (!source || !m_pTableView)
        return 0;
    // Report loss and the freeze toggle speak through the row widget; Modify and Delete are its buttons.
    QObject* cellObject = fromLabelButton ? source : source->parent();
    auto* cell = qobject_cast<QWidget*>(cellObject);
    if (!cell)
        return 0;
    const QModelIndex index = m_pTableView->indexAt(cell->geometry().topLeft());
    m_pTableView->setCurrentIndex(index);
    row = index.row();
    if (row < 0)
        return 0;
    return RowPersonId(row);
}

void VideoTalkPersonManager::OnBtnClickListEdit()
{
    int row = -1;
    const qint64 id = GetClickedPersonId(row, false);
    if (id == 0)
        return;
    EditPerson(id, row);
}

void VideoTalkPersonManager::EditPerson(qint64 id, int row)
{
    Person person;
    if (!m_pStore->GetPerson(id, person))
        return;
    m_pEditDlg = new VideoTalkEditCardDlg(this, m_pStore);
    m_pEditDlg->SetPersonInfo(person);
    const int result = LXGUI::LXModalHook::ExecDialog(m_pEditDlg);
    delete m_pEditDlg;
    m_pEditDlg = nullptr;
    if (result == QDialog::Accepted && m_pStore->GetPerson(id, person))
        UpdatePersonRow(person, row);
}

void VideoTalkPersonManager::OnDoubleClickedTableIndex(const QModelIndex& index)
{
    const int row = index.row();
    const qint64 id = RowPersonId(row);
    if (id <= 0)
        return;
    EditPerson(id, row);
}

void VideoTalkPersonManager::OnClickDelete()
{
    QList<int> ticked;
    QList<qint64> ids;
    for (int row = 0; row < m_pRowModel->rowCount(); ++row) {
        const QStandardItem* item = m_pRowModel->item(row, ColumnCheck);
        if (!item || item->checkState() != Qt::Checked)
            continue;
        ticked << row;
        const qint64 id = RowPersonId(row);
        if (id > 0)
            ids << id;
    }
    if (ticked.isEmpty()) {
        Notice(tr("Select a person to delete."));
        return;
    }
    if (Ask(tr("Are you sure to delete it?")) != LXGUI::LXMessageBox::Ok)
        return;
    // Ticked rows without a stored resident stay.
    for (int row = 0; row < m_pRowModel->rowCount();) {
        const QStandardItem* item = m_pRowModel->item(row, ColumnCheck);
        if (item && item->checkState() == Qt::Checked && RowPersonId(row) > 0) {
            m_pRowModel->removeRow(row);
            row = 0;
        } else {
            ++row;
        }
    }
    ConnectDownloadEnd();
    m_pStore->DeletePersons(ids);
    BeginWaitDownload(CardDelete);
}

void VideoTalkPersonManager::OnBtnClickListDelete()
{
    int row = -1;
    const qint64 id = GetClickedPersonId(row, false);
    if (id <= 0)
        return;
    if (Ask(tr("Are you sure to delete it?")) != LXGUI::LXMessageBox::Ok)
        return;
    m_pRowModel->removeRow(row);
    ConnectDownloadEnd();
    m_pStore->DeletePerson(id);
    BeginWaitDownload(CardDelete);
}

void VideoTalkPersonManager::OnBtnClickListLabelBtn(int iBtnType)
{
    int row = -1;
    const qint64 id = GetClickedPersonId(row, true);
    if (id == 0)
        return;
    QString question;
    int kind = CardLoss;
    switch (iBtnType) {
    case 0:
        question = tr("Are you sure to report loss?");
        kind = CardLoss;
        break;
    case 2:
        question = tr("Are you sure to freeze?");
        kind = CardFreeze;
        break;
    case 3:
        question = tr("Are you sure to unfreeze?");
        kind = CardUnfreeze;
        break;
    default:
        return;
    }
    if (Ask(question) != LXGUI::LXMessageBox::Ok)
        return;
    MeridLogic::VideoTalkPersonTask_t task;
    m_pStore->GetPerson(id, task);
    if (task.id != id)
        return;
    task.operation = MeridLogic::VideoTalkPersonUpdate;
    switch (kind) {
    case CardLoss:
        task.prevCardNo = task.card.cardNo;
        task.prevCardStatus = MeridLogic::VideoTalkCardNormal;
        task.card.cardNo.clear();
        task.card.cardStatus = MeridLogic::VideoTalkCardNormal;
        task.deleteDeviceIds = task.deviceIds;
        break;
    case CardFreeze:
        task.prevCardStatus = task.card.cardStatus;
        task.card.cardStatus = MeridLogic::VideoTalkCardFrozen;
        task.updateDeviceIds = task.deviceIds;
        break;
    default:
        task.prevCardStatus = task.card.cardStatus;
        task.card.cardStatus = MeridLogic::VideoTalkCardNormal;
        task.updateDeviceIds = task.deviceIds;
        break;
    }
    ConnectDownloadEnd();
    m_pStore->DownloadCard(task);
    BeginWaitRowOperation(kind, id, row);
}

void VideoTalkPersonManager::ConnectDownloadEnd()
{
    if (m_bDownloadConnected)
        return;
    connect(m_pStore, &VideoTalkPersonDataManage::SignalResponseFinshDownCard, this,
            &VideoTalkPersonManager::OnDownloadCardFinshedResponse);
    m_bDownloadConnected = true;
}

void VideoTalkPersonManager::DisconnectDownloadEnd()
{
    if (!m_bDownloadConnected)
        return;
    disconnect(m_pStore, &VideoTalkPersonDataManage::SignalResponseFinshDownCard, this,
               &VideoTalkPersonManager::OnDownloadCardFinshedResponse);
    m_bDownloadConnected = false;
}

void VideoTalkPersonManager::BeginWaitRowOperation(int kind, qint64 id, int row)
{
    m_iPendingRow = row;
    m_iPendingPerson = id;
    BeginWaitDownload(kind);
}

void VideoTalkPersonManager::BeginWaitDownload(int kind)
{
    m_iPendingOperation = kind;
    if (m_pStore->IsDownloadFinished()) {
        // No device job was started, or all have answered already: the result at once.
        OnDownloadCardFinshedResponse(m_pStore->HasDownloadError());
        return;
    }
    m_pWaiting->SetTimeout(kDownloadTimeoutSeconds);
    m_pWaiting->StartWaiting();
}

void VideoTalkPersonManager::ShowDownloadResult(bool bError)
{
    if (bError) {
        QString error;
        if (!m_pStore->GetDownloadError(error))
            error = tr("Save User Card Failure");
        Notice(error);
        return;
    }
    switch (m_iPendingOperation) {
    case CardLoss:
        Notice(tr("Loss user card ok."));
        break;
    case CardFreeze:
        Notice(tr("Freeze user card ok."));
        break;
    case CardUnfreeze:
        Notice(tr("UnFreeze user card ok."));
        break;
    default:
        Notice(tr("Delete user card ok."));
        break;
    }
}

void VideoTalkPersonManager::OnDownloadCardFinshedResponse(const bool bError)
{
    DisconnectDownloadEnd();
    m_pWaiting->StopWaiting(true);
    ShowDownloadResult(bError);
    if (m_iPendingRow < 0) {
        RefreshCurrentPage();
    } else if (m_iPendingPerson > 0) {
        Person person;
        if (m_pStore->GetPerson(m_iPendingPerson, person))
            UpdatePersonRow(person, m_iPendingRow);
    }
    m_iPendingRow = -1;
    m_iPendingPerson = 0;
}

void VideoTalkPersonManager::OnUnNormalExit()
{
    // The time-out: the result the store reports later is not shown, and the next operation starts afresh.
    DisconnectDownloadEnd();
    m_iPendingRow = -1;
    m_iPendingPerson = 0;
}
