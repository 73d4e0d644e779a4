// The person list reader: the fields of records written here and of older ones, the row each record begins
// on, rows that are not UTF-8, and lists it reads in one pass however their quotes stand: one never closed
// ends with an error naming its row.
#include <QBuffer>
#include <QElapsedTimer>
#include <QtTest>

#include "ACS/ACSUserManager/personcsvrecord.h"

namespace {

struct Record
{
    QStringList fields;
    int row;
    bool text;
};

QList<Record> ReadAll(const QByteArray& bytes, QString* error = nullptr)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    PersonCsvRecord::Reader reader(&buffer);
    QList<Record> records;
    QStringList fields;
    while (reader.ReadFields(fields))
        records.append({fields, reader.Row(), reader.IsText()});
    if (error)
        *error = reader.Error();
    return records;
}

} // namespace

class TestPersonCsvRecord : public QObject
{
    Q_OBJECT
private slots:
    void readsWrittenAndOlderRecords_data();
    void readsWrittenAndOlderRecords();
    void rowsThatAreNotUtf8AreTold();
    void hostileQuotesEndQuickly_data();
    void hostileQuotesEndQuickly();
};

void TestPersonCsvRecord::readsWrittenAndOlderRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("written values")
        << QByteArray("1,Ann,,x\\y\n\"a,b\",c\n\"say \"\"hi\"\"\",\n\"one\ntwo\",3\nlast")
        << QList<QStringList>{{"1", "Ann", "", "x\\y"}, {"a,b", "c"}, {"say \"hi\"", ""}, {"one\ntwo", "3"}, {"last"}}
        << QList<int>{1, 2, 3, 4, 6};
    // Earlier exports wrote every value as it was.
    QTest::newRow("older values") << QByteArray("1,\"Bob,x\n2,ab\"c,\n3,\"Al\" B,y\n")
                                  << QList<QStringList>{{"1", "\"Bob", "x"}, {"2", "ab\"c", ""}, {"3", "\"Al\" B", "y"}}
                                  << QList<int>{1, 2, 3};
    QTest::newRow("windows line ends and a byte-order mark")
        << QByteArray("\xEF\xBB\xBFh1,h2\r\n\"a\r\nb\",c\r\n\r\nd\r\n")
        << QList<QStringList>{{"h1", "h2"}, {"a\nb", "c"}, {""}, {"d"}} << QList<int>{1, 2, 4, 5};
    // A record that does not hold gives its lines back, each read on its own.
    QTest::newRow("given back lines") << QByteArray("\"a\nx\",y,\"z\nq\"r,s\nt")
                                      << QList<QStringList>{{"\"a"}, {"x\"", "y", "\"z"}, {"q\"r", "s"}, {"t"}}
                                      << QList<int>{1, 2, 3, 4};
}

void TestPersonCsvRecord::readsWrittenAndOlderRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<int>, rows);
    QString error;
    const QList<Record> read = ReadAll(bytes, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(read.size(), records.size());
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read.at(i).fields, records.at(i));
        QCOMPARE(read.at(i).row, rows.at(i));
        QVERIFY(read.at(i).text);
    }
}

void TestPersonCsvRecord::rowsThatAreNotUtf8AreTold()
{
    const QList<Record> records =
        ReadAll("Name\nJ\xF6rg\n\"Ann\nJ\xF6rg\"\n\xC3\x28\nJ\xC3\xB6rg\n\xE2\x82\n");
    QCOMPARE(records.size(), 6);
    const QList<bool> text{true, false, false, false, true, false};
    for (int i = 0; i < records.size(); ++i)
        QVERIFY2(records.at(i).text == text.at(i), qPrintable(QString::number(i)));
    QCOMPARE(records.at(4).fields, QStringList{QString::fromUtf8("J\xC3\xB6rg")});
    QCOMPARE(records.at(3).row, 5);
}

void TestPersonCsvRecord::hostileQuotesEndQuickly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("records");
    const QByteArray row("Estate,0101,Ann,123,Normal Card\n");
    QByteArray unclosed = "Department,RoomCode,Name,Card No.,CardType\nEstate,0101,\"Ann,123,Normal Card\n";
    for (int i = 0; i < 19999; ++i)
        unclosed += row;
    QTest::newRow("one unclosed quote in 20,001 rows")
        << unclosed << QStringLiteral("the quoted value that begins in row 2 is never closed") << 1;
    // Every line opens a quote again and the last one breaks it: read line by line, not over and over.
    QByteArray reopening = "\"a\n";
    for (int i = 0; i < 100000; ++i)
        reopening += "x\",y,\"z\n";
    reopening += "q\"r\n";
    QTest::newRow("quotes reopened on 100,000 lines") << reopening << QString() << 100002;
}

void TestPersonCsvRecord::hostileQuotesEndQuickly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, records);
    QElapsedTimer timer;
    timer.start();
    QString told;
    QCOMPARE(ReadAll(bytes, &told).size(), records);
    QVERIFY2(told.contains(error) && told.isEmpty() == error.isEmpty(), qPrintable(told));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestPersonCsvRecord)
#include "tst_personcsvrecord.moc"
