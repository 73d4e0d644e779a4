#include "ACS/ACSAuthorityManager/Download/acsdownrecords.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

void SplitRecordTimeNow(int32_t fields[6])
{
    // Every record of a download is stamped: the local time is worked out once a second per thread, not for
    // each record, since the conversion takes the time zone's lock that all device streams share.
    thread_local qint64 second = -1;
    thread_local int32_t split[6] = {};
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (now != second) {
        SplitRecordTime(QDateTime::fromSecsSinceEpoch(now), split);
        second = now;
    }
    std::copy(split, split + 6, fields);
}

namespace {
// The parts of a card record a download writes: up to the first reserved block, and from the anti-passback
// doors to the last reserved block. What lies between and after is zero in every record made here.
constexpr size_t kHeadEnd = offsetof(CardRecord_t, reserved4);
constexpr size_t kTailBegin = offsetof(CardRecord_t, nAntiPassDoorCount);
constexpr size_t kTailEnd = offsetof(CardRecord_t, reserved6);
} // namespace

namespace {

// Every entry of a download unpacks its 45 KB record at least twice (made, then sent), a million entries in
// a large download: the records of a thread are used again, with their filled parts made blank again,
// instead of a new record zeroed each time. The rest of a record is never written here: it stays zero.
constexpr size_t kSpareRecords = 4;

const CardRecord_t& BlankRecord()
{
    static const CardRecord_t blank;
    return blank;
}

// Set once the thread's spares are gone (its end): an entry freed after that frees its record.
thread_local bool t_sparesGone = false;

struct SpareRecords
{
    std::vector<std::unique_ptr<CardRecord_t>> records;
    ~SpareRecords() { t_sparesGone = true; }
};

SpareRecords* Spares()
{
    thread_local SpareRecords spares;
    return t_sparesGone ? nullptr : &spares;
}

std::unique_ptr<CardRecord_t> TakeRecord()
{
    SpareRecords* spares = Spares();
    if (!spares || spares->records.empty())
        return std::unique_ptr<CardRecord_t>(new CardRecord_t);
    std::unique_ptr<CardRecord_t> record = std::move(spares->records.back());
    spares->records.pop_back();
    return record;
}

// The record's fingerprint data is no longer its own.
void GiveBackRecord(std::unique_ptr<CardRecord_t> record)
{
    SpareRecords* spares = record ? Spares() : nullptr;
    if (!spares || spares->records.size() >= kSpareRecords)
        return;
    auto* bytes = reinterpret_cast<char*>(record.get());
    const auto* blank = reinterpret_cast<const char*>(&BlankRecord());
    memcpy(bytes, blank, kHeadEnd);
    memcpy(bytes + kTailBegin, blank + kTailBegin, kTailEnd - kTailBegin);
    spares->records.push_back(std::move(record));
}

} // namespace

CardDownInfo_t::CardDownInfo_t() : m_card(TakeRecord()) {}

CardDownInfo_t::~CardDownInfo_t()
{
    delete[] (m_card ? m_card->pFingerprintData : m_packedFingerprintData);
    GiveBackRecord(std::move(m_card));
}

CardRecord_t& CardDownInfo_t::Card()
{
    Unpack();
    return *m_card;
}

const CardRecord_t& CardDownInfo_t::Card() const
{
    Unpack();
    return *m_card;
}

void CardDownInfo_t::Unpack() const
{
    if (!m_card) {
        m_card = TakeRecord();
        auto* bytes = reinterpret_cast<char*>(m_card.get());
        memcpy(bytes, m_packedHead.constData(), kHeadEnd);
        memcpy(bytes + kTailBegin, m_packedTail.constData(), kTailEnd - kTailBegin);
        m_card->pFingerprintData = m_packedFingerprintData;
        m_packedHead.clear();
        m_packedTail.clear();
        m_packedFingerprintData = nullptr;
    }
}

void CardDownInfo_t::Pack()
{
    if (!m_card)
        return;
    const auto* bytes = reinterpret_cast<const char*>(m_card.get());
    m_packedHead = QByteArray(bytes, int(kHeadEnd));
    m_packedTail = QByteArray(bytes + kTailBegin, int(kTailEnd - kTailBegin));
    m_packedFingerprintData = m_card->pFingerprintData;
    GiveBackRecord(std::move(m_card));
}

void SplitRecordTime(const QDateTime& time, int32_t fields[6])
{
    const QDate date = time.date();
    const QTime clock = time.time();
    fields[0] = date.year();
    fields[1] = date.month();
    fields[2] = date.day();
    fields[3] = clock.hour();
    fields[4] = clock.minute();
    fields[5] = clock.second();
}

namespace {

// Encoded bytes are copied byte for byte rather than through the UTF-8 aware helper.
void CopyBytesField(char* field, size_t size, const QByteArray& bytes)
{
    const size_t n = std::min(size - 1, static_cast<size_t>(bytes.size()));
    memcpy(field, bytes.constData(), n);
    memset(field + n, 0, size - n);
}

} // namespace

void CopyLatin1Field(char* field, size_t size, const QString& text)
{
    CopyBytesField(field, size, text.toLatin1());
}

void CopyLocal8BitField(char* field, size_t size, const QString& text)
{
    CopyBytesField(field, size, text.toLocal8Bit());
}
