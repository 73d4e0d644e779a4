// The card of a new visitor: read at a chosen reader of an online controller (the swipe arrives as an
// access-control event from the alarm hub) or from the desk card issuer, which a timer connects and polls.
#include "ACS/ACSVisitor/visitordetailinfowidget.h"

#include <QThread>
#include <QTreeWidget>

#include "ACS/ACSMainControl/acsaccessrecord.h"
#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "ACS/ACSVisitor/visitordetailinfoform.h"
#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxlineedit.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"

namespace {
constexpr int kRouteIssuer = 0;
constexpr int kRouteController = 1;
constexpr int kConnectStepMs = 1000;
constexpr int kPollMs = 100;
constexpr int kIssuerWithoutOrder = 2;
constexpr int kPauseBeforeOrderMs = 1000;
constexpr int kTreeMaxHeight = 200;
} // namespace

void VisitorDetailInfoWidget::StartCardRoute()
{
    if (ui->SelectCardIDType->currentIndex() == kRouteController) {
        RegisterCardEventListener();
        return;
    }
    UnregisterCardEventListener();
    connect(&m_connectTimer, &QTimer::timeout, this, &VisitorDetailInfoWidget::OnUpdateCardReadding,
            Qt::UniqueConnection);
    m_connectTimer.start(kConnectStepMs);
}

void VisitorDetailInfoWidget::LoadControllerTree()
{
    m_controllerTree->clear();
    if (m_deviceManager)
        ControllerReaderItems::AddOnlineControllers(m_controllerTree, m_deviceManager, m_treeExpand, m_rights);
}

void VisitorDetailInfoWidget::OnSelectReadCard(int index)
{
    if (index == kRouteIssuer) {
        UnregisterCardEventListener();
        connect(&m_connectTimer, &QTimer::timeout, this, &VisitorDetailInfoWidget::OnUpdateCardReadding,
                Qt::UniqueConnection);
        m_connectTimer.start(kConnectStepMs);
        ui->EditPersonCardNO->clear();
        ui->EditPersonCardNO->setEnabled(true);
        m_controllerTree->hide();
        m_controllerMode = false;
        return;
    }
    if (index != kRouteController)
        return;
    m_pollTimer.stop();
    disconnect(&m_pollTimer, &QTimer::timeout, this, &VisitorDetailInfoWidget::OnTimerReadCard);
    m_connectTimer.stop();
    disconnect(&m_connectTimer, &QTimer::timeout, this, &VisitorDetailInfoWidget::OnUpdateCardReadding);
    if (m_cardIssuer)
        m_cardIssuer->StopReadCard();
    ui->EditPersonCardNO->clear();
    ui->EditPersonCardNO->setEnabled(false);
    // The combo sits in the form's grid: place the tree in the form's own coordinates.
    const QWidget* combo = ui->SelectCardIDType;
    const QPoint topLeft = combo->mapTo(this, QPoint(0, 0));
    m_controllerTree->setGeometry(topLeft.x(), topLeft.y() + combo->height() + 1, combo->width(),
                                  qMin(height() / 3, kTreeMaxHeight));
    m_controllerTree->show();
    m_controllerTree->raise();
    m_controllerMode = true;
}

void VisitorDetailInfoWidget::OnClickControllerTreeItem(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    if (!item || !item->parent())
        return;
    const int readerNumber = item->data(0, ControllerReaderItems::kRoleReader).toInt();
    if (readerNumber <= 0)
        return;
    m_readerDevice = item->data(0, ControllerReaderItems::kRoleDevice).toLongLong();
    ui->SelectCardIDType->setEditText(item->text(0));
    m_readerNumber = readerNumber;
    m_controllerTree->hide();
    emit sgnCollerReadCardID();
}

void VisitorDetailInfoWidget::OnCollerReadCardID()
{
    if (m_readerNumber == -1) {
        Notify(tr("Select Readding."));
        return;
    }
    RegisterCardEventListener();
}

