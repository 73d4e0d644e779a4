#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "ClientInitCtrl/clientinitctrlimp.h"
#include "ClientInitCtrl/qclientinitctrl.h"
#include "ClientInitCtrl/qloginconfig.h"
#include "ClientInitCtrl/qtalunlockdlg.h"
#include "ClientInitCtrl/securityquestionsmanager.h"
#include "ClientInitCtrl/userpasswordresettingdlg.h"
#include "facetta/cinifile.h"
#include "loginfixture.h"
#include "support/namedchild.h"

namespace {
QString Tip(QWidget* dialog)
{
    return Child<QWidget>(dialog, "wgtTip")->isVisible() ? Child<QLabel>(dialog, "lblTipsFailed")->text() : QString();
}

// Types the login and waits for the component's answer to reach the dialog.
void Attempt(QWidget* dialog, const QString& name, const QString& password)
{
    auto* user = Child<QLineEdit>(dialog, "leUserName");
    auto* pwd = Child<QLineEdit>(dialog, "leUserPwd");
    user->clear();
    QTest::keyClicks(user, name);
    pwd->clear();
    QTest::keyClicks(pwd, password);
    auto* login = Child<QPushButton>(dialog, "btnLogin");
    if (!login->isEnabled())
        return;
    QTest::mouseClick(login, Qt::LeftButton);
    // Until the login completed and closed the dialog, or a failure shows.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible() || (login->isEnabled() && !Tip(dialog).isEmpty()), 5000);
}

// The seconds of a lock-out countdown text, or -1 for any other text.
int SecondsIn(const QString& tip)
{
    static const QRegularExpression countdown(QStringLiteral("^Please try again after (\\d+) second\\.$"));
    const QRegularExpressionMatch match = countdown.match(tip);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Types the password on the lock screen and gives back its note (empty while none shows).
QString Unlock(QTalUnlockDlg* unlock, const QString& password)
{
    unlock->PasswordEdit()->setText(password);
    QTest::keyClick(unlock->PasswordEdit(), Qt::Key_Return);
    return unlock->NotifyLabel()->isVisible() ? unlock->NotifyLabel()->text() : QString();
}

QStringList LogTypes(Nexa::IClientLogSearchComponent* log)
{
    QStringList types;
    for (const Nexa::ClientLogInfo& entry : log->GetLogs())
        types << QString::fromUtf8(entry.szLogType) + QLatin1Char('/') + QString::fromUtf8(entry.szUserName);
    return types;
}

struct Login
{
    CClientInitCtrlImp holder;
    IClientInitCtrlComponent* component = nullptr;
    QClientInitCtrl* dialog = nullptr;

    explicit Login(Nexa::IClientInitComponent* clientInit)
    {
        holder.Create(nullptr);
        component = holder.GetComponent();
        dialog = dynamic_cast<QClientInitCtrl*>(component);
        component->SetSkinPath((QDir::currentPath() + QStringLiteral("/Skin/theme1/login")).toUtf8().constData());
        component->SetClientInitComponent(clientInit);
    }
};
} // namespace

class TestClientInitCtrl : public QObject
{
    Q_OBJECT
private slots:
    void wrongPasswordsLockOutUntilTheTimeIsUp();
    void rememberedLoginLogsInByItself();
    void forgotLinkAndQuestionsStillToSet();
    void refusedRequestAndClose();
    void longUserNameLoggedInWholeCharacters();
    void unlockRefusalsLockTheLoginOutAcrossARestart();
};

void TestClientInitCtrl::wrongPasswordsLockOutUntilTheTimeIsUp()
{
    LoginFixture site;
    site.SetPassword("admin", "Right#123");
    Login login(site.clientInit);
    QSystem* system = QSystem::GetInstance();

    bool lockedOut = false;
    QString lockTip;
    QString countdownTip;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        for (int i = 1; i <= 4; ++i) {
            Attempt(shown, QStringLiteral("admin"), QStringLiteral("wrong"));
            if (Tip(shown) != QStringLiteral("Login Fail - Invalid Password")
                || !Child<QPushButton>(shown, "btnClearPSW")->isVisible() || system->m_SystemConfig.LoginFailedNum != i)
                return int(QDialog::Rejected);
        }
        // The fifth failure locks: even the right password is ignored, by button and by Return.
        Attempt(shown, QStringLiteral("nobody"), QStringLiteral("wrong"));
        lockedOut = login.dialog->IsLockedOut();
        lockTip = Tip(shown);
        Attempt(shown, QStringLiteral("admin"), QStringLiteral("Right#123"));
        QTest::keyClick(shown, Qt::Key_Return);
        QTest::qWait(100);
        if (!shown->isVisible())
            return int(QDialog::Accepted);
        // Two hundred seconds later the countdown shows what is left; at 301 seconds the lock is over.
        system->m_SystemConfig.LoginFailedTime = QDateTime::currentMSecsSinceEpoch() - 200000;
        (void)QTest::qWaitFor([&] { return Tip(shown) != lockTip; }, KorvaneTest::WaitMs(3000));
        countdownTip = Tip(shown);
        system->m_SystemConfig.LoginFailedTime = QDateTime::currentMSecsSinceEpoch() - 301000;
        (void)QTest::qWaitFor([&] { return !login.dialog->IsLockedOut(); }, KorvaneTest::WaitMs(3000));
        if (!Tip(shown).isEmpty())
            return int(QDialog::Rejected);
        Attempt(shown, QStringLiteral("admin"), QStringLiteral("Right#123"));
        return shown->result();
    });
    QCOMPARE(login.component->ExecLogin(), 1);
    QVERIFY(lockedOut);
    QCOMPARE(lockTip, QStringLiteral("Please try again after 300 second."));
    // The tick after the jump shows 300 less the whole seconds elapsed (200 or a second more).
    QVERIFY2(countdownTip == QStringLiteral("Please try again after 100 second.")
                 || countdownTip == QStringLiteral("Please try again after 99 second."),
             qPrintable(countdownTip));
    QCOMPARE(TalClientApp().m_UserName, QStringLiteral("admin"));
    // The counters were written as they grew, and cleared by the login.
    QCOMPARE(system->m_SystemConfig.LoginFailedNum, 0);
    QCOMPARE(QSystem::GetInstance()->m_SystemIni->ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("LoginFailedNum"), -1).toInt(), 0);
    // Every attempt that reached the log step is logged; the failures as failures.
    const QStringList types = LogTypes(site.log);
    QCOMPARE(types.size(), 6);
    QCOMPARE(types.count(QStringLiteral("Login Failed/admin")), 4);
    QCOMPARE(types.count(QStringLiteral("Login Failed/nobody")), 1);
    QCOMPARE(types.last(), QStringLiteral("User Login/admin"));
    Nexa::LoginUserInfo record;
    QCOMPARE(site.clientInit->GetLoginUser(&record), 0);
    QCOMPARE(QByteArray(record.szUserName), QByteArray("admin"));
}

