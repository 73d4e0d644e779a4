#include "misc/cardixcardissuer.h"

namespace Cardix {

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

} // namespace Cardix
