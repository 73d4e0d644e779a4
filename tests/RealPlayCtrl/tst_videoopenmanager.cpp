// The open-video registry of a video area: 64 entries, refusals that change nothing and say so in the
// debug log, paging arithmetic and the e-map windows.

#include <QtTest>

#include "RealPlayCtrl/videoopenmanager.h"

// Each test function works on a registry of its own, so no entry carries over from one to the
// next. Calls that change or read an entry return 0 on success and -1 on refusal, and the tests
// look at the entries afterwards as well as at the result.
class TestVideoOpenManager : public QObject
{
    Q_OBJECT
private slots:
    void newRegistryHoldsSixtyFourEmptyEntries();
    void addReplacesAndMovesTheNextFreeWindow();
    void refusals_data();
    void refusals();
    void swapExchangesBothEntries();
    void allOpenedWalksFromTheFirstWindow();
    void emapWindowsByMapId();

private:
    // Reads one entry for comparison. The result code is dropped on purpose: if nothing is
    // written, the stream type stays 99, which differs from the -1 of an empty entry.
    static OpenVideoInfo_t Entry(const VideoOpenManager& registry, int wnd)
    {
        OpenVideoInfo_t info;
        info.nStreamType = 99; // an untouched record shows
        registry.GetOpenVideoInfo(wnd, info);
        return info;
    }
};

void TestVideoOpenManager::newRegistryHoldsSixtyFourEmptyEntries()
{
    VideoOpenManager registry;
    for (int wnd = 0; wnd < VideoOpenManager::MaxWindows; ++wnd) {
        const OpenVideoInfo_t info = Entry(registry, wnd);
        QVERIFY(info.strCameraID.isEmpty());
        QCOMPARE(info.nStreamType, -1);
        QVERIFY(!info.bOpened);
    }
    // Starts at 1 even though window 0 is empty too.
    QCOMPARE(registry.GetNextFreeWndIndex(), 1);
    // Removing an entry that is already empty counts as success and leaves it empty.
    QCOMPARE(registry.RemoveOpenVideoInfo(7), 0);
    QVERIFY(Entry(registry, 7).strCameraID.isEmpty());
}

void TestVideoOpenManager::addReplacesAndMovesTheNextFreeWindow()
{
    VideoOpenManager registry;
    QCOMPARE(registry.AddOpenVideoInfo(3, "4294967303$1$0$2", 1), 0);
    QCOMPARE(registry.GetNextFreeWndIndex(), 4);
    // Window 3 is open, but windows 0 to 2 are not, and the check covers those as well.
    QVERIFY(!registry.IsAllWndOpenedVideo(3));
    // Adding to an occupied window replaces both the identifier and the stream type; no remove is
    // needed first.
    QCOMPARE(registry.AddOpenVideoInfo(3, "4294967303$1$0$5", 2), 0);
    const OpenVideoInfo_t info = Entry(registry, 3);
    QCOMPARE(info.strCameraID, QByteArray("4294967303$1$0$5"));
    QCOMPARE(info.nStreamType, 2);
    QVERIFY(info.bOpened);
    QCOMPARE(registry.AddOpenVideoInfo(63, "7$1$0$0", -1), 0);
    // After the last window the value is 64, one past the valid range, so a caller has to check it
    // before using it as a window.
    QCOMPARE(registry.GetNextFreeWndIndex(), 64);
    QCOMPARE(registry.RemoveOpenVideoInfo(63), 0);
    // Falls back to one past window 3, which is still open, and not to the lowest empty window, 0.
    QCOMPARE(registry.GetNextFreeWndIndex(), 4);
    QCOMPARE(registry.ClearOpenVideoInfo(), 0);
    QCOMPARE(registry.GetNextFreeWndIndex(), 1);
}

void TestVideoOpenManager::refusals_data()
{
    QTest::addColumn<int>("operation"); // 0 add, 1 get, 2 remove, 3 swap
    QTest::addColumn<int>("wnd");
    QTest::addColumn<QByteArray>("cameraId");
    QTest::addColumn<int>("streamType");
    QTest::addColumn<QString>("log");
    const QString add = QStringLiteral("VideoOpenManager::AddOpenVideoInfo invalid param");
    // The refused stream types are -3 and 5; values used successfully elsewhere in these tests
    // include -2, -1, 1, 2 and 3.
    QTest::newRow("stream type -3") << 0 << 2 << QByteArray("1$1$0$1") << -3 << add;
    QTest::newRow("stream type 5") << 0 << 2 << QByteArray("1$1$0$1") << 5 << add;
    QTest::newRow("empty identifier") << 0 << 2 << QByteArray() << 1 << add;
    QTest::newRow("window 64") << 0 << 64 << QByteArray("1$1$0$1") << 1 << add;
    QTest::newRow("window -1") << 0 << -1 << QByteArray("1$1$0$1") << 1 << add;
    QTest::newRow("get 64") << 1 << 64 << QByteArray() << 0 << "VideoOpenManager::GetOpenVideoInfo invalid param";
    QTest::newRow("remove -1") << 2 << -1 << QByteArray() << 0
                               << "VideoOpenManager::RemoveOpenVideoInfo invalid param";
    QTest::newRow("swap with itself") << 3 << 2 << QByteArray() << 0
                                      << "VideoOpenManager::SwapOpenVideoInfo invalid param";
    QTest::newRow("swap with 64") << 3 << 64 << QByteArray() << 0
                                  << "VideoOpenManager::SwapOpenVideoInfo invalid param";
}