void TestClientInitCtrl::rememberedLoginLogsInByItself()
{
    LoginFixture site;
    site.SetPassword("admin", "Right#123");
    {
        Login first(site.clientInit);
        // Nothing remembered yet: auto login is switched off in the settings.
        QVERIFY(!QSystem::GetInstance()->m_SystemConfig.IsAutoLoginTal);
        LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
            // Checking "Auto Login" checks "Remember Pwd"; unchecking "Remember Pwd" unchecks it again.
            auto* remember = Child<QCheckBox>(shown, "cbMemorizePwd");
            auto* autoLogin = Child<QCheckBox>(shown, "cbAutoLogin");
            QTest::mouseClick(Child<QLabel>(shown, "labelAutoLogin"), Qt::LeftButton);
            if (!remember->isChecked() || !autoLogin->isChecked())
                return int(QDialog::Rejected);
            remember->click();
            if (autoLogin->isChecked())
                return int(QDialog::Rejected);
            autoLogin->click();
            Attempt(shown, QStringLiteral("admin"), QStringLiteral("Right#123"));
            return shown->result();
        });
        QCOMPARE(first.component->ExecLogin(), 1);
        QVERIFY(QSystem::GetInstance()->m_SystemConfig.IsAutoLoginTal);
    }
    // The remembered login is sealed: no name or password in clear.
    QLoginConfig remembered;
    QFile file(remembered.FilePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray sealed = file.readAll();
    QVERIFY(!sealed.contains("admin") && !sealed.contains("Right#123"));
    QVERIFY(remembered.Read());
    QCOMPARE(remembered.Password, QStringLiteral("Right#123"));

    // The next start logs in by itself, half a second after the dialog opened.
    {
        Login second(site.clientInit);
        QCOMPARE(Child<QLineEdit>(second.dialog, "leUserPwd")->text(), QStringLiteral("Right#123"));
        LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
            (void)QTest::qWaitFor([&] { return !shown->isVisible(); }, KorvaneTest::WaitMs(5000));
            return shown->result();
        });
        QCOMPARE(second.component->ExecLogin(), 1);
    }

    // With the setting off, the remembered password is filled in but nothing starts; a login without
    // "Remember Pwd" keeps the name only.
    QSystem::GetInstance()->m_SystemConfig.IsAutoLoginTal = false;
    {
        Login third(site.clientInit);
        QVERIFY(!Child<QCheckBox>(third.dialog, "cbAutoLogin")->isChecked());
        LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
            QTest::qWait(800);
            if (!shown->isVisible())
                return int(QDialog::Accepted);
            Child<QCheckBox>(shown, "cbMemorizePwd")->click();
            Attempt(shown, QStringLiteral("admin"), QStringLiteral("Right#123"));
            return shown->result();
        });
        QCOMPARE(third.component->ExecLogin(), 1);
    }
    QLoginConfig after;
    QVERIFY(after.Read());
    QCOMPARE(after.UserName, QStringLiteral("admin"));
    QVERIFY(after.Password.isEmpty());
    QVERIFY(!after.RememberPassword && !after.AutoLogin);
}

