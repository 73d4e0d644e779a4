// End to end: the installation's key file is removed, overwritten with bytes of its own size, or replaced by
// another installation's, while the settings hold the mail, device, archive and local NVR login passwords,
// the answers to the security questions and a remembered login. The next start tells the operator that what
// was stored under the installation's own key cannot be read, names the folder where the files holding it
// and the key file found are kept, and says how to read them again; with the key file put back, the stores
// come back from that copy and it says so, every secret reads as before and the answers verify again. A
// password typed while on the wrong key leaves the one it replaces in the kept copy.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "ClientInitCtrl/securityquestionsmanager.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "System/qsystem.h"
#include "facetta/cinifile.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/foreignbackup.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/stoppedimport.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

enum class KeyChange { Removed, SameSizeBytes, AnotherInstallation };

// How many of the stored answers verify against the answers the first run gave.
int AnswersThatVerify()
{
    SecurityQuestionsManager questions;
    questions.LoadFromFile();
    QMap<int, QString> stored;
    questions.GetStoredAnswers(stored);
    int verified = 0;
    for (const QString& sealed : qAsConst(stored)) {
        for (int answer = 1; answer <= 6; ++answer) {
            if (SecurityQuestionsManager::IsAnswerRight(sealed, QStringLiteral("Answer %1").arg(answer)))
                ++verified;
        }
    }
    return verified;
}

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

Q_DECLARE_METATYPE(KeyChange)

class TestKeyFileGone : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aKeyFileGoneOrReplacedIsToldAndItsSecretsComeBackWithIt_data();
    void aKeyFileGoneOrReplacedIsToldAndItsSecretsComeBackWithIt();
    void aPasswordTypedOnTheWrongKeyLeavesTheOneItReplacesInTheCopy();

private:
    // The next start as the program entry makes it, after the change: the key read again and the stores
    // looked at, the settings read afresh. The boxes the login shows are answered, their texts kept.
    bool StartAfter(const std::function<void()>& change, QStringList* told, const QString& picture = QString());

    E2EClient m_client;
    QString m_snapshot;
    QByteArray m_ownKey;
};

void TestKeyFileGone::initTestCase()
{
    const QString started = m_client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const QString config = m_client.Env().ConfigDir();
    QVERIFY(ForeignBackup::SaveOwnSettings(config));
    QCOMPARE(AnswersThatVerify(), 3);
    // The first run's own late save (the user guide opened a moment after the main window shows) comes
    // before the snapshot, not in the middle of a case.
    QTRY_VERIFY_WITH_TIMEOUT(!QSystem::GetInstance()->m_SystemConfig.FirstInstalled, 60000);
    QCOMPARE(m_client.Stop(), 0);
    QVERIFY(QFile::exists(config + QStringLiteral("/loginconfig.ini")));
    m_ownKey = ReadAll(config + QStringLiteral("/code.dat"));
    QCOMPARE(m_ownKey.size(), 20);
    m_snapshot = QDir::cleanPath(config + QStringLiteral("/../before"));
    StoppedImport::CopyTree(config, m_snapshot);
}

bool TestKeyFileGone::StartAfter(const std::function<void()>& change, QStringList* told, const QString& picture)
{
    change();
    PCValue::Instance().Unload();
    PCValue::Preload();
    QSystem::ReloadForTest();
    bool grabbed = picture.isEmpty();
    if (!picture.isEmpty()) {
        QFile::remove(picture);
        LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    }
    const bool started = m_client.Login([&](QDialog* dialog) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(dialog);
        if (box == nullptr)
            return AnswerFirstRunDialog(dialog);
        *told << box->Text();
        if (!grabbed && QTest::qWaitForWindowExposed(box)) {
            QTest::qWait(50);
            grabbed = GrabScreen(box->frameGeometry()).save(picture);
        }
        box->Press(LXGUI::LXMessageBox::Ok);
        return box->Answer();
    });
    m_client.Env().Boxes().Install();
    *told << m_client.Env().Boxes().ShownTexts();
    m_client.Env().Boxes().Clear();
    return started && grabbed;
}

void TestKeyFileGone::aKeyFileGoneOrReplacedIsToldAndItsSecretsComeBackWithIt_data()
{
    QTest::addColumn<KeyChange>("change");
    QTest::addColumn<QString>("said");
    QTest::newRow("removed") << KeyChange::Removed << QStringLiteral("was missing, and a new key was made");
    QTest::newRow("bytes of its size") << KeyChange::SameSizeBytes << QStringLiteral("it was replaced, or it comes from another installation");
    QTest::newRow("another installation's") << KeyChange::AnotherInstallation
                                            << QStringLiteral("it was replaced, or it comes from another installation");
}

