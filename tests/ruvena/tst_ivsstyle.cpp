// The style reader over files written by the test, and the style file the build lays out.
#include <QTemporaryDir>
#include <QtTest>

#include "Vudeve/qstylesheetreader.h"
#include "ruvena/ruvenaforms.h"

class TestIvsStyle : public QObject
{
    Q_OBJECT

private:
    QString Write(const QByteArray& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("style%1.qss").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(text);
        return path;
    }

    QTemporaryDir m_dir;
    int m_files = 0;

private slots:
    void SectionsJoinTheirBlocks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("style");

        const QByteArray ab = "/*A*/\na1\n/*End Style*/\n/*B*/\nb1\nb2\n/*End Style*/\n";
        QTest::newRow("blocks in the section's order, terminators kept")
            << ab + "/*S=B,A*/\n" << "S" << "b1\nb2\na1\n";
        QTest::newRow("empty name between two commas adds nothing")
            << ab + "/*S=A,,B*/\n" << "S" << "a1\nb1\nb2\n";
        QTest::newRow("a block in two sections serves both")
            << ab + "/*S=A*/\n/*T=A,B*/\n" << "T" << "a1\nb1\nb2\n";
        QTest::newRow("later block of the same name wins")
            << ab + "/*A*/\na2\n/*End Style*/\n/*S=A*/\n" << "S" << "a2\n";
        QTest::newRow("later section line of the same key wins")
            << ab + "/*S=A*/\n/*S=B*/\n" << "S" << "b1\nb2\n";
        QTest::newRow("section may come before its blocks")
            << "/*S=A*/\n" + ab << "S" << "a1\n";
        QTest::newRow("unknown block name contributes nothing")
            << ab + "/*S=A,Nope,B*/\n" << "S" << "a1\nb1\nb2\n";
        QTest::newRow("unknown key is empty") << ab + "/*S=A*/\n" << "Other" << "";
        QTest::newRow("last block without end line is dropped, earlier sections work")
            << ab + "/*S=A*/\n/*T=C*/\n/*C*/\nc1\n" << "T" << "";
        QTest::newRow("earlier section beside a dropped block")
            << ab + "/*S=A*/\n/*C*/\nc1\n" << "S" << "a1\n";
        QTest::newRow("end marker outside a block is ignored")
            << "/*End Style*/\n/*End Style*/\n" + ab + "/*S=A*/\n" << "S" << "a1\n";
        QTest::newRow("end marker without terminator starts no block")
            << ab + "/*S=A*/\n/*End Style*/" << "S" << "a1\n";
        QTest::newRow("other lines outside blocks are ignored")
            << "plain text\n/* comment without end\n" + ab + "QLabel {}\n/*S=B*/\n" << "S" << "b1\nb2\n";
        QTest::newRow("a block line with = inside a block is body")
            << QByteArray("/*A*/\n/*x=y*/\nq\n/*End Style*/\n/*S=A*/\n") << "S" << "/*x=y*/\nq\n";
        QTest::newRow("placeholder and UTF-8 kept")
            << QByteArray("/*A*/\nimage: url(%1/Icon/x.png); /* \xc3\xa9 */\n/*End Style*/\n/*S=A*/\n") << "S"
            << QString::fromUtf8("image: url(%1/Icon/x.png); /* \xc3\xa9 */\n");
        QTest::newRow("CRLF lines keep their terminators")
            << QByteArray("/*A*/\r\na1\r\n/*End Style*/\r\n/*S=A*/\r\n") << "S" << "a1\r\n";
    }

    void SectionsJoinTheirBlocks()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, style);
        QStyleSheetReader reader;
        QVERIFY(reader.Open(Write(file)));
        QCOMPARE(reader.GetStyle(key), style);
    }

    void OpenFailureKeepsWhatWasRead()
    {
        QStyleSheetReader reader;
        QVERIFY(!reader.Open(m_dir.filePath(QStringLiteral("missing.qss"))));
        QCOMPARE(reader.GetStyle(QStringLiteral("S")), QString());

        QVERIFY(reader.Open(Write("/*A*/\na1\n/*End Style*/\n/*S=A*/\n")));
        QVERIFY(!reader.Open(m_dir.filePath(QStringLiteral("missing.qss"))));
        QCOMPARE(reader.GetStyle(QStringLiteral("S")), QStringLiteral("a1\n"));

        // A second file replaces the first one's blocks and sections.
        QVERIFY(reader.Open(Write("/*B*/\nb1\n/*End Style*/\n/*T=B*/\n")));
        QCOMPARE(reader.GetStyle(QStringLiteral("S")), QString());
        QCOMPARE(reader.GetStyle(QStringLiteral("T")), QStringLiteral("b1\n"));

        reader.Close();
        QCOMPARE(reader.GetStyle(QStringLiteral("T")), QString());
    }

    void ShippedStyleFileServesEveryKey()
    {
        QStyleSheetReader reader;
        QVERIFY(reader.Open(RuvenaFormsDir() + QLatin1Char('/') + RuvenaStyleFileName()));
        const QStringList keys = {
            "RuleConfig", "Config", "MessageBox", "IvsConfig", "IvsFaceConfig", "IvsIntelliTrackSDConfig",
            "IvsMasterSlaveConfig", "IvsPlateConfig", "IvsPlatePicConfig", "IvsTrafficEventConfig",
            "IvsMultiSceneTrafficEventConfig", "IvsMasterSlaveTrafficEventConfig", "IvsPeopleCounterConfig",
            "IvsIntelliTrackTrafficEventConfig", "IvsSmartIPCConfig", "IvsSDConfig", "DeviceRuleConfig",
            "IvsChannelConfig", "RemoteDevEdt"};
        for (const QString& key : keys) {
            const QString style = reader.GetStyle(key);
            QVERIFY2(style.contains(QLatin1Char('{')), qPrintable(key));
            QVERIFY2(!style.contains(QStringLiteral("/*End Style*/")), qPrintable(key));
        }
        QVERIFY(reader.GetStyle(QStringLiteral("MessageBox")).contains(QStringLiteral("#m_btnOK")));
    }
};

QTEST_GUILESS_MAIN(TestIvsStyle)
#include "tst_ivsstyle.moc"