void TestClientInitCtrl::forgotLinkAndQuestionsStillToSet()
{
    LoginFixture site;
    site.SetPassword("admin", "Right#123");
    SecurityQuestionsManager questions;
    questions.SetAnswers({{0, QStringLiteral("a")}, {10, QStringLiteral("b")}, {20, QStringLiteral("c")}});
    QVERIFY(questions.SaveToFile());

    Login login(site.clientInit);
    bool shownForAdmin = false;
    bool hiddenForOthers = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* user = Child<QLineEdit>(shown, "leUserName");
        QTest::keyClicks(user, QStringLiteral("admin"));
        shownForAdmin = Child<QLabel>(shown, "labelForgotPwd")->isVisible();
        QTest::keyClicks(user, QStringLiteral("x"));
        hiddenForOthers = !Child<QLabel>(shown, "labelForgotPwd")->isVisible();
        Attempt(shown, QStringLiteral("admin"), QStringLiteral("Right#123"));
        return shown->result();
    });
    QCOMPARE(login.component->ExecLogin(), 1);
    QVERIFY(shownForAdmin);
    QVERIFY(hiddenForOthers);
    QVERIFY(!login.component->IsNeedInitPassword());

    // Without the questions file the link never shows, and the administrator still has to set them.
    QVERIFY(QFile::remove(SecurityQuestionsManager::FilePath()));
    Login again(site.clientInit);
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        Attempt(shown, QStringLiteral("admin"), QStringLiteral("Right#123"));
        return shown->result();
    });
    QCOMPARE(again.component->ExecLogin(), 1);
    QVERIFY(!Child<QLabel>(again.dialog, "labelForgotPwd")->isVisibleTo(again.dialog));
    QVERIFY(again.component->IsNeedInitPassword());
    QVERIFY(!again.component->GetInitPasswordFlag());
}

void TestClientInitCtrl::refusedRequestAndClose()
{
    LoginFixture site;
    site.SetPassword("admin", "Right#123");
    Login login(site.clientInit);
    site.clientInit->UnInit();
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        Attempt(shown, QStringLiteral("admin"), QStringLiteral("Right#123"));
        if (Tip(shown) != QStringLiteral("Login failed,error call Login func."))
            return int(QDialog::Accepted);
        // Escape does not close the login; its close button does.
        QTest::keyClick(shown, Qt::Key_Escape);
        if (!shown->isVisible())
            return int(QDialog::Accepted);
        QTest::mouseClick(Child<QPushButton>(shown, "btnclose"), Qt::LeftButton);
        return shown->isVisible() ? int(QDialog::Accepted) : shown->result();
    });
    QCOMPARE(login.component->ExecLogin(), 0);
    QVERIFY(site.log->GetLogs().empty());
}

