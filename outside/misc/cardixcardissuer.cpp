#include "misc/cardixcardissuer.h"

namespace Cardix {

namespace {
constexpr int kCpuCardType = 2;
}

void CardIssuer::SetSendCardMode(int type, const QString& text, int flag)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_type = type;
    m_text = text;
    m_flag = flag;
}

void CardIssuer::GetSendCardMode(int& type, QString& text, int& flag) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    type = m_type;
    text = m_text;
    flag = m_flag;
}

bool CardIssuer::FindReadCardDevice(const QString&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_attached;
}

bool CardIssuer::OpenReadCardDevice(const QString&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = m_attached;
    return m_open;
}

void CardIssuer::SendSuccessPrompt()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_open)
        ++m_prompts;
}

void CardIssuer::SendReadCardOrder()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open)
        return;
    ++m_readOrders;
    m_reading = true;
}

bool CardIssuer::ReadIDICCardNo(QString& cardNo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A CPU-card issuer reads as soon as it is open; the others wait for the read order.
    const bool reading = m_reading || (m_open && m_type == kCpuCardType);
    if (!reading || m_lyingCard.isEmpty())
        return false;
    cardNo = m_lyingCard;
    return true;
}

void CardIssuer::StopReadCard()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reading = false;
}

bool CardIssuer::Running_Now() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open && m_reading;
}

void CardIssuer::ClearPreCardNo()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_clears;
}

void CardIssuer::SimAttach(bool attached)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_attached = attached;
    if (!attached) {
        m_open = false;
        m_reading = false;
        m_lyingCard.clear();
    }
}

void CardIssuer::SimPresentCard(const QString& cardNo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_attached)
        m_lyingCard = cardNo.trimmed().toUpper();
}

void CardIssuer::SimLiftCard()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lyingCard.clear();
}

bool CardIssuer::SimIsOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open;
}

bool CardIssuer::SimIsReading() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reading;
}

int CardIssuer::SimPromptCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_prompts;
}

int CardIssuer::SimReadOrderCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_readOrders;
}

int CardIssuer::SimClearCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clears;
}

} // namespace Cardix
