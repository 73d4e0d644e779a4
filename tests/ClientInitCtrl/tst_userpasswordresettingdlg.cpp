#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ClientInitCtrl/qtalunlockdlg.h"
#include "ClientInitCtrl/securityquestionsmanager.h"
#include "ClientInitCtrl/userpasswordresettingdlg.h"
#include "ClientInitCtrl/userpasswordsettingwidget.h"
#include "loginfixture.h"
#include "support/namedchild.h"

namespace {
void Answer(QWidget* dialog, const QString& one, const QString& two, const QString& three)
{
    const char* names[3] = {"edtAnswerOne", "edtAnswerTwo", "edtAnswerThree"};
    const QString texts[3] = {one, two, three};
    for (int i = 0; i < 3; ++i) {
        auto* edit = Child<QLineEdit>(dialog, names[i]);
        edit->clear();
        QTest::keyClicks(edit, texts[i]);
    }
    QTest::mouseClick(Child<QPushButton>(dialog, "btnFinish"), Qt::LeftButton);
}

QString Tip(QWidget* dialog)
{
    QLabel* tip = Child<QLabel>(dialog, "labelTip");
    return tip->isVisibleTo(dialog) ? tip->text() : QString();
}
} // namespace

class TestPasswordReset : public QObject
{
    Q_OBJECT
private slots:
    void answersResetThePassword();
    void wrongAnswersObeyTheLockOut();
    void unlockAcceptsOnlyTheLoggedInUser();
};

void TestPasswordReset::answersResetThePassword()
{
    LoginFixture site;
    site.SetPassword("admin", "Forgotten#1");
    QSystem::GetInstance()->m_SystemConfig.IsAutoLoginTal = true;
    SecurityQuestionsManager store;
    store.SetAnswers({{4, QStringLiteral("Band")}, {11, QStringLiteral("May 1")}, {20, QStringLiteral("Apple")}});
    QVERIFY(store.SaveToFile());

    UserPasswordResettingDlg dialog;
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Password Reset"));
    QCOMPARE(Child<QLabel>(&dialog, "labelQuestionOne")->text(), QStringLiteral("Which singer or band do you like best?"));
    QCOMPARE(Child<QLabel>(&dialog, "labelQuestionTwo")->text(), QStringLiteral("When is your father's birthday?"));
    QCOMPARE(Child<QLabel>(&dialog, "labelQuestionThree")->text(), QStringLiteral("What's your favorite fruit?"));

    QStringList tips;
    bool keptFilled = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        Answer(shown, QStringLiteral("Band"), QString(), QStringLiteral("Apple"));
        tips << Tip(shown);
        keptFilled = Child<QLineEdit>(shown, "edtAnswerOne")->text() == QStringLiteral("Band");
        // Letter case, a trailing blank and the order all count; a wrong set clears the fields.
        Answer(shown, QStringLiteral("band"), QStringLiteral("May 1"), QStringLiteral("Apple"));
        tips << Tip(shown) + Child<QLineEdit>(shown, "edtAnswerOne")->text();
        Answer(shown, QStringLiteral("May 1"), QStringLiteral("Band"), QStringLiteral("Apple"));
        tips << Tip(shown);
        Answer(shown, QStringLiteral("Band"), QStringLiteral("May 1"), QStringLiteral("Apple"));
        if (Child<QWidget>(shown, "wgtAnswerCheck")->isVisible())
            return int(QDialog::Rejected);
        auto* page = Child<UserPasswordSettingWidget>(shown, "wgtPwdReset");
        if (!page->isVisible() || Child<QPushButton>(page, "btnCancel")->isVisible()
            || Child<QPushButton>(page, "btnNext")->text() != QStringLiteral("OK"))
            return int(QDialog::Rejected);
        QTest::keyClicks(Child<QLineEdit>(page, "edtPassword"), QStringLiteral("Remember#2"));
        QTest::keyClicks(Child<QLineEdit>(page, "edtConfirm"), QStringLiteral("Remember#2"));
        QTest::mouseClick(Child<QPushButton>(page, "btnNext"), Qt::LeftButton);
        return shown->result();
    });
    QCOMPARE(LXGUI::LXModalHook::ExecDialog(&dialog), int(QDialog::Accepted));
    QCOMPARE(tips.value(0), QStringLiteral("Please fill in the answer!"));
    QVERIFY(keptFilled);
    QCOMPARE(tips.value(1), QStringLiteral("The answer you entered is incorrect, please re-enter the answer!"));
    QCOMPARE(tips.value(2), QStringLiteral("The answer you entered is incorrect, please re-enter the answer!"));
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("admin"), "Remember#2"), 0);
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("admin"), "Forgotten#1"), -1);
    // A reset turns automatic login off.
    QVERIFY(!QSystem::GetInstance()->m_SystemConfig.IsAutoLoginTal);
}

