// Map files read back and written: the defaults of unreadable values, names of the operator's own, markers,
// foreign roots and malformed text, and the number forms the writer uses.

#include <QBuffer>
#include <QtTest>

#include "Emap/emapfile.h"

namespace {
// Runs the reader on text held in memory. The data has to be set before open(), because QBuffer
// ignores setData() while it is open. The content is returned by value and may outlive the local
// buffer.
EmapFileContent Read(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return ReadEmapFile(&buffer);
}
} // namespace

class TestEmapFile : public QObject
{
    Q_OBJECT
private slots:
    void opacity_data();
    void opacity();
    void readsChannelsAndMarkers();
    void foreignRootOrBrokenTextKeepsWhatWasRead();
    void writesTheStoredForms();
};

void TestEmapFile::opacity_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<int>("opacity");
    // Numbers outside 0 to 100 and a missing attribute give the default of 70, while both ends of
    // the range are kept. Text that is no number gives 0 and not the default.
    QTest::newRow("150") << QByteArray(" opacity=\"150\"") << 70;
    QTest::newRow("-1") << QByteArray(" opacity=\"-1\"") << 70;
    QTest::newRow("missing") << QByteArray() << 70;
    QTest::newRow("abc") << QByteArray(" opacity=\"abc\"") << 0;
    QTest::newRow("100") << QByteArray(" opacity=\"100\"") << 100;
    QTest::newRow("0") << QByteArray(" opacity=\"0\"") << 0;
}

void TestEmapFile::opacity()
{
    QFETCH(QByteArray, attribute);
    QFETCH(int, opacity);
    // The attribute is pasted straight behind the background, so the rows bring their own leading
    // space, and the empty row still leaves well-formed XML.
    const EmapFileContent content = Read("<?xml version=\"1.0\"?><EMAP background=\"/m/Image_1.png\"" + attribute + "/>");
    QCOMPARE(content.opacity, opacity);
    QCOMPARE(content.background, QStringLiteral("/m/Image_1.png"));
}

void TestEmapFile::readsChannelsAndMarkers()
{
    // Beside the plain entries the text holds an unknown child inside a channel and a channel
    // inside an unknown element. The first must not end the reading of its channel or of what
    // follows.
    const EmapFileContent content = Read(
        "<EMAP background=\"/m/a.png\" opacity=\"55\">"
        "<Channel type=\"3\" dev=\"8589934593\" channel=\"2\" chtype=\"3\" name=\"\" x=\"10.5\" y=\"20.25\" "
        "start=\"30\" span=\"90\" len=\"100\"><Extra/></Channel>"
        "<Other><Channel type=\"9\"/></Other>"
        "<Channel type=\"x\" dev=\"5\" channel=\"-1\" chtype=\"-1\" x=\"1\" y=\"2\"/>"
        "<Marker uid=\"12\" x=\"5\" y=\"6\"/>"
        "</EMAP>");
    QCOMPARE(content.opacity, 55);
    // Only channels directly below the root count, so the one of type 9 inside Other is left out.
    QCOMPARE(content.channels.size(), 2);
    const EmapFileChannel& first = content.channels.at(0);
    QCOMPARE(first.kind, 3);
    // This id is 2^33 + 1. Cut to 32 bits it would read as 1, so the check fails if the id ever
    // passes through an int.
    QCOMPARE(first.deviceId, Q_INT64_C(8589934593));
    QCOMPARE(first.channelNo, 2);
    // An empty name that is present differs from a missing one: hasName records the attribute
    // itself, so an empty name of the operator's own survives.
    QVERIFY(first.hasName);
    QVERIFY(first.name.isEmpty());
    QCOMPARE(first.pos, QPointF(10.5, 20.25));
    QCOMPARE(first.start, 30.0);
    QCOMPARE(first.span, 90.0);
    QCOMPARE(first.length, 100.0);
    const EmapFileChannel& second = content.channels.at(1);
    // The type "x" is no number and reads as 0; the missing length below ends as 0 too.
    QCOMPARE(second.kind, 0);
    QCOMPARE(second.channelNo, -1);
    QVERIFY(!second.hasName);
    QCOMPARE(second.length, 0.0);
    QCOMPARE(content.markers.size(), 1);
    QCOMPARE(content.markers.at(0).mapId, 12);
    QCOMPARE(content.markers.at(0).pos, QPointF(5, 6));
}

void TestEmapFile::foreignRootOrBrokenTextKeepsWhatWasRead()
{
    // Under another root element nothing is taken, not even a background or channel spelled
    // correctly.
    const EmapFileContent foreign = Read("<MAP background=\"/m/a.png\"><Channel type=\"1\"/></MAP>");
    QVERIFY(foreign.background.isEmpty());
    QVERIFY(foreign.channels.isEmpty());

    const EmapFileContent broken =
        Read("<EMAP background=\"/m/a.png\"><Channel type=\"1\" dev=\"2\"/><Channel type=\"2\" <broken");
    QCOMPARE(broken.background, QStringLiteral("/m/a.png"));
    // The second channel breaks off inside its start tag and is not added, while the background
    // and the channel completed before it remain.
    QCOMPARE(broken.channels.size(), 1);
}

void TestEmapFile::writesTheStoredForms()
{
    EmapFileContent content;
    content.background = QStringLiteral("/m/Image_5.png");
    content.opacity = 57;
    EmapFileChannel named;
    named.kind = 4;
    named.deviceId = Q_INT64_C(4294967302);
    named.channelNo = 1;
    named.channelType = 6;
    named.hasName = true;
    // The ampersand and the angle brackets have to be escaped in the file, or the text could not
    // be read back.
    named.name = QStringLiteral("R&D <door>");
    named.pos = QPointF(1.005, 2);
    named.start = 1.0 / 3.0;
    named.span = 120;
    named.length = 1234567;
    // The copy still carries the name text and only its flag is cleared. The single name attribute
    // found below therefore shows that hasName decides, not whether the text is empty.
    EmapFileChannel plain = named;
    plain.hasName = false;
    content.channels << named << plain;
    content.markers << EmapFileMarker{-1, QPointF(1, 1)} << EmapFileMarker{9, QPointF(3.5, 4)};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(WriteEmapFile(&buffer, content));
    const QByteArray text = buffer.data();
    QVERIFY(text.startsWith("<?xml"));
    QVERIFY(text.contains("opacity=\"57\""));
    // Angles and lengths keep six significant digits, so 1/3 becomes 0.333333 and 1234567 becomes
    // 1.23457e+06, which stands for 1234570. Positions are written with two decimals instead, so 2
    // becomes 2.00.
    QVERIFY(text.contains("start=\"0.333333\""));
    QVERIFY(text.contains("len=\"1.23457e+06\""));
    QVERIFY(text.contains("y=\"2.00\""));
    QCOMPARE(text.count("name="), 1);
    // An unlinked marker is not written.
    QCOMPARE(text.count("<Marker"), 1);

    // Reading the text back proves that writer and reader agree: the name is unescaped again, the
    // id above 32 bits is whole, and only the marker linked to map 9 returns.
    const EmapFileContent back = Read(text);
    QCOMPARE(back.channels.size(), 2);
    QCOMPARE(back.channels.at(0).name, QStringLiteral("R&D <door>"));
    QCOMPARE(back.channels.at(0).deviceId, Q_INT64_C(4294967302));
    QCOMPARE(back.markers.size(), 1);
    QCOMPARE(back.markers.at(0).mapId, 9);
}

QTEST_MAIN(TestEmapFile)
#include "tst_emapfile.moc"
