#include <QFile>
#include <QtTest>

#include "ClientInitCtrl/qloginconfig.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::WriteAll;
} // namespace

class TestLoginConfig : public QObject
{
    Q_OBJECT
private slots:
    void sealedRoundTrip();
    void foreignDamagedAndOldFiles();
};

void TestLoginConfig::sealedRoundTrip()
{
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    QLoginConfig config;
    QVERIFY(!config.Read());
    config.UserName = QStringLiteral("operator");
    config.Password = QStringLiteral("S\xe9""cret 1");
    config.RememberPassword = true;
    config.AutoLogin = false;
    QVERIFY(config.Write());
    QFile file(config.FilePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    QVERIFY(!first.contains("operator"));
    QVERIFY(config.Write());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() != first); // a fresh seed each write
    file.close();

    QLoginConfig again;
    QVERIFY(again.Read());
    QCOMPARE(again.UserName, config.UserName);
    QCOMPARE(again.Password, config.Password);
    QVERIFY(again.RememberPassword);
    QVERIFY(!again.AutoLogin);
}

void TestLoginConfig::foreignDamagedAndOldFiles()
{
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    QLoginConfig config;
    // Sealed by another installation: not taken.
    QByteArray foreign;
    EncVudeveAPI::FastEnc("admin\tpw\t1\t1", QByteArray("another-key").toBase64(), foreign);
    QVERIFY(WriteAll(config.FilePath, foreign));
    QVERIFY(!config.Read());
    QVERIFY(config.UserName.isEmpty());
    // Only "1" counts as set; fields after the fourth are ignored.
    QByteArray flags;
    EncVudeveAPI::FastEnc("admin\t\ttrue\t 1\textra", GetPCValue(), flags);
    QVERIFY(WriteAll(config.FilePath, flags));
    QVERIFY(config.Read());
    QCOMPARE(config.UserName, QStringLiteral("admin"));
    QVERIFY(!config.RememberPassword && !config.AutoLogin);
    // The pair-encoded form of earlier versions is still read.
    QByteArray pairs;
    for (char c : QByteArray("old\tpw\t1\t0")) {
        // Bytes outside Base64, as the old files were.
        pairs.append(char(quint8(c) + 120));
        pairs.append(char(136));
    }
    QVERIFY(WriteAll(config.FilePath, pairs));
    QVERIFY(config.Read());
    QCOMPARE(config.UserName, QStringLiteral("old"));
    QCOMPARE(config.Password, QStringLiteral("pw"));
    QVERIFY(config.RememberPassword);
    // An empty file has no fields.
    QVERIFY(WriteAll(config.FilePath, QByteArray()));
    QVERIFY(!config.Read());
}

QTEST_GUILESS_MAIN(TestLoginConfig)
#include "tst_qloginconfig.moc"
