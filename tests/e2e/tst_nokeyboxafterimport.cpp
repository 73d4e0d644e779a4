// Each backup in a process of its own: the client starts once a process.
// ctest-part: theStartsAfterItsOwnBackupSayNothingOfAKey
// End to end: the operator restores a backup (the installation's own, made minutes before, or another
// installation's) from the system configuration; the client closes and imports it. The starts after it,
// the second and later ones too, say nothing of a key file and keep no copy of the stores; a login with
// "Remember Pwd" ticked is remembered, and the next login dialog shows it.
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "ClientInitCtrl/qloginconfig.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/foreignbackup.h"
#include "support/korvanetestenv.h"
#include "support/korvaneuntil.h"
#include "support/restorethroughconfig.h"

namespace {
QStringList KeptFolders(const QString& config)
{
    return QDir(config).entryList({SecretsUnderAnotherKey::FolderPrefix() + QLatin1Char('*')},
                                  QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// What the login dialog showed when it opened.
struct LoginShown
{
    bool remember = false;
    QString password;
};

// Logs in as the first-run answerer does; tick ticks "Remember Pwd" first; shown gets what the dialog showed.
LXGUI::DialogAnswerer LogIn(bool tick, LoginShown* shown)
{
    return [tick, shown](QDialog* dialog) {
        if (QByteArray(dialog->metaObject()->className()) == "QClientInitCtrl") {
            auto* remember = dialog->findChild<QCheckBox*>(QStringLiteral("cbMemorizePwd"));
            shown->remember = remember != nullptr && remember->isChecked();
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (edit->echoMode() == QLineEdit::Password && edit->isVisibleTo(dialog))
                    shown->password = edit->text();
            }
            if (tick && remember != nullptr && !remember->isChecked())
                QTest::mouseClick(remember, Qt::LeftButton, {}, QPoint(8, remember->height() / 2));
        }
        return AnswerFirstRunDialog(dialog);
    };
}
} // namespace

class TestNoKeyBoxAfterImport : public QObject
{
    Q_OBJECT
private slots:
    void theStartsAfterItsOwnBackupSayNothingOfAKey();
    void theStartsAfterAnotherInstallationsBackupSayNothingOfAKey();

private:
    // The client started for the first time, its own settings saved; then the backup chosen() gives is
    // restored from the running client, which closes and imports it; the two starts after it, then two
    // logins, the first with "Remember Pwd" ticked.
    void RestoreAndStartTwice(const std::function<QString(const QString& config)>& chosen, const QString& mail);
};

void TestNoKeyBoxAfterImport::RestoreAndStartTwice(const std::function<QString(const QString& config)>& chosenFor,
                                                   const QString& mail)
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    KorvaneTestEnv& env = client.Env();
    struct StopAtTheEnd
    {
        KorvaneTestEnv& env;
        ~StopAtTheEnd() { env.StopProgramsStartedHere(); }
    } stop{env};
    const QString config = env.ConfigDir();
    QTRY_VERIFY_WITH_TIMEOUT(!QSystem::GetInstance()->m_SystemConfig.FirstInstalled, 60000);
    const QString chosen = chosenFor(config);
    QVERIFY(!chosen.isEmpty());

    QStringList asked;
    QVERIFY2(RestoreThroughSystemConfig(chosen, &asked), qPrintable(asked.join(QLatin1Char(' '))));
    env.Boxes().Install();
    QCOMPARE(client.Stop(), 0);
    // The client's exit kept a last good copy of the remembered login, as every exit does.
    QVERIFY(QFileInfo::exists(config + QStringLiteral("/loginconfig.ini.bak")));
    QVERIFY2(QRestoreAndBackup::ImportSystemSetting() == 0, qPrintable(QRestoreAndBackup::ImportFailureText()));

    // The first start after the import, and the second: neither speaks of a key.
    for (int start = 1; start <= 2; ++start) {
        QByteArray output;
        const bool ran = RunKorvaneUntil(env, nullptr, &output);
        // What it started (the local NVR program) ends with it, as at a real exit.
        env.StopProgramsStartedHere();
        QVERIFY2(ran, output.constData());
        QVERIFY2(!output.contains("key file") && !output.contains("cannot be read with the key in use now"),
                 qPrintable(QStringLiteral("start %1: %2").arg(start).arg(QString::fromUtf8(output))));
        QCOMPARE(KeptFolders(config), QStringList());
    }

    // A login with "Remember Pwd" ticked is remembered, and the next login dialog shows it.
    PCValue::Instance().Unload();
    QSystem::ReloadForTest();
    LoginShown first;
    QVERIFY(client.Login(LogIn(true, &first)));
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen.mail == mail, qPrintable(seen.Text()));
    QCOMPARE(client.Stop(), 0);
    QLoginConfig stored;
    QVERIFY(stored.Read());
    QVERIFY(stored.RememberPassword);
    QCOMPARE(stored.Password, FirstRunPassword());
    LoginShown next;
    QVERIFY(client.Login(LogIn(false, &next)));
    QVERIFY(next.remember);
    QCOMPARE(next.password, FirstRunPassword());
    QCOMPARE(KeptFolders(config), QStringList());
}

void TestNoKeyBoxAfterImport::theStartsAfterItsOwnBackupSayNothingOfAKey()
{
    // Made minutes before.
    QTemporaryDir own;
    RestoreAndStartTwice(
        [&own](const QString& config) {
            const QString backup = own.path() + QStringLiteral("/own.merid");
            const bool saved = ForeignBackup::SaveOwnSettings(config) && QRestoreAndBackup::ExportSystemSetting(backup) == 0;
            return saved ? backup : QString();
        },
        ForeignBackup::Own().mail);
}

void TestNoKeyBoxAfterImport::theStartsAfterAnotherInstallationsBackupSayNothingOfAKey()
{
    std::unique_ptr<ForeignBackup::Prepared> theirs;
    RestoreAndStartTwice(
        [&theirs](const QString& config) {
            theirs.reset(new ForeignBackup::Prepared(config));
            return theirs->Chosen();
        },
        ForeignBackup::Backups().mail);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestNoKeyBoxAfterImport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nokeyboxafterimport.moc"