void TestKeyFileGone::aKeyFileGoneOrReplacedIsToldAndItsSecretsComeBackWithIt()
{
    QFETCH(KeyChange, change);
    QFETCH(QString, said);
    const QString config = m_client.Env().ConfigDir();
    const QString keyFile = config + QStringLiteral("/code.dat");
    QByteArray found;
    const auto changeKey = [&] {
        StoppedImport::ReplaceTree(m_snapshot, config);
        switch (change) {
        case KeyChange::Removed:
            QFile::remove(keyFile);
            break;
        case KeyChange::SameSizeBytes:
            found = QByteArray(20, '\x5a');
            found[3] = '\x01';
            WriteAll(keyFile, found);
            break;
        case KeyChange::AnotherInstallation:
            found = QByteArray::fromBase64(PCValue::MakeKey(m_ownKey.toBase64()));
            WriteAll(keyFile, found);
            break;
        }
    };
    const bool photograph = change == KeyChange::Removed;
    QStringList told;
    QVERIFY(StartAfter(changeKey, &told,
                       photograph ? KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_keyfilegone.png") : QString()));
    if (found.isEmpty())
        found = ReadAll(keyFile);

    // Told, with where the stores are kept and how to read them again.
    const QStringList kept = KeptFolders(config);
    QCOMPARE(kept.size(), 1);
    const QString keptFolder = config + QLatin1Char('/') + kept.first();
    const QString text = told.join(QLatin1Char(' '));
    QVERIFY2(text.contains(said) && text.contains(QDir::toNativeSeparators(keptFolder))
                 && text.contains(QStringLiteral("put the installation's own key file back as %1").arg(keyFile)),
             qPrintable(text));
    // Nothing of the old texts is lost: the copy holds them as they were, with the key file found.
    QCOMPARE(ReadAll(keptFolder + QStringLiteral("/code.dat")), found);
    for (const QString& name : {QStringLiteral("SystemConfig.ini"), QStringLiteral("ClientConfig.xml"),
                                QStringLiteral("conf.xml"), QStringLiteral("loginconfig.ini")})
        QVERIFY2(ReadAll(keptFolder + QLatin1Char('/') + name) == ReadAll(m_snapshot + QLatin1Char('/') + name),
                 qPrintable(name));
    QVERIFY(ForeignBackup::Look(config) != ForeignBackup::Own());
    QCOMPARE(AnswersThatVerify(), 0);
    QCOMPARE(m_client.Stop(), 0);

    // A second start on the same key is told again and keeps the first copy.
    told.clear();
    QVERIFY(StartAfter([] {}, &told));
    QVERIFY2(told.join(QLatin1Char(' ')).contains(QDir::toNativeSeparators(keptFolder)), qPrintable(told.join(' ')));
    QCOMPARE(KeptFolders(config), kept);
    QCOMPARE(m_client.Stop(), 0);

    // The key file put back from a backup: the stores come back from the copy as they were under it (what the
    // login saved on the wrong key is kept with that key, in the one copy left), every secret reads again and
    // the answers verify.
    told.clear();
    QVERIFY(StartAfter([&] { WriteAll(keyFile, m_ownKey); }, &told));
    const QString back = told.join(QLatin1Char(' '));
    QVERIFY2(back.contains(QStringLiteral("The installation's own key file is back."))
                 && !back.contains(QStringLiteral("put the installation's own key file back")),
             qPrintable(back));
    const QStringList left = KeptFolders(config);
    QCOMPARE(left.size(), 1);
    QVERIFY(left != kept);
    QCOMPARE(ReadAll(config + QLatin1Char('/') + left.first() + QStringLiteral("/code.dat")), found);
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen == ForeignBackup::Own(), qPrintable(seen.Text()));
    QCOMPARE(AnswersThatVerify(), 3);
    QCOMPARE(m_client.Stop(), 0);
}

void TestKeyFileGone::aPasswordTypedOnTheWrongKeyLeavesTheOneItReplacesInTheCopy()
{
    const QString config = m_client.Env().ConfigDir();
    const QString keyFile = config + QStringLiteral("/code.dat");
    QStringList told;
    QVERIFY(StartAfter(
        [&] {
            StoppedImport::ReplaceTree(m_snapshot, config);
            QFile::remove(keyFile);
        },
        &told));
    // The operator enters the mail password again on the wrong key, as the settings page saves it.
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.SMTPPassword = QStringLiteral("typed-mail");
    system->SecretEntered(QSystem::Secret::MailPassword);
    QVERIFY(system->SaveAlarmConfig());
    QCOMPARE(m_client.Stop(), 0);

    const QStringList kept = KeptFolders(config);
    QCOMPARE(kept.size(), 1);
    const QString copy = config + QLatin1Char('/') + kept.first() + QStringLiteral("/SystemConfig.ini");
    QCOMPARE(MailPasswordIn(copy, m_ownKey.toBase64()), ForeignBackup::Own().mail);
    QCOMPARE(MailPasswordIn(config + QStringLiteral("/SystemConfig.ini"), GetPCValue()), QStringLiteral("typed-mail"));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestKeyFileGone test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyfilegone.moc"
