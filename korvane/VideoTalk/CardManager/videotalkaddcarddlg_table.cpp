#include "VideoTalk/CardManager/videotalkaddcarddlg.h"

#include <QList>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "ui_videotalkaddcarddlg.h"

namespace {
constexpr int kKeyCountRole = 266;

QStandardItem* TextItem(const std::string& text)
{
    auto* item = new QStandardItem(QString::fromStdString(text));
    item->setData(3, kKeyCountRole);
    return item;
}
} // namespace

void VideoTalkAddCardDlg::AddTableRow(const VideoTalkPersonTask_t& task)
{
    // Numbers are handed out from the row count and never renumbered: after a deletion the next row may
    // repeat the number of the last one.
    auto* number = new QStandardItem(QString::number(m_pTableModel->rowCount() + 1));
    number->setCheckable(false);
    QStandardItem* card = TextItem(task.card.cardNo);
    card->setData(QString::number(task.id), Qt::UserRole);
    QList<QStandardItem*> row;
    row << number << card << TextItem(task.name) << TextItem(task.roomCode) << new QStandardItem();
    m_pTableModel->appendRow(row);

    auto* cell = new ACSTableOperateItemWidget(this);
    cell->AddOperateButton(ACSTableOperateItemWidget::BtnDelete);
    if (QPushButton* button = cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete))
        connect(button, &QAbstractButton::clicked, this,
                QOverload<>::of(&VideoTalkAddCardDlg::OnTableItemDeleteClicked));
    const QModelIndex source = m_pTableModel->index(m_pTableModel->rowCount() - 1, ColOperation);
    m_pUi->tbvSelectedUsers->setIndexWidget(m_pProxy->mapFromSource(source), cell);
    ShowRowCount();
}

void VideoTalkAddCardDlg::ShowRowCount()
{
    const int rows = m_pTableModel->rowCount();
    m_pUi->lbUsersListCountValue->setText(QString::number(rows));
    SetButtonVisible(Ok, rows > 0);
}

void VideoTalkAddCardDlg::RemoveRow(int row)
{
    if (row < 0 || row >= m_pTableModel->rowCount())
        return;
    const std::string cardNo = m_pTableModel->index(row, ColCardNo).data().toString().toStdString();
    for (int i = 0; i < m_batch.size(); ++i) {
        if (m_batch.at(i).card.cardNo == cardNo) {
            m_batch.removeAt(i);
            break;
        }
    }
    m_pTableModel->removeRow(row);
    ShowRowCount();
}

void VideoTalkAddCardDlg::OnTableItemDeleteClicked()
{
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button || !button->parentWidget())
        return;
    QWidget* cell = button->parentWidget();
    if (!Confirm(tr("Are you sure to delete the person?")))
        return;
    const QModelIndex index = m_pUi->tbvSelectedUsers->indexAt(cell->pos());
    if (!index.isValid())
        return;
    RemoveRow(m_pProxy->mapToSource(index).row());
}

void VideoTalkAddCardDlg::OnTableItemDeleteClicked(const QModelIndex& index,
                                                   LXGUI::struTreeViewData::LXItemDataRole enumItemRole)
{
    if (enumItemRole != LXGUI::struTreeViewData::PixmapRole0 || !index.isValid())
        return;
    if (!Confirm(tr("Are you sure to delete the person?")))
        return;
    const int row = index.model() == m_pProxy ? m_pProxy->mapToSource(index).row() : index.row();
    RemoveRow(row);
}

void VideoTalkAddCardDlg::OnDelUserClicked()
{
    QList<int> checked;
    for (int row = 0; row < m_pTableModel->rowCount(); ++row) {
        const QStandardItem* item = m_pTableModel->item(row, ColNo);
        if (item && item->checkState() == Qt::Checked)
            checked << row;
    }
    if (checked.isEmpty()) {
        ShowInformation(tr("Be true select one data"));
        return;
    }
    if (!Confirm(tr("Are you sure to delete selected users?")))
        return;
    for (int i = checked.size() - 1; i >= 0; --i)
        RemoveRow(checked.at(i));
}

void VideoTalkAddCardDlg::OnClearClicked()
{
    if (!Confirm(tr("Are you sure to clear user?")))
        return;
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());
    m_batch.clear();
    ShowRowCount();
}