void TestPasswordReset::wrongAnswersObeyTheLockOut()
{
    LoginFixture site;
    site.SetPassword("admin", "Forgotten#1");
    SecurityQuestionsManager store;
    store.SetAnswers({{0, QStringLiteral("a")}, {10, QStringLiteral("b")}, {20, QStringLiteral("c")}});
    QVERIFY(store.SaveToFile());
    QSystem* system = QSystem::GetInstance();

    UserPasswordResettingDlg dialog;
    dialog.show();
    for (int i = 0; i < 4; ++i)
        Answer(&dialog, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"));
    QCOMPARE(system->m_SystemConfig.LoginFailedNum, 4);
    Answer(&dialog, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"));
    QCOMPARE(Tip(&dialog), QStringLiteral("Please try again after 300 second."));
    // While locked, even the right answers do not pass.
    Answer(&dialog, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    QVERIFY(Child<QWidget>(&dialog, "wgtAnswerCheck")->isVisible());
    QVERIFY(Tip(&dialog).startsWith(QStringLiteral("Please try again after")));
    system->m_SystemConfig.LoginFailedTime = QDateTime::currentMSecsSinceEpoch() - 301000;
    Answer(&dialog, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    QVERIFY(!Child<QWidget>(&dialog, "wgtAnswerCheck")->isVisible());
    QCOMPARE(system->m_SystemConfig.LoginFailedNum, 0);
}

void TestPasswordReset::unlockAcceptsOnlyTheLoggedInUser()
{
    LoginFixture site;
    const QByteArray accented = QString::fromUtf8("P\xc3\xa4ssw\xc3\xb6rd-9").toUtf8();
    site.SetPassword("admin", accented);
    OrbSdk::UserInfo other;
    qstrncpy(other.name, "op", sizeof(other.name));
    other.roleId = 1;
    QVERIFY(site.users->AddUser(&other) > 0);
    site.SetPassword("op", "Operator#1");
    site.LogInAtComponent("admin");

    QTalUnlockDlg dialog;
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Login Unlock"));
    QStringList notes;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* unlock = static_cast<QTalUnlockDlg*>(shown);
        QTest::keyClick(unlock->PasswordEdit(), Qt::Key_Return);
        notes << unlock->NotifyLabel()->text();
        QTest::keyClicks(unlock->PasswordEdit(), QStringLiteral("Operator#1"));
        QTest::keyClick(unlock->PasswordEdit(), Qt::Key_Enter);
        notes << unlock->NotifyLabel()->text();
        // Neither Escape nor closing the window ends the lock.
        QTest::keyClick(unlock->PasswordEdit(), Qt::Key_Escape);
        unlock->close();
        unlock->reject();
        if (!unlock->isVisible())
            return int(QDialog::Rejected);
        unlock->PasswordEdit()->setText(QString::fromUtf8(accented));
        QTest::mouseClick(unlock->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return unlock->result();
    });
    QCOMPARE(LXGUI::LXModalHook::ExecDialog(&dialog), int(QDialog::Accepted));
    QCOMPARE(notes, (QStringList{QStringLiteral("Please Input Password"), QStringLiteral("Invalid Password")}));
}

QTEST_MAIN(TestPasswordReset)
#include "tst_userpasswordresettingdlg.moc"
