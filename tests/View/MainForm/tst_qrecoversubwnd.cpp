/*
 * Checks that the window and tab layout survives being written to a file and read back, and that a
 * damaged file is refused as a whole. Records go into the global g_recoverWndMap through
 * RecordMainWnd and then RecordSubWnd; a successful write empties that map and a read fills it
 * again. Some tests therefore compare the file with bytes built independently, since a mistake
 * shared by writer and reader would pass a plain round trip. As the map outlives a test, it is
 * cleared after each one.
 */
#include <QtTest>

#include <functional>

#include "System/qsystem.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "support/testfiles.h"

// WinRecover.dat: the window and tab layout written at shutdown and read back at start-up.
class TestRecoverSubWnd : public QObject
{
    Q_OBJECT
private slots:
    // Saving and loading without a path use the configuration folder, so it is pointed at the
    // temporary directory before any test runs.
    void initTestCase() { qputenv("KORVANE_CONFIG_DIR", m_dir.path().toLocal8Bit()); }
    void cleanup() { ClearWindowLayout(); }
    void roundTrip();
    void shutdownWritesTheFileFieldByField();
    void negativeTabCountIsAWindowWithoutTabs();
    void emptyShutdownWritesVersionOnly();
    void recordSubWndNeedsItsWindow();
    void damagedFiles_data();
    void damagedFiles();
    void olderVersionKeepsChannels();
    void samePositionKeepsLaterRecord();

private:
    QString Path() const { return m_dir.filePath(QStringLiteral("WinRecover.dat")); }
    QTemporaryDir m_dir;
};

namespace {

using TestFiles::ReadAll;
using TestFiles::WriteAll;

// Builds a 2 x 2 live view with three open channels. The caller owns the record until it hands it
// to RecordSubWnd.
QRecoverSubWndReal* LiveRecord(int tabPos)
{
    auto* real = new QRecoverSubWndReal(tabPos, 0, "QRecoverSubWndReal", true);
    real->splitInfo.row = 2;
    real->splitInfo.col = 2;
    real->splitInfo.count = 4;
    for (int i = 0; i < 4; ++i) {
        // Cell i starts at column i % 2 and row i / 2 and ends one further on each axis: cell 3
        // starts at 1, 1 and ends at 2, 2.
        real->splitInfo.wnds[i] = SplitWndInfo_t{true, i, i % 2, i / 2, i % 2 + 1, i / 2 + 1};
        real->wndScaleTypes[i] = i + 1;
    }
    real->isTourRunning = true;
    real->openChannelMap.insert(0, RecoverChannelInfo{"8589934593$1$0$0", 0, 1});
    real->openChannelMap.insert(3, RecoverChannelInfo{"3$1$0$2", 0, 2});
    // 8589934597 is 2^33 + 5, so an id cut to 32 bits would come back as 5 and fail the
    // comparison.
    real->openChannelMap.insert(1, RecoverChannelInfo{"map", 8589934597LL, -2});
    return real;
}

} // namespace

void TestRecoverSubWnd::roundTrip()
{
    RecordMainWnd(0, true, QRect(10, 20, 1024, 768));
    RecordSubWnd(0, 0, new QRecoverSubWndBase(0, 13, "QRecoverSubWndBase", false));
    // Position 1 stays free, so the keys read back must be 0 and 2 and not a renumbered 0 and 1.
    RecordSubWnd(0, 2, LiveRecord(2));
    RecordMainWnd(1, false, QRect(-50, 40, 1100, 725));
    RecordSubWnd(1, 0, new QRecoverSubWndBase(0, 10, "QRecoverSubWndBase", true));
    RecordMainWnd(2, false, QRect(0, 0, 1024, 725)); // no tabs: left out of the file
    QVERIFY(WriteWindowLayoutFile(Path()));
    // With the map empty after the write, everything checked below can only come from the file.
    QVERIFY(g_recoverWndMap.isEmpty());

    QVERIFY(ReadWindowLayoutFile(Path()));
    QCOMPARE(g_recoverVersion, QStringLiteral("1.0"));
    QCOMPARE(g_recoverWndMap.size(), 2);
    const QRecoverMainWnd main = g_recoverWndMap.value(0);
    QVERIFY(main.isMaximized);
    QCOMPARE(main.wndRect, QRect(10, 20, 1024, 768));
    QCOMPARE(main.subWndMap.keys(), (QList<int>{0, 2}));
    QCOMPARE(main.subWndMap.value(0)->moduleIndex, 13);
    auto* real = dynamic_cast<QRecoverSubWndReal*>(main.subWndMap.value(2));
    // A successful cast shows that the reader created the derived class from the name stored in
    // the file, not just the base record.
    QVERIFY(real != nullptr);
    QCOMPARE(real->className, QByteArray("QRecoverSubWndReal"));
    QVERIFY(real->isActive);
    QCOMPARE(real->splitInfo.col, 2);
    QCOMPARE(real->splitInfo.count, 4);
    QCOMPARE(real->splitInfo.wnds[3].x2, 2);
    QCOMPARE(real->splitInfo.wnds[3].y1, 1);
    QCOMPARE(real->wndScaleTypes[2], 3);
    QVERIFY(real->isTourRunning);
    QCOMPARE(real->openChannelMap.size(), 3);
    QCOMPARE(real->openChannelMap.value(0).channelId, QByteArray("8589934593$1$0$0"));
    QCOMPARE(real->openChannelMap.value(1).emapId, qint64(8589934597LL));
    QCOMPARE(real->openChannelMap.value(1).streamType, -2);
    QCOMPARE(g_recoverWndMap.value(1).wndRect, QRect(-50, 40, 1100, 725));
}

