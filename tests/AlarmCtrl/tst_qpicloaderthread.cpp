/*
 * Exercises a picture loader in two modes. One test queues requests, starts the loader's own
 * thread and waits for its reports; the others never call Start and call LoadNext themselves, so
 * one request is handled inside the call. Results come back through a listener that copies each
 * report into a list for later checks. The test pictures share one file: red as a whole picture,
 * green as a part inside it, so the centre colour tells which bytes were decoded.
 */
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "AlarmCtrl/ipicloaderlistener.h"
#include "AlarmCtrl/qpicloaderthread.h"
#include "AlarmCtrl/ivsfixtures.h"

namespace {
struct Report
{
    QString path;
    bool ok = false;
    bool nullImage = true;
    // Colour without alpha; it stays 0 when the image is null, so check ok or nullImage before
    // relying on it.
    QRgb centre = 0;
    QThread* thread = nullptr;
};

// OnPicLoader may run on the loader's thread while the test polls Count, so both take the mutex.
// Tests read reports directly only after Stop, or when LoadNext ran on their own thread.
struct RecordingListener : IPicLoaderListener
{
    void OnPicLoader(const QString& path, const QImage& image, bool ok) override
    {
        Report r;
        r.path = path;
        r.ok = ok;
        r.nullImage = image.isNull();
        // A null image has no centre pixel to read. The mask drops the alpha byte, and the
        // expected colours are masked in the same way.
        if (!image.isNull())
            r.centre = image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
        r.thread = QThread::currentThread();
        QMutexLocker lock(&mutex);
        reports.append(r);
    }
    int Count()
    {
        QMutexLocker lock(&mutex);
        return reports.size();
    }
    QMutex mutex;
    QList<Report> reports;
};
// Outcome of one pass over a segment request: decoded, reported as failed, or not reported at all.
enum Outcome { Decoded, ReportedFailed, NotReported };
} // namespace

class TestQPicLoaderThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void decodesOnItsThreadInQueueOrder();
    void segmentRanges_data();
    void segmentRanges();
    void clearDropsQueuedRequests();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_picture;   // red whole picture, then a green part
    // Offset and length of the green part within the file.
    QPair<int, int> m_part;
    int m_fileSize = 0;
};

void TestQPicLoaderThread::initTestCase()
{
    // Runs before the other slots, and segmentRanges_data builds its rows from m_part and
    // m_fileSize, so both must be set here. The folder lives as long as the test object.
    m_dir.reset(new QTemporaryDir);
    QList<QPair<int, int>> ranges;
    const QByteArray file =
        IvsFixtures::PictureWithParts(IvsFixtures::SolidPng(Qt::red), {IvsFixtures::SolidPng(Qt::green)}, &ranges);
    m_picture = m_dir->filePath(QStringLiteral("1700000000_5.jpg"));
    QVERIFY(IvsFixtures::WriteFile(m_picture, file));
    m_part = ranges.first();
    m_fileSize = file.size();
}

void TestQPicLoaderThread::decodesOnItsThreadInQueueOrder()
{
    RecordingListener listener;
    QPicLoaderThread loader(&listener);
    const QString missing = m_dir->filePath(QStringLiteral("gone.jpg"));
    loader.AddPicture(m_picture);
    loader.AddPictureSegment(m_picture, m_part.first, m_part.second);
    loader.AddPicture(missing);
    // The three requests wait in the queue before the thread starts, so the order of reports
    // depends on the queue alone and not on timing.
    QCOMPARE(loader.Start(), 0);
    QTRY_COMPARE(listener.Count(), 3);
    // Stopping first means the list can be read below without the lock.
    loader.Stop();

    const QList<Report>& r = listener.reports;
    QCOMPARE(r[0].path, m_picture);
    QVERIFY(r[0].ok);
    QCOMPARE(r[0].centre, QColor(Qt::red).rgb() & 0xffffff);
    QCOMPARE(r[1].path, m_picture);
    QVERIFY(r[1].ok);
    QCOMPARE(r[1].centre, QColor(Qt::green).rgb() & 0xffffff);
    QCOMPARE(r[2].path, missing);
    QVERIFY(!r[2].ok);
    QVERIFY(r[2].nullImage);
    for (const Report& report : r)
        QVERIFY(report.thread != QThread::currentThread());
}

