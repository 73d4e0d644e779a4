#pragma once

#include <mutex>

#include <QString>

namespace Cardix {

// The card issuer: the desk reader through which cards are issued, in the send-card mode the
// access-control pages choose (card type, reader text, flag).
class CardIssuer
{
public:
    CardIssuer() = default;
    ~CardIssuer() = default;
    CardIssuer(const CardIssuer&) = delete;
    CardIssuer& operator=(const CardIssuer&) = delete;

    void SetSendCardMode(int type, const QString& text, int flag);
    void GetSendCardMode(int& type, QString& text, int& flag) const;

private:
    mutable std::mutex m_mutex;
    int m_type = 0;
    QString m_text;
    int m_flag = 0;
};

} // namespace Cardix