void VisitorDetailInfoWidget::RegisterCardEventListener()
{
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    const QSharedPointer<AlarmSchemeManager> schemes = AlarmSchemeManager::GetInstance();
    if (!hub || !schemes)
        return;
    m_alarmHub = hub;
    m_alarmSchemes = schemes;
    m_alarmHub->AddACSListener(this);
}

void VisitorDetailInfoWidget::UnregisterCardEventListener()
{
    if (m_alarmHub)
        m_alarmHub->RemoveACSListener(this);
    m_alarmHub.reset();
    m_alarmSchemes.reset();
}

int VisitorDetailInfoWidget::OnACSEventOccur(const AlarmEvent_t& event)
{
    // The swipe's device id is read whole (64-bit), never narrowed to the record's 32-bit field.
    AcsCardSwipe swipe;
    if (!ReadCardSwipe(event, swipe) || swipe.readerNo != m_readerNumber || swipe.deviceId != m_readerDevice)
        return 0;
    if (!swipe.cardNo.isEmpty())
        ui->EditPersonCardNO->setText(m_store ? m_store->GetShowCardNumber(swipe.cardNo) : swipe.cardNo);
    return 0;
}

int VisitorDetailInfoWidget::OnACSEventDisappear(const AlarmEvent_t& event)
{
    Q_UNUSED(event)
    return 0;
}

void VisitorDetailInfoWidget::ConnectCardIssuer()
{
    if (m_cardIssuer && m_cardIssuer->FindReadCardDevice(QString()))
        m_issuerOpened = m_cardIssuer->OpenReadCardDevice(QString());
}

void VisitorDetailInfoWidget::OnUpdateCardReadding()
{
    ConnectCardIssuer();
    if (ui->EditPersonCardNO->text().isEmpty()) {
        if (m_issuerOpened) {
            ui->EditPersonCardNO->setPlaceholderText(tr("It's successful to connect card readding."));
            // A read under way goes on: ordering it again every second would hold the form in the pause
            // before the order nearly all the time.
            if (!m_pollTimer.isActive())
                StartIssuerRead();
        } else {
            ui->EditPersonCardNO->setPlaceholderText(tr("It's failure to connect card readding."));
            // The issuer is gone: once it is back it needs a new read order.
            m_pollTimer.stop();
        }
    }
    m_issuerOpened = false;
}

void VisitorDetailInfoWidget::StartIssuerRead()
{
    int type = 0;
    QString text;
    int number = 0;
    if (m_store)
        m_store->GetCardIssuerType(type, text, number);
    if (type != kIssuerWithoutOrder) {
        // The issuer takes its read order only after a pause.
        QThread::msleep(kPauseBeforeOrderMs);
        if (m_cardIssuer)
            m_cardIssuer->SendReadCardOrder();
    }
    ui->EditPersonCardNO->clear();
    connect(&m_pollTimer, &QTimer::timeout, this, &VisitorDetailInfoWidget::OnTimerReadCard, Qt::UniqueConnection);
    m_pollTimer.start(kPollMs);
    m_issuerOpened = false;
}

void VisitorDetailInfoWidget::OnTimerReadCard()
{
    if (m_readBusy || !m_cardIssuer)
        return;
    m_readBusy = true;
    QString cardNo;
    if (m_cardIssuer->ReadIDICCardNo(cardNo) && !cardNo.isEmpty())
        ui->EditPersonCardNO->setText(m_store ? m_store->GetShowCardNumber(cardNo) : cardNo);
    m_readBusy = false;
}

void VisitorDetailInfoWidget::StopCardReading()
{
    m_pollTimer.stop();
    disconnect(&m_pollTimer, &QTimer::timeout, this, &VisitorDetailInfoWidget::OnTimerReadCard);
    if (m_cardIssuer)
        m_cardIssuer->StopReadCard();
    m_issuerOpened = false;
    m_connectTimer.stop();
    disconnect(&m_connectTimer, &QTimer::timeout, this, &VisitorDetailInfoWidget::OnUpdateCardReadding);
    UnregisterCardEventListener();
}
