#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "View/wndsplitconfig.h"
#include "support/testfiles.h"

namespace {
QByteArray Path(const QTemporaryDir& dir, const char* name)
{
    return QFile::encodeName(dir.filePath(QLatin1String(name)));
}

bool WriteText(const QByteArray& path, const QByteArray& text)
{
    return TestFiles::WriteAll(QFile::decodeName(path), text);
}

bool SameSplit(const SplitInfo_t& a, const SplitInfo_t& b)
{
    if (a.row != b.row || a.col != b.col || a.count != b.count)
        return false;
    for (int i = 0; i < a.row * a.col; ++i) {
        const SplitWndInfo_t& x = a.wnds[i];
        const SplitWndInfo_t& y = b.wnds[i];
        if (x.enable != y.enable || x.combine != y.combine || x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2
            || x.y2 != y.y2)
            return false;
    }
    return true;
}
} // namespace

class TestWndSplitConfig : public QObject
{
    Q_OBJECT
private slots:
    void shippedDefaultLaysOutEveryNormalIndex();
    void saveThenLoadGivesTheSameStore();
    void brokenFilesLeaveTheStoreUnchanged_data();
    void brokenFilesLeaveTheStoreUnchanged();
    void readsEntriesByPositionAndSkipsForeignGroupChildren();
};

void TestWndSplitConfig::shippedDefaultLaysOutEveryNormalIndex()
{
    const QByteArray path = QFile::encodeName(qEnvironmentVariable("KORVANE_SOURCE_DIR")
                                              + QStringLiteral("/resources/BackupCfgFiles/WndSplit.xml"));
    CWndSplitConfig store;
    QVERIFY(store.LoadConfig(path.constData()));
    QCOMPARE(store.nNormalCount, 12);
    QCOMPARE(store.nCustomCount, 12);
    QVERIFY(store.nSpecialCount >= 3);
    const int windows[12] = {1, 4, 6, 8, 9, 13, 16, 20, 25, 36, 49, 64};
    for (int i = 0; i < 12; ++i) {
        const SplitInfo_t& split = store.normalSplits[i];
        QCOMPARE(split.count, windows[i]);
        int enabled = 0;
        for (int cell = 0; cell < split.row * split.col; ++cell) {
            const SplitWndInfo_t& wnd = split.wnds[cell];
            // Each cell lies inside the rectangle it names, and that rectangle starts at its combine cell.
            QVERIFY(wnd.x1 <= cell % split.col && cell % split.col < wnd.x2);
            QVERIFY(wnd.y1 <= cell / split.col && cell / split.col < wnd.y2);
            QCOMPARE(wnd.combine, wnd.y1 * split.col + wnd.x1);
            QCOMPARE(wnd.enable, wnd.combine == cell);
            enabled += wnd.enable ? 1 : 0;
        }
        QCOMPARE(enabled, windows[i]);
    }
}