void TestQPicLoaderThread::segmentRanges_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    // The enum travels as int, because a column type must be known to Qt's meta-type system.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("result");
    const int at = m_part.first;
    const int len = m_part.second;
    QTest::newRow("the stored part") << at << len << int(Decoded) << 0;
    // The range lies inside the file, so the read succeeds and LoadNext gives 0; dropping the
    // first byte is what makes decoding fail.
    QTest::newRow("bytes that are no picture") << at + 1 << len - 1 << int(ReportedFailed) << 0;
    QTest::newRow("length 0 reads nothing") << at << 0 << int(NotReported) << -1;
    QTest::newRow("negative length refused") << at << -5 << int(ReportedFailed) << -1;
    QTest::newRow("negative offset refused") << -1 << len << int(ReportedFailed) << -1;
    // The end falls at m_fileSize - len + 1 + len, one byte beyond the file: the smallest overrun.
    QTest::newRow("range past the end refused") << m_fileSize - len + 1 << len << int(ReportedFailed) << -1;
    QTest::newRow("offset past the end refused") << m_fileSize + 10 << 1 << int(ReportedFailed) << -1;
    // This length is 2147418112, only 65535 below the largest int, so adding the offset comes
    // close to the int range or leaves it.
    QTest::newRow("huge length refused") << at << 0x7fff0000 << int(ReportedFailed) << -1;
}

// The return value and the report are checked separately because they differ: undecodable bytes
// give 0 with a failed report, while length 0 gives -1 with no report.
void TestQPicLoaderThread::segmentRanges()
{
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(int, outcome);
    QFETCH(int, result);

    RecordingListener listener;
    QPicLoaderThread loader(&listener);
    loader.AddPictureSegment(m_picture, offset, length);
    // Runs on this thread, so the listener has been called by the time it returns.
    QCOMPARE(loader.LoadNext(), result);
    switch (outcome) {
    case Decoded:
        QCOMPARE(listener.reports.size(), 1);
        QVERIFY(listener.reports[0].ok);
        QCOMPARE(listener.reports[0].centre, QColor(Qt::green).rgb() & 0xffffff);
        break;
    case ReportedFailed:
        QCOMPARE(listener.reports.size(), 1);
        QVERIFY(!listener.reports[0].ok);
        QVERIFY(listener.reports[0].nullImage);
        break;
    default:
        QVERIFY(listener.reports.isEmpty());
    }
    // The queue is empty again: an idle pass reports nothing.
    QCOMPARE(loader.LoadNext(), 0);
    QCOMPARE(listener.reports.size(), outcome == NotReported ? 0 : 1);
}

void TestQPicLoaderThread::clearDropsQueuedRequests()
{
    RecordingListener listener;
    QPicLoaderThread loader(&listener);
    loader.AddPicture(m_picture);
    loader.AddPictureSegment(m_picture, m_part.first, m_part.second);
    loader.ClearPictures();
    QCOMPARE(loader.LoadNext(), 0);
    QVERIFY(listener.reports.isEmpty());

    // A segment of a file that does not open is reported as failed.
    loader.AddPictureSegment(m_dir->filePath(QStringLiteral("gone.jpg")), 0, 10);
    // A missing file gives 0 here, unlike the refused ranges above, which give -1; only the report
    // shows the failure.
    QCOMPARE(loader.LoadNext(), 0);
    QCOMPARE(listener.reports.size(), 1);
    QVERIFY(!listener.reports[0].ok);
}

QTEST_GUILESS_MAIN(TestQPicLoaderThread)
#include "tst_qpicloaderthread.moc"
