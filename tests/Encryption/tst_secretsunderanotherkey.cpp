/*
 * Drives SecretsUnderAnotherKey::CheckAtStart against real files in a temporary client folder and
 * checks three things together: the folder path it returns, the copies on disk and the notes
 * queued in DamagedStores. Each test writes stores sealed under a chosen key, empties the notes,
 * runs a start and compares bytes. The notes and the PCValue key are shared by the whole process,
 * so the tests unload the key first and take the notes before the step they measure.
 */
#include <QDir>
#include <QtTest>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "support/fulldiskchild.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

// Turns FastEnc's output parameter into a return value, so that a sealed secret can be joined into
// a store's text within one expression.
QByteArray Sealed(const QByteArray& plain, const QByteArray& key)
{
    QByteArray sealed;
    EncVudeveAPI::FastEnc(plain, key, sealed);
    return sealed;
}

// Each store as the client writes it, its one secret sealed under the key.
QByteArray StoreWith(const QString& name, const QByteArray& key)
{
    // Only the password value is sealed here; the section and key names stay plain text.
    if (name == QLatin1String("SystemConfig.ini"))
        return "[AlarmConfig]\nSMTPServer=mail.example.org\nSMTPPassword=" + Sealed("mail-pass", key) + "\n";
    if (name == QLatin1String("ClientConfig.xml"))
        return "<?xml version=\"1.0\"?>\n<ClientConfig><Node id=\"2\" check=\"" + Sealed("0123456789abcdef", key)
               + "\"/></ClientConfig>\n";
    // Every other name ends up here, so a misspelt store name gets the login content instead of an
    // error. The whole tab-separated line is sealed, not one field of it.
    return Sealed("admin\tpw\t1\t0", key);
}

// Gives bare folder names, not paths, so callers put the config folder in front or compare with
// QFileInfo::fileName().
QStringList KeptFolders(const QString& config)
{
    return QDir(config).entryList({SecretsUnderAnotherKey::FolderPrefix() + QLatin1Char('*')},
                                  QDir::Dirs | QDir::NoDotAndDotDot);
}

// Settings as large as a site's, their mail password sealed under the key.
QByteArray LargeSettings(const QByteArray& mail, const QByteArray& key)
{
    // The 12000 filler bytes put the file well over the 4096-byte limit of the full-disk case.
    // They also stand before the password: the first 20 bytes are the section line and "Note=", so
    // a cut at 100 bytes keeps 80 filler bytes and loses the [AlarmConfig] section.
    return "[NormalConfig]\nNote=" + QByteArray(12000, 'n') + "\n[AlarmConfig]\nSMTPPassword=" + Sealed(mail, key) + "\n";
}

QByteArray KeyFileOf(const QByteArray& key)
{
    // Keys are passed around as base64 text while code.dat holds the decoded bytes, so a key must
    // go through here before it is written as a key file or compared with one.
    return QByteArray::fromBase64(key);
}
} // namespace

// Qt Test runs the private slots in the order declared and pairs a slot with its "_data" namesake,
// so the two names must change together.
class TestSecretsUnderAnotherKey : public QObject
{
    Q_OBJECT
private slots:
    void eachStoreUnderAnotherKeyIsFoundAndKept_data();
    void eachStoreUnderAnotherKeyIsFoundAndKept();
    void aDamagedKeyFileIsToldOnceWithTheCopyKept();
    void aCopyNotWholeIsNeverNamedKept_data();
    void aCopyNotWholeIsNeverNamedKept();
    void theOwnKeyBackPutsItsStoresBackOnce();
};

