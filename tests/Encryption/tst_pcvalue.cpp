/*
 * Checks how an installation's key is created, loaded, repaired and renewed in code.dat.
 * GetPCValue gives the key, making the file if there is none, and PCValue keeps it in memory until
 * Unload, which the tests use to stand for the next program start. Each test builds its own
 * environment before asking for the key, so that the file lands in that environment's
 * configuration folder. What must survive a restart is therefore read again after an Unload, not
 * taken from memory.
 */
#include <QtTest>

#include <sys/stat.h>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "facetta/damagedstores.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
QString CodeDat(const KorvaneTestEnv& env)
{
    return env.ConfigDir() + QStringLiteral("/code.dat");
}

int ModeOf(const QString& path)
{
    // Only the permission bits are compared; file type and special bits are masked off. A file
    // that cannot be examined gives -1, which matches no mode.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 0777);
}

QByteArray ReadAll(const QString& path)
{
    return TestFiles::ReadAll(path, "<unreadable>");
}

// The default mode is wider than the 0600 the tests expect afterwards, so a load that left the
// permissions alone would show.
void WriteAll(const QString& path, const QByteArray& bytes, int mode = 0644)
{
    if (!TestFiles::WriteAll(path, bytes))
        return;
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
}
} // namespace

class TestPCValue : public QObject
{
    Q_OBJECT

private slots:
    // The key holder is shared by the whole process. Unloading on both sides of a test keeps a key
    // from one environment out of the next.
    void init() { PCValue::Instance().Unload(); }
    void cleanup() { PCValue::Instance().Unload(); }

    void newInstallationGetsRandomOwnerOnlyKey();
    void keyIsStableAcrossReloads();
    void twoInstallationsDiffer();
    void damagedKeyFileIsReplaced_data();
    void damagedKeyFileIsReplaced();
    void earlierInstallationKeepsBuiltInKey();
    void renewGivesAFreshKey();
    void renewOnAFullDiskKeepsTheKeyFile();
    void defaultKeyForm();
};

void TestPCValue::newInstallationGetsRandomOwnerOnlyKey()
{
    KorvaneTestEnv env;
    QVERIFY(!QFile::exists(CodeDat(env)));
    const QByteArray key = GetPCValue();
    // 20 bytes in Base64: 18 of them make 24 characters, the last two make three more and one "=",
    // 28 in all.
    QCOMPARE(key.size(), 28);
    QVERIFY(key.endsWith('=') && !key.endsWith("=="));
    QVERIFY(key != PCValue::DefaultValue());
    const QByteArray raw = ReadAll(CodeDat(env));
    QCOMPARE(raw.size(), 20);
    // The file holds the raw bytes; the key handed out is their Base64 text.
    QCOMPARE(raw.toBase64(), key);
    QCOMPARE(ModeOf(CodeDat(env)), 0600);
}

void TestPCValue::keyIsStableAcrossReloads()
{
    KorvaneTestEnv env;
    const QByteArray first = GetPCValue();
    QByteArray scrambled;
    QCOMPARE(EncVudeveAPI::FastEnc("mailpw", first, scrambled), 0);

    PCValue::Instance().Unload(); // as at the next start
    const QByteArray second = GetPCValue();
    QCOMPARE(second, first);
    QByteArray data;
    QByteArray tag;
    QCOMPARE(EncVudeveAPI::FastUnEnc(scrambled, data, tag), 0);
    // Unscrambling succeeds under any key, so it is this comparison that shows a secret stored
    // before the restart still belongs to the installation.
    QCOMPARE(tag, second);

    // A key file left readable by others is tightened on load, its key kept.
    QCOMPARE(::chmod(QFile::encodeName(CodeDat(env)).constData(), 0644), 0);
    PCValue::Instance().Unload();
    QCOMPARE(GetPCValue(), first);
    QCOMPARE(ModeOf(CodeDat(env)), 0600);
}

void TestPCValue::twoInstallationsDiffer()
{
    QByteArray a;
    QByteArray b;
    {
        KorvaneTestEnv env;
        a = GetPCValue();
    }
    // Without this the second environment would be given the first one's key from memory, and no
    // second key would be made.
    PCValue::Instance().Unload();
    {
        KorvaneTestEnv env;
        b = GetPCValue();
    }
    QVERIFY(a != b);
}

