// End to end: the configuration folder lies on a small disk of its own. Another installation's key file is put
// in place while 24 KB are left: the start says that the stores could not be copied aside and leaves no copy
// that is not whole. With room, the next start copies every file aside and names that copy. A mail password
// is typed on the wrong key; the installation's own key file comes back: the start puts the settings back as
// they were under it, says so, and keeps the typed password with the key it was typed under in the one copy
// left. The start after that says nothing of a key.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "Encryption/secretsunderanotherkeycopy.h"
#include "System/qsystem.h"
#include "facetta/cinifile.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/foreignbackup.h"
#include "support/korvanetestenv.h"
#include "support/korvaneuntil.h"
#include "support/screengrab.h"
#include "support/smalldisk.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

const char kNotCopied[] = "could not be copied aside";
const char kCopied[] = "the files holding them were copied";
const char kOwnBack[] = "The installation's own key file is back.";

QStringList KeptFolders(const QString& config)
{
    return QDir(config).entryList({SecretsUnderAnotherKey::FolderPrefix() + QLatin1Char('*')},
                                  QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString MailPasswordIn(const QString& settings, const QByteArray& key)
{
    const QByteArray stored =
        Facetta::CIniFile(settings).ReadValue(QStringLiteral("AlarmConfig"), QStringLiteral("SMTPPassword")).toByteArray();
    QByteArray plain;
    QByteArray tag;
    if (EncVudeveAPI::FastUnEnc(stored, plain, tag) != 0 || tag != key)
        return QString();
    return QString::fromUtf8(plain);
}

} // namespace

class TestKeyCopyWhole : public QObject
{
    Q_OBJECT
private slots:
    void aCopyCutByAFullDiskIsNeverNamedAndTheOwnKeyBringsItsSettingsBack();
};

void TestKeyCopyWhole::aCopyCutByAFullDiskIsNeverNamedAndTheOwnKeyBringsItsSettingsBack()
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    KorvaneTestEnv& env = client.Env();
    const QString config = env.ConfigDir();
    QVERIFY(ForeignBackup::SaveOwnSettings(config));
    QTRY_VERIFY_WITH_TIMEOUT(!QSystem::GetInstance()->m_SystemConfig.FirstInstalled, 60000);
    QCOMPARE(client.Stop(), 0);
    struct StopAtTheEnd
    {
        KorvaneTestEnv& env;
        ~StopAtTheEnd() { env.StopProgramsStartedHere(); }
    } stop{env};
    const QByteArray ownKey = ReadAll(config + QStringLiteral("/code.dat"));
    QCOMPARE(ownKey.size(), 20);

    SmallDisk::Mounted disk(config, qint64(4) << 20, SmallDisk::Mounted::Carry::WhatTheFolderHeld);
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Why()));
    QVERIFY2(disk.Why().isEmpty(), qPrintable(disk.Why()));
    const QByteArray wrongKey = QByteArray::fromBase64(PCValue::MakeKey(ownKey.toBase64()));
    QVERIFY(WriteAll(config + QStringLiteral("/code.dat"), wrongKey));

    // 24 KB left: too little for every store.
    QVERIFY(disk.LeaveFree(24 * 1024));
    QByteArray full;
    QVERIFY2(RunKorvaneUntil(env, kNotCopied, &full), full.constData());
    QVERIFY2(full.contains(kNotCopied) && !full.contains(kCopied), full.constData());
    QCOMPARE(KeptFolders(config), QStringList());

    // With room, a copy of every store, named.
    disk.Free();
    QByteArray roomy;
    QVERIFY2(RunKorvaneUntil(env, kCopied, &roomy), roomy.constData());
    const QStringList kept = KeptFolders(config);
    QCOMPARE(kept.size(), 1);
    const QString copy = config + QLatin1Char('/') + kept.first();
    QVERIFY2(roomy.contains(QDir::toNativeSeparators(copy).toUtf8()), roomy.constData());
    QVERIFY(SecretsUnderAnotherKeyCopy::IsWhole(copy));
    QCOMPARE(MailPasswordIn(copy + QStringLiteral("/SystemConfig.ini"), ownKey.toBase64()), ForeignBackup::Own().mail);
    for (const char* name : {"ClientConfig.xml", "conf.xml", "loginconfig.ini"})
        QVERIFY2(QFileInfo::exists(copy + QLatin1Char('/') + QLatin1String(name)), name);

    // The operator types the mail password again on the wrong key, as the settings page saves it.
    PCValue::Instance().Unload();
    QCOMPARE(GetPCValue(), wrongKey.toBase64());
    QSystem::ReloadForTest();
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.SMTPPassword = QStringLiteral("typed-on-the-wrong-key");
    system->SecretEntered(QSystem::Secret::MailPassword);
    QVERIFY(system->SaveAlarmConfig());

    // The installation's own key file back: the start, as the program entry makes it, puts the settings back
    // and says so.
    QVERIFY(WriteAll(config + QStringLiteral("/code.dat"), ownKey));
    PCValue::Instance().Unload();
    PCValue::Preload();
    QSystem::ReloadForTest();
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_keycopywhole.png");
    QFile::remove(picture);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    QStringList told;
    bool grabbed = false;
    const bool loggedIn = client.Login([&](QDialog* dialog) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(dialog);
        if (box == nullptr)
            return AnswerFirstRunDialog(dialog);
        told << box->Text();
        if (!grabbed && QTest::qWaitForWindowExposed(box)) {
            QTest::qWait(50);
            grabbed = GrabScreen(box->frameGeometry()).save(picture);
        }
        box->Press(LXGUI::LXMessageBox::Ok);
        return box->Answer();
    });
    env.Boxes().Install();
    told << env.Boxes().ShownTexts();
    QVERIFY(loggedIn);
    QVERIFY(grabbed);
    const QString text = told.join(QLatin1Char(' '));
    QVERIFY2(text.contains(QLatin1String(kOwnBack)) && !text.contains(QStringLiteral("put the installation's own key file back")),
             qPrintable(text));
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen.mail == ForeignBackup::Own().mail && seen == ForeignBackup::Own(), qPrintable(seen.Text()));
    QCOMPARE(client.Stop(), 0);

    // One copy left: what was typed on the wrong key, with that key file.
    const QStringList left = KeptFolders(config);
    QCOMPARE(left.size(), 1);
    const QString entered = config + QLatin1Char('/') + left.first();
    QVERIFY2(text.contains(QDir::toNativeSeparators(entered)), qPrintable(text));
    QCOMPARE(ReadAll(entered + QStringLiteral("/code.dat")), wrongKey);
    QCOMPARE(MailPasswordIn(entered + QStringLiteral("/SystemConfig.ini"), wrongKey.toBase64()),
             QStringLiteral("typed-on-the-wrong-key"));

    // The start after it: nothing of a key, no new copy.
    QByteArray after;
    QVERIFY2(RunKorvaneUntil(env, nullptr, &after), after.constData());
    QVERIFY2(!after.contains("key file") && !after.contains("cannot be read with the key"), after.constData());
    QCOMPARE(KeptFolders(config), left);
}

int main(int argc, char* argv[])
{
    // Before any thread: the small disk is mounted where only this test and the clients it starts see it.
    SmallDisk::EnterOwnMountNamespace();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestKeyCopyWhole test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keycopywhole.moc"