void TestSecretsUnderAnotherKey::eachStoreUnderAnotherKeyIsFoundAndKept_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<bool>("underAnother");
    // Three stores with two rows each give six runs; the "under this key" rows are the controls
    // that must cause no copy and no note.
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
    // PCValue is a single instance that outlives each row's environment, so a key loaded for an
    // earlier row must not carry over into this folder.
    PCValue::Instance().Unload();
    const QString config = env.ConfigDir();
    const QByteArray key = GetPCValue();
    const QByteArray bytes = StoreWith(store, underAnother ? PCValue::MakeKey(key) : key);
    QVERIFY(WriteAll(config + QLatin1Char('/') + store, bytes));
    // The result is dropped on purpose: this empties the queue so that the count below covers the
    // check alone.
    Facetta::DamagedStores::TakeNotes();

    const QString kept = SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read);
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    if (!underAnother) {
        QVERIFY(kept.isEmpty());
        QVERIFY2(notes.isEmpty(), qPrintable(notes.join(' ')));
        QVERIFY(KeptFolders(config).isEmpty());
        return;
    }
    // One folder, holding the store byte for byte as sealed and the key file beside it.
    QCOMPARE(KeptFolders(config).size(), 1);
    QCOMPARE(ReadAll(kept + QLatin1Char('/') + store), bytes);
    QCOMPARE(ReadAll(kept + QStringLiteral("/code.dat")), ReadAll(config + QStringLiteral("/code.dat")));
    // The mask looks at two bits only, and both must be off: a folder with mode 0700 passes, one
    // with 0750 fails on the group's read bit.
    QCOMPARE(QFileInfo(kept).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    QVERIFY2(notes.size() == 1 && notes.first().contains(QDir::toNativeSeparators(kept)), qPrintable(notes.join(' ')));

    // Another start on the same key keeps the first copy; one on yet another key file makes its own.
    QVERIFY(WriteAll(config + QLatin1Char('/') + store, StoreWith(store, key)));
    // The order of these two writes matters. In the SystemConfig.ini row both go to the same file,
    // and the later one must win so that a store under another key is still there; in the other
    // rows the first store becomes readable and the settings take its place.
    QVERIFY(WriteAll(config + QStringLiteral("/SystemConfig.ini"), StoreWith(QStringLiteral("SystemConfig.ini"), PCValue::MakeKey(key))));
    QCOMPARE(SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read), kept);
    QCOMPARE(ReadAll(kept + QLatin1Char('/') + store), bytes);
    // From here the key in use is a new one, so the folder kept for the previous key no longer
    // answers for this start and a second one is expected.
    PCValue::Instance().Renew(key);
    const QString second = SecretsUnderAnotherKey::CheckAtStart(config, GetPCValue(), SecretsUnderAnotherKey::KeyOrigin::Made);
    QVERIFY(!second.isEmpty() && second != kept);
    QCOMPARE(KeptFolders(config).size(), 2);
    // Two notes: the repeated start tells of its folder again although it makes none, and the
    // start on the renewed key adds the one saying the key file was missing.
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
    // Only the first 12 bytes of the key are written, while the settings below are sealed under
    // the whole of it.
    QVERIFY(WriteAll(config + QStringLiteral("/code.dat"), QByteArray::fromBase64(oldKey).left(12)));
    QVERIFY(WriteAll(config + QStringLiteral("/SystemConfig.ini"), StoreWith(QStringLiteral("SystemConfig.ini"), oldKey)));
    Facetta::DamagedStores::TakeNotes();

    // Preload is called instead of CheckAtStart, so this also covers that the check is reached
    // from there and that the key file's note comes before the stores' note.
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

void TestSecretsUnderAnotherKey::aCopyNotWholeIsNeverNamedKept_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the disk fills during the copy") << QStringLiteral("full");
    QTest::newRow("an earlier start's folder without its list") << QStringLiteral("no list");
    QTest::newRow("a listed file cut after the list") << QStringLiteral("cut");
}

// The copy on a disk that fills is removed and told as not made; a folder that does not hold every file its
// list names is never taken for the one an earlier start made: the next start with room makes a whole one.
void TestSecretsUnderAnotherKey::aCopyNotWholeIsNeverNamedKept()
{
    QFETCH(QString, how);
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    const QString config = env.ConfigDir();
    const QByteArray key = GetPCValue();
    const QByteArray settings = LargeSettings("mail-pass", PCValue::MakeKey(key));
    QVERIFY(WriteAll(config + QStringLiteral("/SystemConfig.ini"), settings));
    Facetta::DamagedStores::TakeNotes();
    // Stays empty in the full-disk case, where no folder may remain; the checks after the branches
    // depend on that.
    QString notWhole;
    if (how == QLatin1String("full")) {
        // Room for the key file, not for the settings.
        const ChildOutcome outcome = RunWithFileSizeLimit(4096, [&] {
            // The lambda must return a bool, and QVERIFY returns without a value when it fails, so
            // the conditions are joined into one result. The notes are taken here too, where they
            // were made.
            const QString kept = SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read);
            const QStringList notes = Facetta::DamagedStores::TakeNotes();
            return kept.isEmpty() && notes.size() == 1 && notes.first().contains(QStringLiteral("could not be copied aside"))
                   && !notes.first().contains(QStringLiteral("were copied"));
        });
        QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Succeeded));
        QCOMPARE(KeptFolders(config), QStringList());
    } else if (how == QLatin1String("no list")) {
        // The name has the right prefix and a stamp far in the future, so it looks like the latest
        // copy, yet the folder holds the key file alone.
        notWhole = config + QLatin1Char('/') + SecretsUnderAnotherKey::FolderPrefix() + QStringLiteral("20990101-000000");
        QVERIFY(WriteAll(notWhole + QStringLiteral("/code.dat"), ReadAll(config + QStringLiteral("/code.dat"))));
    } else {
        // A real start makes a whole copy first; shortening one file afterwards leaves the list in
        // place but no longer true.
        notWhole = SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read);
        QVERIFY(!notWhole.isEmpty());
        QVERIFY(WriteAll(notWhole + QStringLiteral("/SystemConfig.ini"), settings.left(100)));
        Facetta::DamagedStores::TakeNotes();
    }

    const QString kept = SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read);
    QVERIFY(!kept.isEmpty() && kept != notWhole);
    QCOMPARE(ReadAll(kept + QStringLiteral("/SystemConfig.ini")), settings);
    // The guard on an empty notWhole is needed: without a folder name the text searched for would
    // be just ". ", which the check before it has already found in the note.
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    // The folder named ends its sentence.
    QVERIFY2(notes.size() == 1 && notes.first().contains(QDir::toNativeSeparators(kept) + QLatin1String(". "))
                 && (notWhole.isEmpty() || !notes.first().contains(QDir::toNativeSeparators(notWhole) + QLatin1String(". "))),
             qPrintable(notes.join(' ')));
    // What a folder not whole holds is left as it is, for the administrator to look at.
    if (!notWhole.isEmpty())
        QVERIFY(QFileInfo::exists(notWhole + QStringLiteral("/code.dat")));
    // The whole copy is now recognised, so a further start returns the same folder.
    QCOMPARE(SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read), kept);
}

