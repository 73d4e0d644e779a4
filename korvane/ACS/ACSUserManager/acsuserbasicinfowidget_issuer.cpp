// The desk card issuer road of the basic information page: probing the issuer, starting and stopping
// the reading, and the two timers that keep its state shown and poll it for cards.
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"

#include <QEvent>
#include <QLineEdit>
#include <QThread>
#include <QTreeWidget>

#include "ACS/ACSUserManager/acstreewidget.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "lxgui/lxlineedit.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"

namespace {
constexpr int kCpuCardIssuer = 2;
constexpr int kPromptToOrderMs = 1000;
constexpr int kReadCardPollMs = 100;
}

void ACSUserBasicInfoWidget::ProbeCardIssuer()
{
    if (m_cardIssuer && m_cardIssuer->FindReadCardDevice(QString()))
        m_readerOpened = m_cardIssuer->OpenReadCardDevice(QString());
}

bool ACSUserBasicInfoWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EditPersonCardNO && event->type() == QEvent::MouseButtonPress)
        emit sgnclickEdit(ui->EditPersonCardNO->text());
    return QWidget::eventFilter(watched, event);
}

void ACSUserBasicInfoWidget::OnClickEdit(const QString&)
{
    if (!m_cardEditable || m_controllerMode)
        return;
    const int maxLength = m_store ? m_store->GetCardShowMaxLenth() : 16;
    if (ui->EditPersonCardNO->text().size() > maxLength)
        ui->EditPersonCardNO->clear();
    ui->EditPersonCardNO->setMaxLength(maxLength);
    if (m_needProbeReader) {
        ProbeCardIssuer();
        m_needProbeReader = false;
    }
    StartCardReading();
}

void ACSUserBasicInfoWidget::StartCardReading()
{
    if (!m_readerOpened || !m_cardIssuer)
        return;
    int type = 0;
    QString text;
    int number = 0;
    if (m_store)
        m_store->GetCardIssuerType(type, text, number);
    if (type != kCpuCardIssuer) {
        m_cardIssuer->SendSuccessPrompt();
        // The issuer needs the pause between its beep and the read order.
        QThread::msleep(kPromptToOrderMs);
        m_cardIssuer->SendReadCardOrder();
    }
    ui->EditPersonCardNO->clear();
    connect(&m_readCardTimer, &QTimer::timeout, this, &ACSUserBasicInfoWidget::OnTimerReadCard, Qt::UniqueConnection);
    m_readCardTimer.start(kReadCardPollMs);
    m_readerOpened = false;
}

void ACSUserBasicInfoWidget::StopCardReading()
{
    m_cardEditable = true;
    m_readCardTimer.stop();
    disconnect(&m_readCardTimer, &QTimer::timeout, this, &ACSUserBasicInfoWidget::OnTimerReadCard);
    if (m_cardIssuer)
        m_cardIssuer->StopReadCard();
    m_readerOpened = false;
    m_photoName = QString();
    m_departmentTree->hide();
    m_readerStateTimer.stop();
    disconnect(&m_readerStateTimer, &QTimer::timeout, this, &ACSUserBasicInfoWidget::OnUpdateCardReadding);
}

void ACSUserBasicInfoWidget::OnTimerReadCard()
{
    if (!m_cardIssuer)
        return;
    QString cardNo;
    if (m_cardIssuer->ReadIDICCardNo(cardNo) && !cardNo.isEmpty())
        ui->EditPersonCardNO->setText(m_store ? m_store->GetShowCardNumber(cardNo) : cardNo);
}

void ACSUserBasicInfoWidget::OnUpdateCardReadding()
{
    ProbeCardIssuer();
    if (ui->EditPersonCardNO->text().isEmpty()) {
        ui->EditPersonCardNO->setText(QString());
        ui->EditPersonCardNO->setPlaceholderText(m_readerOpened ? tr("It's successful to connect card readding.")
                                                                : tr("It's failure to connect card readding."));
    }
    m_readerOpened = false;
}
