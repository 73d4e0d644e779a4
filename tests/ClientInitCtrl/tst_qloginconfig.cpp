#include <QFile>
#include <QtTest>

#include "ClientInitCtrl/qloginconfig.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

QByteArray Sealed(const QByteArray& line, const QByteArray& key)
{
    QByteArray sealed;
    EncVudeveAPI::FastEnc(line, key, sealed);
    return sealed;
}
} // namespace

class TestLoginConfig : public QObject
{
    Q_OBJECT
private slots:
    void sealedRoundTrip();
    void foreignDamagedAndOldFiles();
    void aLoginUnderAnotherKeyIsWrittenOnceKept_data();
    void aLoginUnderAnotherKeyIsWrittenOnceKept();
    void garbageIsSetAsideAndTold_data();
    void garbageIsSetAsideAndTold();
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

void TestLoginConfig::aLoginUnderAnotherKeyIsWrittenOnceKept_data()
{
    QTest::addColumn<QString>("copy");
    QTest::newRow("kept in no copy") << QString();
    QTest::newRow("kept in a copy cut short") << QStringLiteral("cut");
    QTest::newRow("kept in a whole copy") << QStringLiteral("whole");
}

// A run on the wrong key: the remembered login of the right one is written over only once a whole copy aside
// holds it; until then it stays, and the operator is told why this login is not remembered.
void TestLoginConfig::aLoginUnderAnotherKeyIsWrittenOnceKept()
{
    QFETCH(QString, copy);
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    QLoginConfig config;
    const QByteArray theirs = Sealed("admin\tpw\t1\t1", PCValue::MakeKey(GetPCValue()));
    QVERIFY(WriteAll(config.FilePath, theirs));
    if (!copy.isEmpty()) {
        const QString kept = SecretsUnderAnotherKey::CheckAtStart(env.ConfigDir(), GetPCValue(),
                                                                  SecretsUnderAnotherKey::KeyOrigin::Read);
        QVERIFY(!kept.isEmpty());
        if (copy == QLatin1String("cut"))
            QVERIFY(WriteAll(kept + QStringLiteral("/loginconfig.ini"), theirs.left(10)));
    }
    Facetta::DamagedStores::TakeNotes();
    QVERIFY(!config.Read());
    config.UserName = QStringLiteral("admin");
    config.Password = QStringLiteral("typed");
    config.RememberPassword = true;
    const bool kept = copy == QLatin1String("whole");
    QCOMPARE(config.Write(), kept);
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    if (!kept) {
        QCOMPARE(ReadAll(config.FilePath), theirs);
        QVERIFY2(notes.size() == 1 && notes.first().contains(QStringLiteral("could not be remembered"))
                     && notes.first().contains(config.FilePath),
                 qPrintable(notes.join(' ')));
        return;
    }
    QVERIFY2(notes.isEmpty(), qPrintable(notes.join(' ')));
    QLoginConfig again;
    QVERIFY(again.Read());
    QCOMPARE(again.Password, QStringLiteral("typed"));
    QVERIFY(again.RememberPassword);
    QVERIFY(SecretsUnderAnotherKey::IsKept(env.ConfigDir(), QStringLiteral("loginconfig.ini"), theirs));
}

void TestLoginConfig::garbageIsSetAsideAndTold_data()
{
    QTest::addColumn<bool>("goodCopy");
    QTest::newRow("its copy good") << true;
    QTest::newRow("its copy garbage too") << false;
}

void TestLoginConfig::garbageIsSetAsideAndTold()
{
    QFETCH(bool, goodCopy);
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    const QString path = QLoginConfig().FilePath;
    const QByteArray good = Sealed("operator\tpw\t1\t0", GetPCValue());
    // No zero byte, no line end: nothing but its content tells it from a login.
    const QByteArray garbage = TestFiles::Garbage(300);
    QVERIFY(!garbage.contains('\0'));
    QVERIFY(WriteAll(path, garbage));
    QVERIFY(WriteAll(Facetta::VudeveFun::BackupPathOf(path), goodCopy ? good : garbage));
    Facetta::DamagedStores::TakeNotes();

    QLoginConfig config;
    QCOMPARE(config.Read(), goodCopy);
    if (goodCopy)
        QCOMPARE(config.UserName, QStringLiteral("operator"));
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{garbage});
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QVERIFY2(notes.size() == 1 && notes.first().contains(path), qPrintable(notes.join(' ')));
}

QTEST_GUILESS_MAIN(TestLoginConfig)
#include "tst_qloginconfig.moc"
