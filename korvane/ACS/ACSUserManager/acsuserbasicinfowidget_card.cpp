// The basic information page's card reading: the read-card source (the desk card issuer polled by
// timers, or a controller reader whose swipes come through the alarm hub) and choosing the reader.
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"

#include <QTreeWidget>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxlineedit.h"
#include "misc/cardixcardissuer.h"

namespace {
constexpr int kReaderStateMs = 1000;
constexpr int kSourceReader = 0;
constexpr int kSourceController = 1;
} // namespace

void ACSUserBasicInfoWidget::OnSelectReadCard(int index)
{
    if (index == kSourceReader) {
        UnregisterACSListener();
        connect(&m_readerStateTimer, &QTimer::timeout, this, &ACSUserBasicInfoWidget::OnUpdateCardReadding,
                Qt::UniqueConnection);
        m_readerStateTimer.start(kReaderStateMs);
        m_needProbeReader = true;
        ui->EditPersonCardNO->clear();
        ui->EditPersonCardNO->setEnabled(true);
        m_controllerTree->hide();
        m_controllerMode = false;
        return;
    }
    if (index != kSourceController)
        return;
    m_readCardTimer.stop();
    disconnect(&m_readCardTimer, &QTimer::timeout, this, &ACSUserBasicInfoWidget::OnTimerReadCard);
    m_readerStateTimer.stop();
    disconnect(&m_readerStateTimer, &QTimer::timeout, this, &ACSUserBasicInfoWidget::OnUpdateCardReadding);
    if (m_cardIssuer)
        m_cardIssuer->StopReadCard();
    ui->EditPersonCardNO->clear();
    ui->EditPersonCardNO->setEnabled(false);
    // The box may sit in a layout of its own: place the tree in the page's coordinates.
    const QWidget* box = ui->SelectCardIDType;
    const QPoint topLeft = box->mapTo(this, QPoint(0, 0));
    m_controllerTree->setGeometry(topLeft.x(), topLeft.y() + box->height(), box->width(), height() / 3);
    m_controllerTree->show();
    m_controllerTree->raise();
    m_controllerMode = true;
}

void ACSUserBasicInfoWidget::OnClickControllerTreeItem(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    if (!item || !item->parent())
        return;
    const int readerNo = item->data(0, kRoleControllerReader).toInt();
    if (readerNo < 1)
        return;
    m_controllerDeviceId = item->data(0, kRoleControllerDevice).toLongLong();
    ui->SelectCardIDType->setEditText(item->text(0));
    m_controllerReaderNo = readerNo;
    m_controllerTree->hide();
    emit sgnCollerReadCardID();
}

void ACSUserBasicInfoWidget::OnCollerReadCardID()
{
    RegisterACSListener(AlarmEventManager::GetInstance(), AlarmSchemeManager::GetInstance());
}
