#pragma once

#include <mutex>

#include <QString>

namespace Cardix {

// The card issuer: the desk reader through which cards are issued, in the send-card mode the
// access-control pages choose (card type, reader text, flag), and from which cards are read.
// Here the desk is simulated: a test attaches it, lays a card on it and lifts it through the Sim* hooks.
// While reading is ordered (in the CPU-card send mode, type 2, as soon as it is open) ReadIDICCardNo gives
// the raw number of the card lying there at every poll, as the real desk does, until it is lifted or
// another card is laid.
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
    // True while the issuer is open and reading was ordered (some page already runs it).
    bool Running_Now() const;
    // Forgets the card read last. The desk reports the lying card at every poll anyway, so here this is
    // only counted.
    void ClearPreCardNo();

    // --- simulated desk ---
    // Plugging the issuer in or out; out also closes it and ends reading.
    void SimAttach(bool attached);
    // A card laid on the desk; it is read only while reading is ordered.
    void SimPresentCard(const QString& cardNo);
    // The card lying on the desk is taken away.
    void SimLiftCard();
    bool SimIsOpen() const;
    bool SimIsReading() const;
    int SimPromptCount() const;
    int SimReadOrderCount() const;
    int SimClearCount() const;

private:
    mutable std::mutex m_mutex;
    int m_type = 0;
    QString m_text;
    int m_flag = 0;
    bool m_attached = false;
    bool m_open = false;
    bool m_reading = false;
    QString m_lyingCard;
    int m_clears = 0;
    int m_prompts = 0;
    int m_readOrders = 0;
};

} // namespace Cardix