void TestWndSplitConfig::saveThenLoadGivesTheSameStore()
{
    QTemporaryDir dir;
    CWndSplitConfig store;
    store.nNormalCount = 1;
    store.nCustomCount = 2;
    store.nSpecialCount = 0;
    SplitInfo_t& split = store.normalSplits[0];
    split.row = 2;
    split.col = 2;
    split.count = 3;
    split.wnds[0] = {true, 0, 0, 0, 2, 1};
    split.wnds[1] = {false, 0, 0, 0, 2, 1};
    split.wnds[2] = {true, 2, 0, 1, 1, 2};
    split.wnds[3] = {true, 3, 1, 1, 2, 2};
    store.customSplits[1] = split;
    const QByteArray path = Path(dir, "WndSplit.xml");
    QVERIFY(store.SaveConfig(path.constData()));

    QFile file(QFile::decodeName(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(text.contains("\n\t\t<Split row=\"2\" col=\"2\" count=\"3\">"));
    QVERIFY(text.contains("<Wnd id=\"1\" enable=\"0\" combine=\"0\" x1=\"0\" y1=\"0\" x2=\"2\" y2=\"1\""));

    CWndSplitConfig loaded;
    QVERIFY(loaded.LoadConfig(path.constData()));
    QCOMPARE(loaded.nNormalCount, 1);
    QCOMPARE(loaded.nCustomCount, 2);
    QCOMPARE(loaded.nSpecialCount, 0);
    QVERIFY(SameSplit(loaded.normalSplits[0], split));
    QVERIFY(SameSplit(loaded.customSplits[1], split));
    // Records the file does not hold stay zero.
    QCOMPARE(loaded.normalSplits[1].row, 0);
    QCOMPARE(loaded.customSplits[0].wnds[0].enable, false);
}

void TestWndSplitConfig::brokenFilesLeaveTheStoreUnchanged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not xml") << QByteArray("<WndSplit><NormalSplit count=\"1\">");
    QTest::newRow("other root") << QByteArray("<Split><NormalSplit/><CustomSplit/><SpecialSplit/></Split>");
    QTest::newRow("special group missing")
        << QByteArray("<WndSplit><NormalSplit count=\"1\"><Split row=\"1\" col=\"1\" count=\"1\"/></NormalSplit>"
                      "<CustomSplit count=\"0\"/></WndSplit>");
    QTest::newRow("empty") << QByteArray();
    // Well-formed stores with a number no layout has: a count, grid or cell out of range is damage.
    const auto store = [](const char* group, const char* split, const char* wnd) {
        return QByteArray("<WndSplit><NormalSplit count=\"") + group + "\"><Split " + split + ">" + wnd
            + "</Split></NormalSplit><CustomSplit count=\"0\"/><SpecialSplit count=\"0\"/></WndSplit>";
    };
    const char* const goodSplit = "row=\"1\" col=\"1\" count=\"1\"";
    const char* const goodWnd = "<Wnd enable=\"1\" combine=\"0\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/>";
    QTest::newRow("huge group count") << store("2000000000", goodSplit, goodWnd);
    QTest::newRow("negative group count") << store("-1", goodSplit, goodWnd);
    QTest::newRow("huge grid") << store("1", "row=\"100000\" col=\"100000\" count=\"1\"", goodWnd);
    QTest::newRow("huge window count") << store("1", "row=\"1\" col=\"1\" count=\"2000000000\"", goodWnd);
    QTest::newRow("cell beyond the grid")
        << store("1", goodSplit, "<Wnd enable=\"1\" combine=\"0\" x1=\"0\" y1=\"0\" x2=\"2000000000\" y2=\"1\"/>");
    QTest::newRow("combined into a cell that is not there")
        << store("1", goodSplit, "<Wnd enable=\"1\" combine=\"-5\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/>");
    QByteArray manyCells;
    for (int i = 0; i < 65; ++i)
        manyCells += goodWnd;
    QTest::newRow("more cells than a grid holds") << store("1", "row=\"8\" col=\"8\" count=\"1\"", manyCells.constData());
    QByteArray manySplits = "<WndSplit><NormalSplit count=\"12\">";
    for (int i = 0; i < 13; ++i)
        manySplits += QByteArray("<Split ") + goodSplit + ">" + goodWnd + "</Split>";
    manySplits += "</NormalSplit><CustomSplit count=\"0\"/><SpecialSplit count=\"0\"/></WndSplit>";
    QTest::newRow("more layouts than a group holds") << manySplits;
}

void TestWndSplitConfig::brokenFilesLeaveTheStoreUnchanged()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QByteArray path = Path(dir, "WndSplit.xml");
    QVERIFY(WriteText(path, content));
    CWndSplitConfig store;
    store.nNormalCount = 7;
    store.normalSplits[0].row = 3;
    QVERIFY(!store.LoadConfig(path.constData()));
    QCOMPARE(store.nNormalCount, 7);
    QCOMPARE(store.normalSplits[0].row, 3);
    QVERIFY(!store.LoadConfig(Path(dir, "missing.xml").constData()));
}

void TestWndSplitConfig::readsEntriesByPositionAndSkipsForeignGroupChildren()
{
    QTemporaryDir dir;
    const QByteArray path = Path(dir, "WndSplit.xml");
    QVERIFY(WriteText(path,
                      "<WndSplit><NormalSplit count=\"9\"><Note/>"
                      "<Split row=\"1\" col=\"2\" count=\"2\"><Wnd id=\"5\" enable=\"true\" x2=\"1\" y2=\"1\"/>"
                      "<Other enable=\"n\" combine=\"1\" x1=\"1\" x2=\"2\" y2=\"1\"/></Split>"
                      "</NormalSplit><CustomSplit/><SpecialSplit count=\"x\"/></WndSplit>"));
    CWndSplitConfig store;
    QVERIFY(store.LoadConfig(path.constData()));
    QCOMPARE(store.nNormalCount, 9);  // not compared with the records found
    QCOMPARE(store.nCustomCount, 0);
    QCOMPARE(store.nSpecialCount, 0);
    const SplitInfo_t& split = store.normalSplits[0];
    QCOMPARE(split.col, 2);
    QVERIFY(split.wnds[0].enable);
    QCOMPARE(split.wnds[0].x2, 1);
    QVERIFY(!split.wnds[1].enable);
    QCOMPARE(split.wnds[1].combine, 1);
    // Writing a store whose count exceeds its records never reads past them, nor writes a count the
    // next start would take for damage.
    store.nNormalCount = 40;
    QVERIFY(store.SaveConfig(Path(dir, "again.xml").constData()));
    CWndSplitConfig again;
    QVERIFY(again.LoadConfig(Path(dir, "again.xml").constData()));
    QCOMPARE(again.nNormalCount, CWndSplitConfig::GroupSize);
    QVERIFY(SameSplit(again.normalSplits[0], split));
}

QTEST_GUILESS_MAIN(TestWndSplitConfig)
#include "tst_wndsplitconfig.moc"