// A start on the wrong key keeps a copy; a password is then typed under that key; the installation's own key
// file comes back: the next start puts the stores back as they were under it, keeps what was typed with the
// key it was typed under, and leaves one copy; the start after it says nothing.
void TestSecretsUnderAnotherKey::theOwnKeyBackPutsItsStoresBackOnce()
{
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    const QString config = env.ConfigDir();
    const QByteArray own = GetPCValue();
    const QByteArray wrong = PCValue::MakeKey(own);
    const QString settingsPath = config + QStringLiteral("/SystemConfig.ini");
    const QByteArray settings = LargeSettings("old-mail", own);
    const QByteArray login = StoreWith(QStringLiteral("loginconfig.ini"), own);
    QVERIFY(WriteAll(settingsPath, settings));
    QVERIFY(WriteAll(Facetta::VudeveFun::BackupPathOf(settingsPath), settings));
    QVERIFY(WriteAll(config + QStringLiteral("/loginconfig.ini"), login));
    // The key file on disk is swapped along with the key passed in, because the copy takes
    // code.dat from the folder and must pair the stores with the key in use.
    QVERIFY(WriteAll(config + QStringLiteral("/code.dat"), KeyFileOf(wrong)));
    const QString first = SecretsUnderAnotherKey::CheckAtStart(config, wrong, SecretsUnderAnotherKey::KeyOrigin::Read);
    QVERIFY(!first.isEmpty());
    const QByteArray typed = LargeSettings("typed-on-the-wrong-key", wrong);
    QVERIFY(WriteAll(settingsPath, typed));
    // With the backup overwritten as well, the old settings survive only in the first kept folder,
    // so putting them back has to read from there.
    QVERIFY(WriteAll(Facetta::VudeveFun::BackupPathOf(settingsPath), typed));
    Facetta::DamagedStores::TakeNotes();

    QVERIFY(WriteAll(config + QStringLiteral("/code.dat"), KeyFileOf(own)));
    const QString entered = SecretsUnderAnotherKey::CheckAtStart(config, own, SecretsUnderAnotherKey::KeyOrigin::Read);
    QCOMPARE(ReadAll(settingsPath), settings);
    QCOMPARE(ReadAll(Facetta::VudeveFun::BackupPathOf(settingsPath)), settings);
    QCOMPARE(ReadAll(config + QStringLiteral("/loginconfig.ini")), login);
    // Nothing in the folder is sealed under a foreign key any more.
    QVERIFY(!SecretsUnderAnotherKey::Found(config, own));
    QVERIFY(!entered.isEmpty() && entered != first);
    // The first folder must be gone once its stores are back, leaving only the one with the typed
    // settings.
    QCOMPARE(KeptFolders(config), QStringList{QFileInfo(entered).fileName()});
    QCOMPARE(ReadAll(entered + QStringLiteral("/SystemConfig.ini")), typed);
    // The wrong key travels with the settings typed under it; without it that password could not
    // be read again.
    QCOMPARE(ReadAll(entered + QStringLiteral("/code.dat")), KeyFileOf(wrong));
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QVERIFY2(notes.size() == 1 && notes.first().contains(QStringLiteral("own key file is back"))
                 && notes.first().contains(QDir::toNativeSeparators(entered))
                 && !notes.first().contains(QStringLiteral("put the installation's own key file back")),
             qPrintable(notes.join(' ')));

    // The remaining folder belongs to the wrong key, yet it must neither trigger another restore
    // nor a note, and it must stay.
    QCOMPARE(SecretsUnderAnotherKey::CheckAtStart(config, own, SecretsUnderAnotherKey::KeyOrigin::Read), QString());
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
    QCOMPARE(KeptFolders(config).size(), 1);
}

QTEST_GUILESS_MAIN(TestSecretsUnderAnotherKey)
#include "tst_secretsunderanotherkey.moc"
