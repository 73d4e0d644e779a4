#pragma once

#include <QByteArray>
#include <QString>

struct AlarmEvent_t;

// A card held to a reader of a controller, as the controller's event tells it.
struct AcsCardSwipe
{
    qint64 deviceId = -1;
    int readerNo = -1;
    // Empty when the record does not hold the card text whole.
    QString cardNo;
};

// True for an event a controller sends for a card held to a reader (opened, refused, unknown card, ...)
// whose source names the device and whose record holds a decimal reader number.
bool ReadCardSwipe(const AlarmEvent_t& event, AcsCardSwipe& swipe);

// What the console reads of a controller's access-event record, as the alarm hub hands it over. A record
// may come short: every read stays inside its length, and a field the record does not hold whole counts as
// absent (empty text, open method 0).
class AcsAccessRecord
{
public:
    explicit AcsAccessRecord(const QByteArray& raw) : m_raw(raw) {}

    bool IsEmpty() const { return m_raw.isEmpty(); }

    // The verification method, taken only when 0 to 27.
    int OpenMethod() const;
    // Card number of the opening and refusal codes, in the system code page.
    QString CardNo() const;
    // Reader direction code as decimal text (2n+1 / 2n+2 on two-way doors, n+1 otherwise).
    QByteArray ReaderText() const;
    // Card number of a duress event (104) and of an unlawful card count (168).
    QString DuressCardNo() const;
    QString OverCountCardNo() const;
    // The person code the device names (and the card number of a repeated entry, 103).
    QByteArray UserID() const;

private:
    // A zero-terminated text of at most width bytes at offset; empty when the record ends inside the field.
    QByteArray Text(int offset, int width) const;

    QByteArray m_raw;
};
