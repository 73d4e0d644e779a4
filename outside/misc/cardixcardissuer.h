#pragma once

#include <mutex>

#include <QString>
#include <QStringList>

namespace Cardix {

// The card issuer: the desk reader through which cards are issued, in the send-card mode the
// access-control pages choose (card type, reader text, flag), and from which cards are read.
// Here the desk is simulated: a test attaches it and lays cards on it through the Sim* hooks; a card
// laid on it is reported once by ReadIDICCardNo while reading is ordered, in the order laid.
class CardIssuer
{
public:
    CardIssuer() = default;
    ~CardIssuer() = default;
    CardIssuer(const CardIssuer&) = delete;
    CardIssuer& operator=(const CardIssuer&) = delete;

    void SetSendCardMode(int type, const QString& text, int flag);
    void GetSendCardMode(int& type, QString& text, int& flag) const;

    // True when an issuer is attached (the port text is not looked at).
    bool FindReadCardDevice(const QString& port);
    // True when the attached issuer is open afterwards.
    bool OpenReadCardDevice(const QString& port);
    // The issuer beeps for the operator; nothing when it is not open.
    void SendSuccessPrompt();
    // The issuer starts reading the cards laid on it; nothing when it is not open.
    void SendReadCardOrder();
    // True with the number of the next card read (stored form, upper-case hexadecimal); false while
    // no card was read since the last call.
    bool ReadIDICCardNo(QString& cardNo);
    // Ends reading; cards not yet reported are dropped.
    void StopReadCard();

    // --- simulated desk ---
    // Plugging the issuer in or out; out also closes it and ends reading.
    void SimAttach(bool attached);
    // A card laid on the desk; it is read only while reading is ordered.
    void SimPresentCard(const QString& cardNo);
    bool SimIsOpen() const;
    bool SimIsReading() const;
    int SimPromptCount() const;
    int SimReadOrderCount() const;

private:
    mutable std::mutex m_mutex;
    int m_type = 0;
    QString m_text;
    int m_flag = 0;
    bool m_attached = false;
    bool m_open = false;
    bool m_reading = false;
    QStringList m_cards;
    int m_prompts = 0;
    int m_readOrders = 0;
};

} // namespace Cardix
