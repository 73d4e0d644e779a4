// The mass-send-card dialog's reader picker: the online access-control controllers with their doors and
// readers (through sub-controllers on a centralised controller), and the choice of one reader.
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"

#include <QTreeWidget>

#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "facetta/vocombobox.h"

void ACSMassSendCardDlg::BuildControllerTree()
{
    m_lSelectedController = 0;
    m_pUi->treeWidgetController->clear();
    if (m_services.deviceManager)
        ControllerReaderItems::AddOnlineControllers(m_pUi->treeWidgetController, m_services.deviceManager,
                                                    m_services.treeExpand, m_services.rightManager);
}

void ACSMassSendCardDlg::OnSelectCmbController()
{
    const QRect combo = m_pUi->cboSendToType->geometry();
    QTreeWidget* tree = m_pUi->treeWidgetController;
    tree->setGeometry(combo.left(), combo.top() + combo.height() + 20, combo.width() + 20, height() / 3);
    tree->show();
    tree->raise();
}

void ACSMassSendCardDlg::OnClickControllerTreeItem(QTreeWidgetItem* pCurrentItem, int iIndex)
{
    Q_UNUSED(iIndex);
    if (!pCurrentItem || !pCurrentItem->parent())
        return;
    m_pUi->cboSendToType->clear();
    const int readerNo = pCurrentItem->data(0, kReaderRole).toInt();
    // Controllers, sub-controllers and doors only open the way to their readers.
    if (readerNo <= 0)
        return;
    m_lSelectedController = pCurrentItem->data(0, kDeviceRole).toLongLong();
    m_pUi->cboSendToType->setEditText(pCurrentItem->text(0));
    m_iSelectedReader = readerNo;
    m_pUi->treeWidgetController->hide();
}