namespace {

// The file's items spelled out one by one, big-endian, independent of the stream operators the client uses.
struct Bytes
{
    QByteArray data;
    // The conversion to unsigned keeps the bit pattern, so -3 is written as FF FF FF FD. Each
    // method returns the object, so a record can be spelled out as one chain in file order.
    Bytes& I32(qint32 v) { return U32(quint32(v)); }
    Bytes& U32(quint32 v)
    {
        // The highest byte goes first: 1033 is 0x409 and gives 00 00 04 09.
        for (int shift = 24; shift >= 0; shift -= 8)
            data.append(char((v >> shift) & 0xFF));
        return *this;
    }
    // High word first: 8589934597 gives the words 2 and 5.
    Bytes& I64(qint64 v) { return U32(quint32(quint64(v) >> 32)).U32(quint32(quint64(v) & 0xFFFFFFFFu)); }
    Bytes& Bool(bool v)
    {
        data.append(char(v ? 1 : 0));
        return *this;
    }
    Bytes& Text(const char* latin1)
    {
        const QByteArray text(latin1);
        // The length counts bytes, not characters, and each character takes two: "1.0" gives
        // length 6, then 00 31 00 2E 00 30. The zero high byte is right only for Latin-1 text.
        U32(quint32(text.size() * 2));
        for (char c : text)
            data.append('\0').append(c);
        return *this;
    }
    Bytes& Array(const QByteArray& bytes)
    {
        // Unlike Text, one byte per character: "m" is length 1 followed by 6D.
        U32(quint32(bytes.size()));
        data.append(bytes);
        return *this;
    }
};

} // namespace