void TestClientInitCtrl::longUserNameLoggedInWholeCharacters()
{
    LoginFixture site;
    site.SetPassword("admin", "Right#123");
    Login login(site.clientInit);
    // 1 + 30 * 3 bytes: the 63-byte field ends inside the 21st three-byte character.
    const QString name = QStringLiteral("a") + QString(30, QChar(0x76D1));
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        // Key clicks carry only ASCII: the name is put in as pasted.
        Child<QLineEdit>(shown, "leUserName")->setText(name);
        Child<QLineEdit>(shown, "leUserPwd")->setText(QStringLiteral("wrong"));
        QTest::mouseClick(Child<QPushButton>(shown, "btnLogin"), Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return !Tip(shown).isEmpty(); }, KorvaneTest::WaitMs(5000));
        return int(QDialog::Rejected);
    });
    QCOMPARE(login.component->ExecLogin(), 0);
    QCOMPARE(int(site.log->GetLogs().size()), 1);
    const QByteArray stored(site.log->GetLogs().front().szUserName);
    QCOMPARE(stored, name.left(21).toUtf8());
}

void TestClientInitCtrl::unlockRefusalsLockTheLoginOutAcrossARestart()
{
    LoginFixture site;
    site.SetPassword("admin", "Right#123");
    SecurityQuestionsManager questions;
    questions.SetAnswers({{0, QStringLiteral("a")}, {10, QStringLiteral("b")}, {20, QStringLiteral("c")}});
    QVERIFY(questions.SaveToFile());
    site.LogInAtComponent("admin");

    // The screen is locked; whoever sits at it guesses.
    {
        QTalUnlockDlg unlock;
        unlock.show();
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(Unlock(&unlock, QStringLiteral("guess%1").arg(i)), QStringLiteral("Invalid Password"));
        QCOMPARE(Unlock(&unlock, QStringLiteral("guess5")), QStringLiteral("Please try again after 300 second."));
        // Whole on the screen in the skin's text size, not cut at the edge of the password field's column.
        QLabel* note = unlock.NotifyLabel();
        QFont skinFont = note->font();
        skinFont.setPixelSize(12);
        QVERIFY(QFontMetrics(skinFont).horizontalAdvance(note->text()) <= note->contentsRect().width());
        // While it runs even the right password is not tried.
        QVERIFY(SecondsIn(Unlock(&unlock, QStringLiteral("Right#123"))) >= 299);
        QCOMPARE(unlock.result(), int(QDialog::Rejected));
    }

    // After a restart the login is locked out as well, and "Forgot Password?" says for how long.
    QSystem::DestroyInstance();
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LoginFailedNum, 5);
    Login login(site.clientInit);
    QString loginTip;
    QString resetTip;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        if (qobject_cast<UserPasswordResettingDlg*>(shown)) {
            QLabel* tip = Child<QLabel>(shown, "labelTip");
            resetTip = tip->isVisibleTo(shown) ? tip->text() : QString();
            return int(QDialog::Rejected);
        }
        Attempt(shown, QStringLiteral("admin"), QStringLiteral("Right#123"));
        loginTip = Tip(shown);
        QTest::mouseClick(Child<QLabel>(shown, "labelForgotPwd"), Qt::LeftButton);
        return shown->isVisible() ? int(QDialog::Rejected) : shown->result();
    });
    QCOMPARE(login.component->ExecLogin(), 0);
    QVERIFY2(SecondsIn(loginTip) >= 298, qPrintable(loginTip));
    QVERIFY2(qAbs(SecondsIn(resetTip) - SecondsIn(loginTip)) <= 1, qPrintable(resetTip));

    // A new lock screen shows the countdown at once; when the time is up the right password unlocks.
    QTalUnlockDlg unlock;
    unlock.show();
    QVERIFY(SecondsIn(unlock.NotifyLabel()->text()) >= 298);
    QSystem::GetInstance()->m_SystemConfig.LoginFailedTime -= 200000;
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(SecondsIn(unlock.NotifyLabel()->text()) - 99) <= 1, 3000);
    QSystem::GetInstance()->m_SystemConfig.LoginFailedTime -= 101000;
    QTRY_VERIFY_WITH_TIMEOUT(!unlock.NotifyLabel()->isVisible(), 3000);
    QCOMPARE(Unlock(&unlock, QStringLiteral("Right#123")), QString());
    QCOMPARE(unlock.result(), int(QDialog::Accepted));
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LoginFailedNum, 0);
}

QTEST_MAIN(TestClientInitCtrl)
#include "tst_qclientinitctrl.moc"
