// A card on its way to a controller: its 45 KB record packed to what a download fills and unpacked again,
// and a record that another entry of the thread had before comes to the next one as blank as a new one.
#include <QtTest>

#include <cstring>
#include <memory>
#include <thread>

#include "ACS/ACSAuthorityManager/Download/acsdownrecords.h"

namespace {

bool IsBlank(const CardRecord_t& record)
{
    static const CardRecord_t blank;
    return std::memcmp(&record, &blank, sizeof(CardRecord_t)) == 0;
}

// Every part of the record a download fills, and the fingerprint data the entry owns.
void Fill(CardRecord_t& card, int n)
{
    card.nRecordNo = n;
    std::snprintf(card.szCardNo, sizeof(card.szCardNo), "C%d", n);
    std::snprintf(card.szUserID, sizeof(card.szUserID), "%d", 100 + n);
    card.nDoorCount = 1;
    card.doors[0] = n % 4;
    card.nHasFingerprint = 1;
    card.nFingerprintDataLen = 8;
    card.pFingerprintData = new char[8]();
    card.nAntiPassDoorCount = 1;
    card.antiPassDoors[0] = 2;
    card.nExtDoorCount = 1;
    card.extDoors[0] = 7;
    card.nListCount = 1;
    card.list[0] = 255;
    card.nBlacklisted = 1;
}

} // namespace

class TestAcsDownRecords : public QObject
{
    Q_OBJECT
private slots:
    void packedEntryKeepsWhatItWasGiven();
    void recordsComeBlankToTheNextEntry();
};

void TestAcsDownRecords::packedEntryKeepsWhatItWasGiven()
{
    CardDownInfo_t entry;
    Fill(entry.Card(), 5);
    const char* fingerprints = entry.Card().pFingerprintData;
    auto whole = std::make_unique<CardRecord_t>();
    std::memcpy(static_cast<void*>(whole.get()), &entry.Card(), sizeof(CardRecord_t));
    entry.Pack();
    // A record of another entry meanwhile leaves the packed one as it was.
    {
        CardDownInfo_t other;
        Fill(other.Card(), 6);
        other.Pack();
        QCOMPARE(other.Card().nRecordNo, 6);
    }
    const CardDownInfo_t& packed = entry;
    QCOMPARE(std::memcmp(&packed.Card(), whole.get(), sizeof(CardRecord_t)), 0);
    QCOMPARE(entry.Card().pFingerprintData, fingerprints);
}

void TestAcsDownRecords::recordsComeBlankToTheNextEntry()
{
    // Freed whole, freed packed, on this thread and on another: the next entry's record is a new one's.
    for (int round = 0; round < 3; ++round) {
        {
            CardDownInfo_t whole;
            Fill(whole.Card(), round);
            CardDownInfo_t packed;
            Fill(packed.Card(), round + 10);
            packed.Pack();
            packed.Card();
        }
        CardDownInfo_t next;
        QVERIFY(IsBlank(next.Card()));
        CardDownInfo_t second;
        QVERIFY(IsBlank(second.Card()));
    }
    bool blank = false;
    std::thread other([&blank] {
        {
            CardDownInfo_t used;
            Fill(used.Card(), 1);
        }
        CardDownInfo_t next;
        blank = IsBlank(next.Card());
    });
    other.join();
    QVERIFY(blank);
}

QTEST_MAIN(TestAcsDownRecords)
#include "tst_acsdownrecords.moc"