void TestRecoverSubWnd::shutdownWritesTheFileFieldByField()
{
    // The windows as the main window records them while it closes; the shutdown writes them to the
    // configuration folder and the next start reads them back.
    RecordMainWnd(0, true, QRect(10, 20, 1024, 768));
    // Tab 1 is recorded before tab 0 on purpose; the file must still list tab 0 first.
    RecordSubWnd(0, 1, new QRecoverSubWndBase(1, 13, "QRecoverSubWndBase", false));
    auto* live = new QRecoverSubWndReal(0, 0, "QRecoverSubWndReal", true);
    live->splitInfo.row = 1;
    live->splitInfo.col = 2;
    live->splitInfo.count = 2;
    live->splitInfo.wnds[0] = SplitWndInfo_t{true, 5, 0, 0, 1, 1};
    // The four coordinates all differ, so exchanged fields cannot go unnoticed: 1, 2, 3, 4 here
    // stands in the file as 1, 3, 2, 4.
    live->splitInfo.wnds[1] = SplitWndInfo_t{false, 6, 1, 2, 3, 4};
    live->wndScaleTypes[0] = 7;
    live->wndScaleTypes[1] = 8;
    live->openChannelMap.insert(0, RecoverChannelInfo{"5$1$0$0", 0, 1});
    live->openChannelMap.insert(1, RecoverChannelInfo{"m", 8589934597LL, -2});
    RecordSubWnd(0, 0, live);
    RecordMainWnd(1, false, QRect(-5, 40, 800, 600));
    RecordSubWnd(1, 0, new QRecoverSubWndBase(0, 10, "QRecoverSubWndBase", true));
    SaveWindowLayout();
    QVERIFY(g_recoverWndMap.isEmpty());

    Bytes expected;
    expected.Text("1.0").U32(2);
    // Window 1 first: from the highest index down.
    expected.I32(1).Bool(false).I32(1).I32(-5).I32(40).I32(794).I32(639).I32(1);
    // The class name stands before the tab position and again after it, followed by the module
    // index and the active flag.
    expected.Array("QRecoverSubWndBase").I32(0).Array("QRecoverSubWndBase").I32(10).Bool(true);
    expected.I32(0).Bool(true).I32(0).I32(10).I32(20).I32(1033).I32(787).I32(2);
    // The live record: base fields, col before row, then each cell with x2 before y1 and its scale type.
    expected.Array("QRecoverSubWndReal").I32(0).Array("QRecoverSubWndReal").I32(0).Bool(true);
    expected.I32(2).I32(1).I32(2);
    expected.Bool(true).I32(5).I32(0).I32(1).I32(0).I32(1).I32(7);
    expected.Bool(false).I32(6).I32(1).I32(3).I32(2).I32(4).I32(8);
    // The tour flag, then the number of channels. Like the windows, the channels follow from the
    // highest key down, while the tabs of a window go upwards.
    expected.Bool(false).U32(2);
    expected.I32(1).Array("m").I64(8589934597LL).I32(-2);
    expected.I32(0).Array("5$1$0$0").I64(0).I32(1);
    expected.Array("QRecoverSubWndBase").I32(1).Array("QRecoverSubWndBase").I32(13).Bool(false);
    // Compared as hex so that a failure shows readable bytes.
    QCOMPARE(ReadAll(WindowLayoutFilePath()).toHex(), expected.data.toHex());

    // Read back only when the start page restores the last layout or the live view resumes.
    SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
    // The configuration is one shared object, so a full copy is kept to put back after the loads.
    const SystemConfigInfo_t kept = config;
    // With both settings off, the load leaves the map empty although the file exists. Switching on
    // IsResumePre alone is enough to read it, with InitialPage still 0.
    config.InitialPage = 0;
    config.IsResumePre = false;
    LoadWindowLayout();
    QVERIFY(g_recoverWndMap.isEmpty());
    QVERIFY(g_recoverVersion.isEmpty());
    config.IsResumePre = true;
    LoadWindowLayout();
    config = kept;
    QCOMPARE(g_recoverVersion, QStringLiteral("1.0"));
    QCOMPARE(g_recoverWndMap.keys(), (QList<int>{0, 1}));
    const QRecoverMainWnd main = g_recoverWndMap.value(0);
    QCOMPARE(main.wndRect, QRect(10, 20, 1024, 768));
    auto* read = dynamic_cast<QRecoverSubWndReal*>(main.subWndMap.value(0));
    QVERIFY(read != nullptr);
    QCOMPARE(read->splitInfo.row, 1);
    QCOMPARE(read->splitInfo.col, 2);
    QCOMPARE(read->splitInfo.wnds[1].x2, 3);
    QCOMPARE(read->splitInfo.wnds[1].y1, 2);
    QVERIFY(!read->splitInfo.wnds[1].enable);
    QCOMPARE(read->wndScaleTypes[1], 8);
    QCOMPARE(read->openChannelMap.value(1).emapId, 8589934597LL);
    QCOMPARE(main.subWndMap.value(1)->moduleIndex, 13);
    QCOMPARE(g_recoverWndMap.value(1).wndRect, QRect(-5, 40, 800, 600));

    // A file that cannot be replaced keeps the recorded windows for a later save.
    ClearWindowLayout();
    RecordMainWnd(0, false, QRect(0, 0, 800, 600));
    RecordSubWnd(0, 0, new QRecoverSubWndBase(0, 13, "QRecoverSubWndBase", true));
    // The folder "missing" does not exist, so the write fails. Only a successful write may empty
    // the map; here the recorded tab has to remain.
    QVERIFY(!WriteWindowLayoutFile(m_dir.filePath(QStringLiteral("missing/WinRecover.dat"))));
    QCOMPARE(g_recoverWndMap.value(0).subWndMap.size(), 1);
}

void TestRecoverSubWnd::negativeTabCountIsAWindowWithoutTabs()
{
    Bytes file;
    file.Text("1.0").U32(2);
    // Window 1 claims -3 tabs and the bytes of window 0 follow directly. Reading even one tab here
    // would shift everything after it; taken as unsigned, the count would be 4294967293.
    file.I32(1).Bool(false).I32(1).I32(0).I32(0).I32(799).I32(599).I32(-3);
    file.I32(0).Bool(true).I32(0).I32(0).I32(0).I32(799).I32(599).I32(1);
    file.Array("QRecoverSubWndBase").I32(0).Array("QRecoverSubWndBase").I32(13).Bool(true);
    WriteAll(Path(), file.data);
    QVERIFY(ReadWindowLayoutFile(Path()));
    QCOMPARE(g_recoverWndMap.size(), 2);
    // The reader keeps a window without tabs, although the writer leaves such windows out.
    QVERIFY(g_recoverWndMap.value(1).subWndMap.isEmpty());
    QCOMPARE(g_recoverWndMap.value(0).subWndMap.value(0)->moduleIndex, 13);
}

