#include "VideoTalk/CardManager/videotalkpersondatamanage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>

#include "misc/cardixcardissuer.h"

namespace {
constexpr int kSendCardMode = 1;
constexpr int kPromptToOrderMs = 1000;
constexpr int kPollMs = 100;
}

void VideoTalkPersonDataManage::StartReadCard()
{
    if (m_readStarted || !m_cardIssuer)
        return;
    if (m_cardIssuer->Running_Now()) {
        m_readStarted = true;
    } else {
        m_readStarted = m_cardIssuer->FindReadCardDevice(QString());
        if (m_readStarted)
            m_readStarted = m_cardIssuer->OpenReadCardDevice(QString());
        if (!m_readStarted)
            return;
    }
    m_cardIssuer->SetSendCardMode(kSendCardMode, QString(), 0);
    m_cardIssuer->SendSuccessPrompt();

    // The desk needs a moment after its prompt; the application keeps running meanwhile.
    QPointer<VideoTalkPersonDataManage> self(this);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kPromptToOrderMs) {
        QEventLoop pause;
        QTimer::singleShot(int(qMax<qint64>(0, kPromptToOrderMs - waited.elapsed())), &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::AllEvents);
    }
    // Stopped (or gone) while waiting: the order would leave the desk reading for nobody.
    if (!self || !m_readStarted)
        return;

    m_cardIssuer->SendReadCardOrder();
    m_readTimer.stop();
    disconnect(&m_readTimer, &QTimer::timeout, this, &VideoTalkPersonDataManage::OnTimerReadCard);
    connect(&m_readTimer, &QTimer::timeout, this, &VideoTalkPersonDataManage::OnTimerReadCard);
    m_readTimer.start(kPollMs);
    m_reading = false;
}

void VideoTalkPersonDataManage::OnTimerReadCard()
{
    if (m_reading || !m_cardIssuer)
        return;
    m_reading = true;
    QString cardNo;
    const bool read = m_cardIssuer->ReadIDICCardNo(cardNo);
    QPointer<VideoTalkPersonDataManage> self(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!self)
        return;
    m_reading = false;
    if (read && !cardNo.isEmpty())
        emit SignalReadCard(cardNo);
}

void VideoTalkPersonDataManage::StopReadCard()
{
    if (!m_readStarted)
        return;
    if (m_cardIssuer)
        m_cardIssuer->StopReadCard();
    m_readStarted = false;
    m_reading = false;
    m_readTimer.stop();
    disconnect(&m_readTimer, &QTimer::timeout, this, &VideoTalkPersonDataManage::OnTimerReadCard);
}

bool VideoTalkPersonDataManage::IsReadCardStarted() const
{
    return m_readStarted;
}
