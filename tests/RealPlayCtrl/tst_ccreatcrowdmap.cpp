#include <QImage>
#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <memory>

#include "RealPlayCtrl/ccreatcrowdmap.h"
#include "support/testdeadline.h"

namespace {
struct CrowdPicture
{
    int window = -1;
    QImage image;
    QThread* thread = nullptr;
};

// Stands where the engine takes the pictures: a GUI-thread object that owns each buffer it receives.
class PictureReceiver : public QObject
{
    Q_OBJECT
public:
    QList<CrowdPicture> pictures;

public slots:
    void OnCrowdPixmap(int window, unsigned char* buffer, int width, int height)
    {
        pictures << CrowdPicture{window, CCreatCrowdMap::TakeCrowdPicture(buffer, width, height),
                                 QThread::currentThread()};
    }
};

char* NewGrid(const QByteArray& cells)
{
    char* grid = new char[size_t(cells.size())];
    std::memcpy(grid, cells.constData(), size_t(cells.size()));
    return grid;
}

// 0 and 21 with 7 and 14 below them: cold, red, cyan-green and orange over the blue background.
const QByteArray kKnownGrid("\x00\x15\x07\x0e", 4);

// Waits until the worker has left its loop and every queued picture has been delivered.
bool SettleWorker(CCreatCrowdMap& worker)
{
    if (!QTest::qWaitFor([&] { return worker.isFinished() || !worker.isRunning(); }, KorvaneTest::WaitMs(5000)))
        return false;
    QCoreApplication::processEvents();
    return true;
}
} // namespace

class TestCCreatCrowdMap : public QObject
{
    Q_OBJECT
private slots:
    void pictureIsMadeOffTheGuiThreadAndArrivesOnIt();
    void badGridsGiveNoPicture();
    void gridsThatArriveWhileRenderingReplaceEachOther();
    void destroyingTheWorkerWaitsForItsThread();
};

void TestCCreatCrowdMap::pictureIsMadeOffTheGuiThreadAndArrivesOnIt()
{
    CCreatCrowdMap worker(nullptr);
    PictureReceiver receiver;
    std::atomic<QThread*> madeOn{nullptr};
    connect(&worker, &CCreatCrowdMap::sgnCrowdMap, &receiver, &PictureReceiver::OnCrowdPixmap);
    connect(&worker, &CCreatCrowdMap::sgnCrowdMap, &worker,
            [&](int, unsigned char*, int, int) { madeOn = QThread::currentThread(); }, Qt::DirectConnection);

    worker.SubmitGrid(17, NewGrid(kKnownGrid), 2, 2);
    QTRY_COMPARE(receiver.pictures.size(), 1);
    const CrowdPicture picture = receiver.pictures.first();
    QCOMPARE(picture.window, 17);
    QVERIFY(madeOn.load() != nullptr);
    QVERIFY(madeOn.load() != QThread::currentThread());
    QCOMPARE(picture.thread, QThread::currentThread());
    QCOMPARE(picture.image.size(), QSize(2, 2));
    QCOMPARE(picture.image.pixel(0, 0), qRgba(0, 0, 255, 0));
    QCOMPARE(picture.image.pixel(1, 0), qRgba(178, 0, 76, 255));
    QCOMPARE(picture.image.pixel(0, 1), qRgba(0, 178, 139, 255));
    QCOMPARE(picture.image.pixel(1, 1), qRgba(178, 149, 76, 255));

    // The thread ends when no grid waits, and the next grid starts it again.
    QVERIFY(SettleWorker(worker));
    QVERIFY(worker.SubmitGrid(3, kKnownGrid, 1, 4));
    QTRY_COMPARE(receiver.pictures.size(), 2);
    QCOMPARE(receiver.pictures.at(1).window, 3);
    QCOMPARE(receiver.pictures.at(1).image.size(), QSize(1, 4));
}

