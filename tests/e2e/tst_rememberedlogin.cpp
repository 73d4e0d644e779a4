// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
// A new operator from an empty configuration folder: the first-run wizard, a login without "Remember Pwd",
// then Switch User and a restart. Each time the login dialog comes back with the box clear and no password
// filled in, and the remembered login on disk holds no password. The client log holds each login and each
// logout (the switch and the restart) in turn.
#include <QtTest>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>

#include "ClientInitCtrl/qloginconfig.h"
#include "nexa/logralogsearch.h"
#include "View/MainForm/helpmenu.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"

namespace {

// What the login dialog showed when it opened.
struct LoginShown
{
    bool seen = false;
    bool remember = true;
    bool autoLogin = true;
    QString password = QStringLiteral("?");
};

// Reads the login dialog as it opens, then logs in as the first-run answerer does (box untouched).
LXGUI::DialogAnswerer ReadThenLogIn(LoginShown* shown)
{
    return [shown](QDialog* dialog) {
        if (QByteArray(dialog->metaObject()->className()) == "QClientInitCtrl") {
            shown->seen = true;
            auto* remember = dialog->findChild<QCheckBox*>(QStringLiteral("cbMemorizePwd"));
            auto* autoLogin = dialog->findChild<QCheckBox*>(QStringLiteral("cbAutoLogin"));
            shown->remember = remember == nullptr || remember->isChecked();
            shown->autoLogin = autoLogin == nullptr || autoLogin->isChecked();
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (edit->echoMode() == QLineEdit::Password && edit->isVisibleTo(dialog))
                    shown->password = edit->text();
            }
        }
        return AnswerFirstRunDialog(dialog);
    };
}

void VerifyNothingRemembered()
{
    QLoginConfig stored(nullptr);
    QVERIFY(stored.Read());
    QCOMPARE(stored.UserName, QStringLiteral("admin"));
    QVERIFY(!stored.RememberPassword);
    QVERIFY(!stored.AutoLogin);
    QVERIFY(stored.Password.isEmpty());
}

// The system log's logins and logouts, oldest first, as "type/user".
QStringList LoginsAndLogouts()
{
    QStringList entries;
    Nexa::IClientLogSearchComponent* log = TalClientApp().m_pClientLogSearchComponent;
    if (log == nullptr)
        return entries;
    for (const Nexa::ClientLogInfo& entry : log->GetLogs()) {
        if (entry.nLogClass == 1 && (entry.nLogType == 1 || entry.nLogType == 2)) {
            entries << QString::number(entry.nLogType) + QLatin1Char(' ') + QString::fromUtf8(entry.szLogType)
                    + QLatin1Char('/') + QString::fromUtf8(entry.szUserName);
        }
    }
    return entries;
}

} // namespace

class TestRememberedLogin : public QObject
{
    Q_OBJECT
private slots:
    void passwordIsKeptOnlyWhenTicked();
};

void TestRememberedLogin::passwordIsKeptOnlyWhenTicked()
{
    E2EClient client;
    const QString failure = client.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    VerifyNothingRemembered();

    // Switch User from the user menu of the tool bar, confirmed; the client ends and starts again.
    QPointer<QSingleMainDlg> window = E2EClient::MainWindow();
    QVERIFY(window);
    HelpMenu* menu = window->GetToolBar()->GetHelpMenu();
    QVERIFY(menu != nullptr);
    QTest::mouseClick(window->GetToolBar()->findChild<QWidget*>(QStringLiteral("mainWindowBtnUser")), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu->SwitchItem(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
    QVERIFY(TalClientApp().m_ChangeUser);
    QCOMPARE(client.Stop(), 0);
    TalClientApp().m_ChangeUser = false;

    LoginShown afterSwitch;
    QVERIFY(client.Login(ReadThenLogIn(&afterSwitch)));
    QVERIFY(afterSwitch.seen);
    QVERIFY(!afterSwitch.remember);
    QVERIFY(!afterSwitch.autoLogin);
    QCOMPARE(afterSwitch.password, QString());
    VerifyNothingRemembered();

    // A restart of the client asks again, the same way.
    window = E2EClient::MainWindow();
    QVERIFY(window);
    window->OnCloseWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
    QCOMPARE(client.Stop(), 0);
    LoginShown afterRestart;
    QVERIFY(client.Login(ReadThenLogIn(&afterRestart)));
    QVERIFY(afterRestart.seen);
    QVERIFY(!afterRestart.remember);
    QCOMPARE(afterRestart.password, QString());
    VerifyNothingRemembered();

    const QStringList expected{
        QStringLiteral("1 User Login/admin"), QStringLiteral("2 User Logout/admin"),
        QStringLiteral("1 User Login/admin"), QStringLiteral("2 User Logout/admin"),
        QStringLiteral("1 User Login/admin"),
    };
    QCOMPARE(LoginsAndLogouts(), expected);
}

QTEST_MAIN(TestRememberedLogin)
#include "tst_rememberedlogin.moc"