void TestRecoverSubWnd::emptyShutdownWritesVersionOnly()
{
    QVERIFY(WriteWindowLayoutFile(Path()));
    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    // 14 bytes in all: 4 for the text length, 6 for the text and 4 for the count.
    stream << QStringLiteral("1.0") << quint32(0);
    QCOMPARE(ReadAll(Path()), expected);
}

void TestRecoverSubWnd::recordSubWndNeedsItsWindow()
{
    // No window 5 was recorded, and adding a tab must not create one.
    RecordSubWnd(5, 0, new QRecoverSubWndBase(0, 4, "QRecoverSubWndBase", true));
    QVERIFY(g_recoverWndMap.isEmpty());
}

void TestRecoverSubWnd::damagedFiles_data()
{
    // A valid file is written first, and the first rows each spoil one thing in a copy of it.
    RecordMainWnd(0, false, QRect(0, 0, 1024, 725));
    RecordSubWnd(0, 0, LiveRecord(0));
    RecordSubWnd(0, 1, new QRecoverSubWndBase(1, 21, "QRecoverSubWndBase", false));
    QVERIFY(WriteWindowLayoutFile(Path()));
    const QByteArray good = ReadAll(Path());

    QTest::addColumn<QByteArray>("bytes");
    // The last tab ends with a 4-byte module index and a 1-byte flag, so losing 7 bytes also cuts
    // two characters off its class name.
    QTest::newRow("truncated") << good.left(good.size() - 7);
    // 9 bytes hold the text length and only 5 of the 6 bytes of the version.
    QTest::newRow("cut in the header") << good.left(9);
    QByteArray unknownClass = good;
    // Both names have 18 characters, so the length prefixes stay right and only the class is
    // unknown.
    unknownClass.replace("QRecoverSubWndBase", "QRecoverSubWndXxxx");
    QTest::newRow("unregistered class") << unknownClass;
    // A window count of four billion must end at the end of the file, not loop.
    QByteArray hugeCount;
    QDataStream stream(&hugeCount, QIODevice::WriteOnly);
    stream << QStringLiteral("1.0") << quint32(0xFFFFFFF0u) << qint32(0) << true;
    QTest::newRow("huge window count") << hugeCount;
    QByteArray tooManyCells = good;
    // col and row of the live record follow its class name and base fields; 9 x 9 cells exceed 64.
    const int at = tooManyCells.indexOf("QRecoverSubWndReal", tooManyCells.indexOf("QRecoverSubWndReal") + 1);
    // at is the second occurrence of the name; behind its 18 characters come the 4-byte module
    // index and the 1-byte flag, then col.
    const int colAt = at + 18 + 4 + 1;
    // ReadWrite overwrites in place, so the file keeps its length and all other fields.
    QDataStream patch(&tooManyCells, QIODevice::ReadWrite);
    patch.device()->seek(colAt);
    patch << qint32(9) << qint32(9);
    QTest::newRow("more cells than a layout holds") << tooManyCells;

    // Whole, readable files whose numbers no workstation has: each would open windows, tabs or channels
    // without end, or place a window beyond every screen.
    const auto written = [this](const std::function<void()>& record) {
        // The record function fills the global map and the write empties it again, so one row's
        // windows do not leak into the next.
        record();
        WriteWindowLayoutFile(Path());
        return ReadAll(Path());
    };
    QTest::newRow("thousand windows") << written([] {
        for (int i = 0; i < 1000; ++i) {
            RecordMainWnd(i, false, QRect(0, 0, 800, 600));
            RecordSubWnd(i, 0, new QRecoverSubWndBase(0, 13, "QRecoverSubWndBase", false));
        }
    });
    QTest::newRow("thousand tabs") << written([] {
        RecordMainWnd(0, false, QRect(0, 0, 800, 600));
        for (int i = 0; i < 1000; ++i)
            RecordSubWnd(0, i, new QRecoverSubWndBase(i, 13, "QRecoverSubWndBase", false));
    });
    QTest::newRow("tab position beyond any bar") << written([] {
        RecordMainWnd(0, false, QRect(0, 0, 800, 600));
        // The map key is an ordinary 0; the excessive position is the one inside the record, which
        // is what the file stores.
        RecordSubWnd(0, 0, new QRecoverSubWndBase(2000000000, 13, "QRecoverSubWndBase", true));
    });
    QTest::newRow("window number beyond any desktop") << written([] {
        RecordMainWnd(2000000000, false, QRect(0, 0, 800, 600));
        RecordSubWnd(2000000000, 0, new QRecoverSubWndBase(0, 13, "QRecoverSubWndBase", false));
    });
    QTest::newRow("window across the whole number range") << written([] {
        // Each corner fits in 32 bits but the width does not: 2147483646 + 2147483647 + 1 =
        // 4294967294. Giving two points sets the corners without computing a width.
        RecordMainWnd(0, false, QRect(QPoint(-2147483647, -2147483647), QPoint(2147483646, 2147483646)));
        RecordSubWnd(0, 0, new QRecoverSubWndBase(0, 13, "QRecoverSubWndBase", false));
    });
    QTest::newRow("more channels than windows") << written([] {
        RecordMainWnd(0, false, QRect(0, 0, 800, 600));
        QRecoverSubWndReal* real = LiveRecord(0);
        // Keys 0, 1 and 3 from LiveRecord are overwritten, which leaves exactly 1000 channels for
        // a layout of 4 cells.
        for (int i = 0; i < 1000; ++i)
            real->openChannelMap.insert(i, RecoverChannelInfo{"1$1$0$0", 0, 0});
        RecordSubWnd(0, 0, real);
    });
    QTest::newRow("more windows in a layout than cells") << written([] {
        RecordMainWnd(0, false, QRect(0, 0, 800, 600));
        QRecoverSubWndReal* real = LiveRecord(0);
        // Rows and columns stay at 2, so the count alone contradicts the layout.
        real->splitInfo.count = 2000000000;
        RecordSubWnd(0, 0, real);
    });
}

