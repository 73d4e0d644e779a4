// The console's records travel between threads as plain values: an event entry crossing a queued
// signal arrives whole, and a fresh window record matches no stream or record job.

#include <QThread>
#include <QtTest>

#include "ACS/ACSMainControl/acsconsolerecords.h"

namespace {

// Fills the fields SameEntry compares with recognisable values, so that one lost on the way
// between threads shows up in the comparison.
EventListInfo_t FilledEntry()
{
    EventListInfo_t e;
    // Both ids need 64 bits: cut to 32 bits they would arrive as 0x123 and 0.
    e.iUniqueID = 0x7000000000000123LL;
    e.iDoorChannelID = -0x100000000LL;
    e.iNo = 3;
    e.iSerialNo = 42;
    e.iEventType = 10003;
    e.strRecvTime = QStringLiteral("2024-02-29 23:59:58");
    e.strEventTime = QStringLiteral("2024-03-01 00:59:58");
    e.strSourceName = QStringLiteral("Office Doors/Main Door");
    e.strEventText = QStringLiteral("Legal card swipe, Alice Moreau");
    e.bHasRecord = true;
    e.bHasPicture = true;
    e.bPersonEvent = true;
    e.iClass = 1;
    e.strCardNo = QStringLiteral("10000001");
    e.strReserved = QStringLiteral("r");
    e.iOpenMethod = 27;
    e.iDirection = 2;
    e.szSourceID = QByteArrayLiteral("1001$1$0$3");
    e.szReserved1 = QByteArrayLiteral("x1");
    // The length is given because a plain C string would end at the zero: 8 bytes before it, the
    // zero and 4 after it make 13.
    e.szPicPath = QByteArray("/tmp/pic\0tail", 13);   // an embedded zero must not cut the copy
    e.szReserved2 = QByteArrayLiteral("x2");
    e.iPersonCode = 5102;
    return e;
}

// Compares field by field, so a field added to the record must be added here and in FilledEntry,
// or its loss goes unnoticed.
bool SameEntry(const EventListInfo_t& a, const EventListInfo_t& b)
{
    return a.iUniqueID == b.iUniqueID && a.iDoorChannelID == b.iDoorChannelID && a.iNo == b.iNo
           && a.iSerialNo == b.iSerialNo && a.iEventType == b.iEventType && a.strRecvTime == b.strRecvTime
           && a.strEventTime == b.strEventTime && a.strSourceName == b.strSourceName
           && a.strEventText == b.strEventText && a.bHasRecord == b.bHasRecord
           && a.bHasPicture == b.bHasPicture && a.bPersonEvent == b.bPersonEvent && a.iClass == b.iClass
           && a.strCardNo == b.strCardNo && a.strReserved == b.strReserved && a.iOpenMethod == b.iOpenMethod
           && a.iDirection == b.iDirection && a.szSourceID == b.szSourceID && a.szReserved1 == b.szReserved1
           && a.szPicPath == b.szPicPath && a.szReserved2 == b.szReserved2 && a.iPersonCode == b.iPersonCode;
}

} // namespace

class EntrySender : public QObject
{
    Q_OBJECT
signals:
    void SignalLoadDoorEventInfo(EventListInfo_t info);
};

class TestACSConsoleRecords : public QObject
{
    Q_OBJECT
private slots:
    void entryCrossesThreadWhole();
    void freshRecordsAreEmpty();
};

void TestACSConsoleRecords::entryCrossesThreadWhole()
{
    // A queued connection stores a copy of the argument in an event and needs the type registered
    // for that, before the connect.
    qRegisterMetaType<EventListInfo_t>("EventListInfo_t");
    EntrySender sender;
    QThread worker;
    sender.moveToThread(&worker);
    worker.start();

    EventListInfo_t received;
    int arrivals = 0;
    // With this as context the lambda runs in the test's own thread, so received and arrivals need
    // no lock.
    connect(&sender, &EntrySender::SignalLoadDoorEventInfo, this,
            [&](EventListInfo_t info) {
                received = info;
                ++arrivals;
            },
            Qt::QueuedConnection);

    const EventListInfo_t sent = FilledEntry();
    // The sender lives in the worker, so this call is queued and the emit happens in that thread.
    QMetaObject::invokeMethod(&sender, [&sender, sent]() {
        EventListInfo_t local = sent;
        emit sender.SignalLoadDoorEventInfo(local);
        // The sender goes on using its own entry; the queued copy must not see it.
        local.szSourceID[0] = '9';
        local.strEventText.clear();
    });
    QTRY_COMPARE(arrivals, 1);
    // The thread must have ended before worker and sender go out of scope; destroying a running
    // QThread aborts the program.
    worker.quit();
    worker.wait();
    QVERIFY(SameEntry(received, sent));
    // SameEntry would still hold if both entries had been cut alike; the fixed size rules that
    // out.
    QCOMPARE(received.szPicPath.size(), 13);
}

void TestACSConsoleRecords::freshRecordsAreEmpty()
{
    // Default initialisation is compared with the braces form, which would reveal a member that
    // has no initial value of its own.
    const EventListInfo_t entry;
    QVERIFY(SameEntry(entry, EventListInfo_t{}));
    QCOMPARE(entry.iUniqueID, 0);
    QCOMPARE(entry.iEventType, 0);
    QVERIFY(!entry.bHasRecord && !entry.bHasPicture && !entry.bPersonEvent);
    QVERIFY(entry.szSourceID.isEmpty() && entry.strEventText.isEmpty());

    WndRecordInfo_t windows[64];
    for (const WndRecordInfo_t& w : windows) {
        QCOMPARE(w.iStreamSession, -1);
        QCOMPARE(w.iRecordJob, -1);
        QVERIFY(!w.IsRecording());
    }
    // The job is still -1 here: an open session alone already counts as recording.
    WndRecordInfo_t recording;
    recording.iStreamSession = 0;   // session 0 is a real session, not "none"
    QVERIFY(recording.IsRecording());
}

QTEST_GUILESS_MAIN(TestACSConsoleRecords)
#include "tst_acsconsolerecords.moc"
