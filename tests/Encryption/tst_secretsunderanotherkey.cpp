#include <QDir>
#include <QtTest>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "facetta/damagedstores.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

QByteArray Sealed(const QByteArray& plain, const QByteArray& key)
{
    QByteArray sealed;
    EncVudeveAPI::FastEnc(plain, key, sealed);
    return sealed;
}

// Each store as the client writes it, its one secret sealed under the key.
QByteArray StoreWith(const QString& name, const QByteArray& key)
{
    if (name == QLatin1String("SystemConfig.ini"))
        return "[AlarmConfig]\nSMTPServer=mail.example.org\nSMTPPassword=" + Sealed("mail-pass", key) + "\n";
    if (name == QLatin1String("ClientConfig.xml"))
        return "<?xml version=\"1.0\"?>\n<ClientConfig><Node id=\"2\" check=\"" + Sealed("0123456789abcdef", key)
               + "\"/></ClientConfig>\n";
    return Sealed("admin\tpw\t1\t0", key);
}

QStringList KeptFolders(const QString& config)
{
    return QDir(config).entryList({SecretsUnderAnotherKey::FolderPrefix() + QLatin1Char('*')},
                                  QDir::Dirs | QDir::NoDotAndDotDot);
}
} // namespace

class TestSecretsUnderAnotherKey : public QObject
{
    Q_OBJECT
private slots:
    void eachStoreUnderAnotherKeyIsFoundAndKept_data();
    void eachStoreUnderAnotherKeyIsFoundAndKept();
    void aDamagedKeyFileIsToldOnceWithTheCopyKept();
};

void TestSecretsUnderAnotherKey::eachStoreUnderAnotherKeyIsFoundAndKept_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<bool>("underAnother");
    for (const char* name : {"SystemConfig.ini", "ClientConfig.xml", "loginconfig.ini"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 under another key").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 under this key").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << false;
    }
}

void TestSecretsUnderAnotherKey::eachStoreUnderAnotherKeyIsFoundAndKept()
{
    QFETCH(QString, store);
    QFETCH(bool, underAnother);
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    const QString config = env.ConfigDir();
    const QByteArray key = GetPCValue();
    const QByteArray bytes = StoreWith(store, underAnother ? PCValue::MakeKey(key) : key);
    QVERIFY(WriteAll(config + QLatin1Char('/') + store, bytes));
    Facetta::DamagedStores::TakeNotes();

    const QString kept = SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read);
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    if (!underAnother) {
        QVERIFY(kept.isEmpty());
        QVERIFY2(notes.isEmpty(), qPrintable(notes.join(' ')));
        QVERIFY(KeptFolders(config).isEmpty());
        return;
    }
    QCOMPARE(KeptFolders(config).size(), 1);
    QCOMPARE(ReadAll(kept + QLatin1Char('/') + store), bytes);
    QCOMPARE(ReadAll(kept + QStringLiteral("/code.dat")), ReadAll(config + QStringLiteral("/code.dat")));
    QCOMPARE(QFileInfo(kept).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    QVERIFY2(notes.size() == 1 && notes.first().contains(QDir::toNativeSeparators(kept)), qPrintable(notes.join(' ')));

    // Another start on the same key keeps the first copy; one on yet another key file makes its own.
    QVERIFY(WriteAll(config + QLatin1Char('/') + store, StoreWith(store, key)));
    QVERIFY(WriteAll(config + QStringLiteral("/SystemConfig.ini"), StoreWith(QStringLiteral("SystemConfig.ini"), PCValue::MakeKey(key))));
    QCOMPARE(SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read), kept);
    QCOMPARE(ReadAll(kept + QLatin1Char('/') + store), bytes);
    PCValue::Instance().Renew(key);
    const QString second = SecretsUnderAnotherKey::CheckAtStart(config, GetPCValue(), SecretsUnderAnotherKey::KeyOrigin::Made);
    QVERIFY(!second.isEmpty() && second != kept);
    QCOMPARE(KeptFolders(config).size(), 2);
    const QStringList later = Facetta::DamagedStores::TakeNotes();
    QVERIFY2(later.size() == 2 && later.last().contains(QStringLiteral("was missing")), qPrintable(later.join(' ')));
}

// The start as the program entry makes it, on a key file cut short: the file is told of and set aside as
// before, and the stores sealed under the key it held are kept with the way to read them again.
void TestSecretsUnderAnotherKey::aDamagedKeyFileIsToldOnceWithTheCopyKept()
{
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    const QString config = env.ConfigDir();
    const QByteArray oldKey = PCValue::MakeKey(QByteArray());
    QVERIFY(WriteAll(config + QStringLiteral("/code.dat"), QByteArray::fromBase64(oldKey).left(12)));
    QVERIFY(WriteAll(config + QStringLiteral("/SystemConfig.ini"), StoreWith(QStringLiteral("SystemConfig.ini"), oldKey)));
    Facetta::DamagedStores::TakeNotes();

    PCValue::Preload();
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    const QStringList kept = KeptFolders(config);
    QCOMPARE(kept.size(), 1);
    QVERIFY2(notes.size() == 2 && notes.first().contains(QStringLiteral("could not be read. It was kept as"))
                 && notes.last().contains(QDir::toNativeSeparators(config + QLatin1Char('/') + kept.first()))
                 && notes.last().contains(QStringLiteral("put the installation's own key file back"))
                 && !notes.last().contains(QStringLiteral("cannot be read with the key in use now")),
             qPrintable(notes.join(QLatin1Char('|'))));
    QCOMPARE(ReadAll(config + QLatin1Char('/') + kept.first() + QStringLiteral("/SystemConfig.ini")),
             ReadAll(config + QStringLiteral("/SystemConfig.ini")));
}

QTEST_GUILESS_MAIN(TestSecretsUnderAnotherKey)
#include "tst_secretsunderanotherkey.moc"