void TestRecoverSubWnd::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    WriteAll(Path(), bytes);
    QVERIFY(!ReadWindowLayoutFile(Path()));
    // Nothing read before the damage may remain: in the truncated file, window 0 and its live tab
    // are complete before the cut.
    QVERIFY(g_recoverWndMap.isEmpty());
}

void TestRecoverSubWnd::olderVersionKeepsChannels()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QStringLiteral("0.9") << quint32(1) << qint32(0) << false << qint32(0) << QRect(0, 0, 1024, 725)
        << qint32(1);
    out << QByteArray("QRecoverSubWndReal") << qint32(0) << QByteArray("QRecoverSubWndReal") << qint32(0) << true;
    out << qint32(1) << qint32(1) << qint32(1);
    out << true << qint32(0) << qint32(0) << qint32(1) << qint32(0) << qint32(1) << qint32(0);
    // In version 0.9 a channel entry ends after its key and channel id. The map id and stream type
    // are absent, so the reader must not consume bytes for them.
    out << false << quint32(1) << qint32(0) << QByteArray("7$1$0$0");
    WriteAll(Path(), bytes);

    QVERIFY(ReadWindowLayoutFile(Path()));
    auto* real = dynamic_cast<QRecoverSubWndReal*>(g_recoverWndMap.value(0).subWndMap.value(0));
    QVERIFY(real != nullptr);
    QCOMPARE(real->openChannelMap.value(0).channelId, QByteArray("7$1$0$0"));
    QCOMPARE(real->openChannelMap.value(0).streamType, 0);
    // The absent fields get fixed values, which differ: stream type 0, but emapId 1.
    QCOMPARE(real->openChannelMap.value(0).emapId, qint64(1));
}

void TestRecoverSubWnd::samePositionKeepsLaterRecord()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QStringLiteral("1.0") << quint32(1) << qint32(0) << false << qint32(0) << QRect(0, 0, 1024, 725)
        << qint32(2);
    // Both tabs claim position 3, first module 13 and then 15. The file is still accepted, and the
    // tab read last takes the place.
    for (int module : {13, 15})
        out << QByteArray("QRecoverSubWndBase") << qint32(3) << QByteArray("QRecoverSubWndBase") << qint32(module)
            << false;
    WriteAll(Path(), bytes);
    QVERIFY(ReadWindowLayoutFile(Path()));
    QCOMPARE(g_recoverWndMap.value(0).subWndMap.size(), 1);
    QCOMPARE(g_recoverWndMap.value(0).subWndMap.value(3)->moduleIndex, 15);
}

// Runs without a GUI application, so nothing tested here may create a widget; QRect needs only
// QtCore.
QTEST_GUILESS_MAIN(TestRecoverSubWnd)
#include "tst_qrecoversubwnd.moc"