void TestCCreatCrowdMap::badGridsGiveNoPicture()
{
    CCreatCrowdMap worker(nullptr);
    PictureReceiver receiver;
    connect(&worker, &CCreatCrowdMap::sgnCrowdMap, &receiver, &PictureReceiver::OnCrowdPixmap);

    struct RawCase
    {
        const char* name;
        bool withGrid;
        int width;
        int height;
    };
    // Each buffer holds four cells; sizes that cannot give a picture are refused before it is read.
    const RawCase rawCases[] = {{"no grid", false, 2, 2},         {"width 0", true, 0, 2},
                                {"height 0", true, 2, 0},          {"both negative", true, -2, -2},
                                {"picture too big", true, 70000, 70000}, {"one negative", true, -4, -1}};
    for (const RawCase& bad : rawCases) {
        worker.SubmitGrid(1, bad.withGrid ? NewGrid(kKnownGrid) : nullptr, bad.width, bad.height);
        QVERIFY2(SettleWorker(worker), bad.name);
        QVERIFY2(receiver.pictures.isEmpty(), bad.name);
    }
    // A grid of one value has no heat to show.
    worker.SubmitGrid(2, NewGrid(QByteArray(6, '\x07')), 3, 2);
    QVERIFY(SettleWorker(worker));
    QVERIFY(receiver.pictures.isEmpty());

    // A grid that comes with its byte count must hold exactly width x height bytes.
    QVERIFY(!worker.SubmitGrid(3, kKnownGrid.left(3), 2, 2));
    QVERIFY(!worker.SubmitGrid(3, kKnownGrid + 'x', 2, 2));
    QVERIFY(!worker.SubmitGrid(3, kKnownGrid, 4, 0));
    QVERIFY(!worker.SubmitGrid(3, QByteArray(), 0, 0));
    QVERIFY(!worker.SubmitGrid(3, kKnownGrid, 65536, 65536)); // the product overflows 32 bits to 0
    QVERIFY(!worker.isRunning());

    // The worker still takes a good grid afterwards.
    QVERIFY(worker.SubmitGrid(4, kKnownGrid, 2, 2));
    QTRY_COMPARE(receiver.pictures.size(), 1);
    QCOMPARE(receiver.pictures.first().window, 4);

    // A picture buffer with sizes that give no picture is still freed.
    QVERIFY(CCreatCrowdMap::TakeCrowdPicture(new unsigned char[16], 0, 4).isNull());
    QVERIFY(CCreatCrowdMap::TakeCrowdPicture(nullptr, 2, 2).isNull());
    QVERIFY(CCreatCrowdMap::CopyGrid(nullptr, 2, 2) == nullptr);
}

void TestCCreatCrowdMap::gridsThatArriveWhileRenderingReplaceEachOther()
{
    CCreatCrowdMap worker(nullptr);
    PictureReceiver receiver;
    connect(&worker, &CCreatCrowdMap::sgnCrowdMap, &receiver, &PictureReceiver::OnCrowdPixmap);
    // Holds the worker inside its first picture's signal while two more grids arrive.
    QSemaphore inside;
    QSemaphore goOn;
    connect(&worker, &CCreatCrowdMap::sgnCrowdMap, &worker,
            [&](int window, unsigned char*, int, int) {
                if (window == 1) {
                    inside.release();
                    goOn.acquire();
                }
            },
            Qt::DirectConnection);

    worker.SubmitGrid(1, NewGrid(kKnownGrid), 2, 2);
    QVERIFY(inside.tryAcquire(1, 5000));
    worker.SubmitGrid(2, NewGrid(kKnownGrid), 2, 2);
    worker.SubmitGrid(3, NewGrid(kKnownGrid), 2, 2);
    goOn.release();

    QVERIFY(SettleWorker(worker));
    QTRY_COMPARE(receiver.pictures.size(), 2);
    QCOMPARE(receiver.pictures.at(0).window, 1);
    QCOMPARE(receiver.pictures.at(1).window, 3);
}

void TestCCreatCrowdMap::destroyingTheWorkerWaitsForItsThread()
{
    PictureReceiver receiver;
    QByteArray big(1500 * 1000, '\0');
    for (int i = 0; i < big.size(); i += 7)
        big[i] = char(i % 251);
    {
        CCreatCrowdMap worker(nullptr);
        connect(&worker, &CCreatCrowdMap::sgnCrowdMap, &receiver, &PictureReceiver::OnCrowdPixmap);
        QVERIFY(worker.SubmitGrid(1, big, 1500, 1000));
        QVERIFY(worker.SubmitGrid(2, big, 1500, 1000));
    }
    // The worker is gone with its thread; what it finished still arrives, and nothing after it.
    QCoreApplication::processEvents();
    QVERIFY(receiver.pictures.size() <= 2);
    for (const CrowdPicture& picture : receiver.pictures)
        QCOMPARE(picture.image.size(), QSize(1500, 1000));
}

QTEST_GUILESS_MAIN(TestCCreatCrowdMap)
#include "tst_ccreatcrowdmap.moc"