void TestVideoOpenManager::refusals()
{
    QFETCH(int, operation);
    QFETCH(int, wnd);
    QFETCH(QByteArray, cameraId);
    QFETCH(int, streamType);
    QFETCH(QString, log);
    VideoOpenManager registry;
    // Window 2 is filled beforehand and is the target of several refused calls, so a refusal that
    // still overwrote or cleared it would be noticed below.
    QCOMPARE(registry.AddOpenVideoInfo(2, "9$1$0$4", 3), 0);
    // Has to be announced before the call. The test also fails if the message does not come, so
    // this checks the log text too.
    QTest::ignoreMessage(QtDebugMsg, log.toLatin1().constData());
    OpenVideoInfo_t out;
    out.nStreamType = 99;
    int result = 0;
    switch (operation) {
    case 0: result = registry.AddOpenVideoInfo(wnd, cameraId, streamType); break;
    case 1: result = registry.GetOpenVideoInfo(wnd, out); break;
    case 2: result = registry.RemoveOpenVideoInfo(wnd); break;
    // Window 2 is always the first side of the swap, so the row with window 2 swaps it with
    // itself.
    default: result = registry.SwapOpenVideoInfo(2, wnd); break;
    }
    QCOMPARE(result, -1);
    // A refused read leaves the caller's record as it was.
    QCOMPARE(out.nStreamType, 99);
    const OpenVideoInfo_t kept = Entry(registry, 2);
    QCOMPARE(kept.strCameraID, QByteArray("9$1$0$4"));
    QCOMPARE(kept.nStreamType, 3);
}

void TestVideoOpenManager::swapExchangesBothEntries()
{
    VideoOpenManager registry;
    QCOMPARE(registry.AddOpenVideoInfo(0, "1$1$0$0", 1), 0);
    QCOMPARE(registry.AddOpenVideoInfo(9, "1$1$0$9", 2), 0);
    QCOMPARE(registry.SwapOpenVideoInfo(0, 9), 0);
    QCOMPARE(Entry(registry, 0).strCameraID, QByteArray("1$1$0$9"));
    QCOMPARE(Entry(registry, 0).nStreamType, 2);
    QCOMPARE(Entry(registry, 9).strCameraID, QByteArray("1$1$0$0"));
    QCOMPARE(Entry(registry, 9).nStreamType, 1);

    // Swapping with an empty window is allowed and amounts to a move: window 20 gets the entry and
    // window 9 becomes empty.
    QCOMPARE(registry.SwapOpenVideoInfo(9, 20), 0);
    QVERIFY(Entry(registry, 9).strCameraID.isEmpty());
    QVERIFY(!Entry(registry, 9).bOpened);
    QCOMPARE(Entry(registry, 20).strCameraID, QByteArray("1$1$0$0"));
}

void TestVideoOpenManager::allOpenedWalksFromTheFirstWindow()
{
    VideoOpenManager registry;
    QVERIFY(!registry.IsAllWndOpenedVideo(0));
    QCOMPARE(registry.AddOpenVideoInfo(0, "1$1$0$0", 1), 0);
    // The argument is the last window to check, inclusive: with only window 0 open, 0 gives true
    // and 1 gives false.
    QVERIFY(registry.IsAllWndOpenedVideo(0));
    QVERIFY(!registry.IsAllWndOpenedVideo(1));
    for (int wnd = 1; wnd < VideoOpenManager::MaxWindows; ++wnd)
        QCOMPARE(registry.AddOpenVideoInfo(wnd, "1$1$0$" + QByteArray::number(wnd), 1), 0);
    QVERIFY(registry.IsAllWndOpenedVideo(63));
    QTest::ignoreMessage(QtDebugMsg, "VideoOpenManager::IsAllWndOpenedVideo invalid param");
    QVERIFY(!registry.IsAllWndOpenedVideo(64));
}

void TestVideoOpenManager::emapWindowsByMapId()
{
    VideoOpenManager registry;
    // Stream type -2 marks a map window; the map id is the part before the first "$". An
    // identifier without any "$", as in the next line, is a map id as a whole.
    QCOMPARE(registry.AddOpenVideoInfo(5, "12$1.000$10.00$20.00", -2), 0);
    QCOMPARE(registry.AddOpenVideoInfo(1, "12", -2), 0);
    QCOMPARE(registry.AddOpenVideoInfo(2, "12$1$0$3", 1), 0);  // a video of device 12
    // The id is compared as a whole number, so 120 is not taken for 12 although it begins the same
    // way.
    QCOMPARE(registry.AddOpenVideoInfo(3, "120$1.000$0$0", -2), 0);
    QCOMPARE(registry.AddOpenVideoInfo(4, "map$1$0$0", -2), 0); // not a number: reads as map 0
    // The list is not empty beforehand, which shows that the found windows are appended and
    // earlier content is kept. They come in window order, 1 before 5, although 5 was added first.
    QList<int> wnds{40};
    QCOMPARE(registry.GetEmapWndIndexes(12, wnds), 0);
    QCOMPARE(wnds, (QList<int>{40, 1, 5}));
    QList<int> zero;
    QCOMPARE(registry.GetEmapWndIndexes(0, zero), 0);
    QCOMPARE(zero, QList<int>{4});
    // This id is 2^33 + 1, which would shrink to 1 in 32 bits, so finding it shows that ids are
    // handled in 64 bits.
    QCOMPARE(registry.AddOpenVideoInfo(6, "8589934593$1.000$0$0", -2), 0);
    QList<int> wide;
    registry.GetEmapWndIndexes(8589934593LL, wide);
    QCOMPARE(wide, QList<int>{6});
}

// Runs with a QCoreApplication only, as the registry needs no windows or display.
QTEST_GUILESS_MAIN(TestVideoOpenManager)
#include "tst_videoopenmanager.moc"
