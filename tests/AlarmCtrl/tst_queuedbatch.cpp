/*
 * Drives a batch that gathers ints and passes them as one vector to a callback, by way of the
 * receiver's event queue. The tests append records, then let posted events run, either for the
 * receiver alone or through the event loop, and compare the batches or the log. They pin down when
 * the hand-over happens, its place among other queued calls, what an append from inside the
 * callback does, and what becomes of records whose receiver is gone.
 */
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QtTest>

#include "AlarmCtrl/queuedbatch.h"

// The batched hand-over behind the alarm listeners: it must deliver what a queued call per record would,
// in the same order and turn, with one call for all that arrived.
class TestQueuedBatch : public QObject
{
    Q_OBJECT

private slots:
    void HandsOverLaterInOneCallInOrder();
    void KeepsItsPlaceAmongOtherQueuedCalls();
    void RecordsAddedWhileHandlingFormTheNextBatch();
    void DropsWhatIsQueuedWithItsReceiver();
};

void TestQueuedBatch::HandsOverLaterInOneCallInOrder()
{
    QObject receiver;
    std::vector<std::vector<int>> batches;
    QueuedBatch<int> batch(&receiver, [&](const std::vector<int>& items) { batches.push_back(items); });
    for (int i = 0; i < 5; ++i)
        batch.Append(i);
    // Like a queued call: nothing is handled inside the caller's turn.
    QVERIFY(batches.empty());
    QCOMPARE(batch.PendingCount(), 5);
    // Delivers what is posted to this receiver at once, without running an event loop.
    QCoreApplication::sendPostedEvents(&receiver);
    QCOMPARE(batches, (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}}));
    QCOMPARE(batch.PendingCount(), 0);
    // An append after a hand-over must queue a new call; otherwise 7 would stay pending.
    batch.Append(7);
    QCoreApplication::sendPostedEvents(&receiver);
    QCOMPARE(batches.size(), size_t(2));
    QCOMPARE(batches.back(), std::vector<int>{7});
}

void TestQueuedBatch::KeepsItsPlaceAmongOtherQueuedCalls()
{
    QObject receiver;
    std::vector<QString> log;
    QueuedBatch<int> batch(&receiver, [&](const std::vector<int>& items) {
        for (int value : items)
            log.push_back(QString::number(value));
    });
    QMetaObject::invokeMethod(&receiver, [&] { log.push_back(QStringLiteral("before")); }, Qt::QueuedConnection);
    batch.Append(1);
    QMetaObject::invokeMethod(&receiver, [&] { log.push_back(QStringLiteral("between")); }, Qt::QueuedConnection);
    // Record 2 joins the call queued for record 1, so it is logged ahead of "between" although it
    // was appended after it.
    batch.Append(2);
    QCoreApplication::sendPostedEvents(&receiver);
    // Where the first record's own call would have been: later records join it.
    QCOMPARE(log, (std::vector<QString>{"before", "1", "2", "between"}));
}

void TestQueuedBatch::RecordsAddedWhileHandlingFormTheNextBatch()
{
    QObject receiver;
    std::vector<std::vector<int>> batches;
    // Declared ahead of the callback, which captures it by reference to append to the batch that
    // is calling it.
    std::unique_ptr<QueuedBatch<int>> batch;
    batch.reset(new QueuedBatch<int>(&receiver, [&](const std::vector<int>& items) {
        batches.push_back(items);
        // 0 and 1 append 10 and 11. Those are not below 3, so the second batch appends nothing and
        // the chain ends.
        for (int value : items) {
            if (value < 3)
                batch->Append(value + 10);
        }
    }));
    batch->Append(0);
    batch->Append(1);
    QTRY_COMPARE(batches.size(), size_t(2));
    QCOMPARE(batches, (std::vector<std::vector<int>>{{0, 1}, {10, 11}}));
}

void TestQueuedBatch::DropsWhatIsQueuedWithItsReceiver()
{
    int handled = 0;
    {
        // Locals are destroyed in reverse order, the batch first and then the receiver, so both
        // are gone before any event is processed and the callback must not run.
        QObject receiver;
        QueuedBatch<int> batch(&receiver, [&](const std::vector<int>& items) { handled += int(items.size()); });
        batch.Append(1);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(handled, 0);
}

QTEST_GUILESS_MAIN(TestQueuedBatch)
#include "tst_queuedbatch.moc"