void TestPCValue::damagedKeyFileIsReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    // Together with the 21 byte row this brackets the valid size of 20 from both sides.
    QTest::newRow("19 bytes") << QByteArray(19, 'x');
    // The right length for the built-in text but not its content, so size alone must not be enough
    // to accept a file.
    QTest::newRow("28 bytes, not the built-in text") << QByteArray(28, 'Q');
    QTest::newRow("21 bytes") << QByteArray(21, '\x07');
    // What a write that never reached the disk leaves: the size of a key, but no key.
    QTest::newRow("20 zero bytes") << QByteArray(20, '\0');
    QTest::newRow("longer than any key file") << QByteArray(4096, 'K');
}

void TestPCValue::damagedKeyFileIsReplaced()
{
    QFETCH(QByteArray, content);
    KorvaneTestEnv env;
    WriteAll(CodeDat(env), content);
    // Takes away notes left from before, so that the single note counted below comes from this
    // load.
    Facetta::DamagedStores::TakeNotes();
    const QByteArray key = GetPCValue();
    QCOMPARE(key.size(), 28);
    QCOMPARE(ReadAll(CodeDat(env)).toBase64(), key);
    QCOMPARE(ModeOf(CodeDat(env)), 0600);
    // What the file held is kept, and the operator learns that the secrets stored under it are lost.
    QCOMPARE(TestFiles::KeptAside(CodeDat(env)), QList<QByteArray>{content});
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    // The name of the kept copy is checked only up to ".damaged-"; what follows is left open.
    QVERIFY2(notes.first().contains(CodeDat(env) + QStringLiteral(" could not be read. It was kept as ")
                                    + CodeDat(env) + QStringLiteral(".damaged-"))
                 && notes.first().contains(QStringLiteral("can no longer be read")),
             qPrintable(notes.first()));
    // The new key is kept: the next start finds it and says nothing.
    PCValue::Instance().Unload();
    QCOMPARE(GetPCValue(), key);
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

void TestPCValue::earlierInstallationKeepsBuiltInKey()
{
    // Earlier versions wrote the built-in key text; their stored secrets carry the built-in key.
    KorvaneTestEnv env;
    WriteAll(CodeDat(env), PCValue::DefaultKeyText());
    QCOMPARE(GetPCValue(), PCValue::DefaultValue());
    // The file is not converted to the 20 byte form: its text stays as it was and only its
    // permissions are tightened.
    QCOMPARE(ReadAll(CodeDat(env)), PCValue::DefaultKeyText());
    QCOMPARE(ModeOf(CodeDat(env)), 0600);
}

void TestPCValue::renewGivesAFreshKey()
{
    KorvaneTestEnv env;
    const QByteArray before = GetPCValue();
    PCValue::Instance().Renew(before);
    const QByteArray after = GetPCValue();
    QVERIFY(after != before);
    QVERIFY(after != PCValue::DefaultValue());
    PCValue::Instance().Unload();
    // Read after an Unload, so the renewed key must have reached the file and not just memory.
    QCOMPARE(GetPCValue(), after);

    // Restore has to write as well: the earlier key must come back from the file at the next load.
    PCValue::Instance().Restore(before);
    PCValue::Instance().Unload();
    QCOMPARE(GetPCValue(), before);
}

void TestPCValue::renewOnAFullDiskKeepsTheKeyFile()
{
    KorvaneTestEnv env;
    const QByteArray before = GetPCValue();
    const QByteArray stored = ReadAll(CodeDat(env));
    // Makes sure a complete key was on disk beforehand, so that the later comparison is not
    // between two failed reads.
    QCOMPARE(stored.size(), 20);
    {
        // No byte of the new key reaches the disk.
        const FileSizeLimit full(0);
        QVERIFY(full.IsSet());
        PCValue::Instance().Renew(before);
    }
    // An emptied key file would be replaced at the next start, and every secret scrambled under the key
    // with it.
    QCOMPARE(ReadAll(CodeDat(env)), stored);
    PCValue::Instance().Unload();
    // The failed renewal may have left anything in memory; after the Unload the key comes from the
    // untouched file, and secrets stored under it remain readable.
    QCOMPARE(GetPCValue(), before);
}

void TestPCValue::defaultKeyForm()
{
    const QByteArray text = PCValue::DefaultKeyText();
    QCOMPARE(text.size(), 28);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z]{27}=$")).match(QString::fromLatin1(text)).hasMatch());
    // 28 characters encoded once more give 40: 27 of them make 36, the last makes two and "==".
    // The length alone thus sets the built-in key apart from a generated one of 28 characters.
    QCOMPARE(PCValue::DefaultValue().size(), 40);
    QVERIFY(PCValue::DefaultValue().endsWith("=="));
}

QTEST_GUILESS_MAIN(TestPCValue)
#include "tst_pcvalue.moc"
