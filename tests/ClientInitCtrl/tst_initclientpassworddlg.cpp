/*
 * Tests the first-run wizard from its parts up to the whole. The static password rules are checked
 * from a table, the two pages are then driven alone through typed text and clicks, and finally the
 * complete dialog runs under an answerer that plays the operator. Accepting the dialog and storing
 * its data are separate steps: the test calls the save methods after the dialog has closed.
 * Results are read back from the user store, the remembered login and the questions file. Tests
 * that touch stored data create a LoginFixture first, so each starts from its own configuration.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include "ClientInitCtrl/initclientpassworddlg.h"
#include "ClientInitCtrl/qloginconfig.h"
#include "ClientInitCtrl/securityquestionsmanager.h"
#include "ClientInitCtrl/userpasswordprotectionwidget.h"
#include "ClientInitCtrl/userpasswordsettingwidget.h"
#include "Encryption/encvudeveapi.h"
#include "UserMgrCtrl/needsinitialadminpassword.h"
#include "UserMgrCtrl/usermgrstore.h"
#include "loginfixture.h"
#include "support/namedchild.h"

namespace {
// Gives the text of a tip label, or an empty string while it is hidden. isVisibleTo asks whether
// the label would show with its parent, so it also works when the parent itself is not on screen.
QString Shown(QWidget* parent, const char* name)
{
    QLabel* label = Child<QLabel>(parent, name);
    return label->isVisibleTo(parent) ? label->text() : QString();
}

// Sends one key event per character, so the field's filters and change handlers run as they do for
// an operator. Empty text just clears the field. Key clicks carry only ASCII; other characters go
// in through setText.
void Type(QWidget* parent, const char* name, const QString& text)
{
    QLineEdit* edit = Child<QLineEdit>(parent, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}
} // namespace

class TestInitClientPasswordDlg : public QObject
{
    Q_OBJECT
private slots:
    void scoreAndMix_data();
    void scoreAndMix();
    void passwordPageFiltersAndValidates();
    void questionsPageChecksAnswersAndPassword();
    void firstRunStoresPasswordAndAnswers();
    void cancelledWizardStoresNothing();
    void factoryPasswordIsRefused();
};

// The score and the two-types rule are independent. Mixing cases raises the score by 10 (35 to 45,
// and 57 to 67 with digits) but does not count as a second type, since upper and lower case are
// both letters.
void TestInitClientPasswordDlg::scoreAndMix_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("twoTypes");
    QTest::newRow("empty") << QString() << 0 << false;
    QTest::newRow("eight lower") << QStringLiteral("abcdefgh") << 35 << false;
    QTest::newRow("eight upper") << QStringLiteral("ABCDEFGH") << 35 << false;
    QTest::newRow("both cases only") << QStringLiteral("abcdEFGH") << 45 << false;
    QTest::newRow("letters digits") << QStringLiteral("abcd1234") << 57 << true;
    QTest::newRow("mixed case digits") << QStringLiteral("Abcd1234") << 67 << true;
    QTest::newRow("everything") << QStringLiteral("Abcd12!?") << 95 << true;
    QTest::newRow("blank is a symbol") << QStringLiteral("abcdefg ") << 45 << true;
    // Eight characters, written as sixteen UTF-8 bytes. They score 10 less than eight ASCII
    // letters and count as no type, so length alone accounts for the 25.
    QTest::newRow("non-ASCII letters") << QString::fromUtf8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9") << 25 << false;
    QTest::newRow("short") << QStringLiteral("a1") << 27 << true;
}

void TestInitClientPasswordDlg::scoreAndMix()
{
    QFETCH(QString, password);
    QFETCH(int, score);
    QFETCH(bool, twoTypes);
    QCOMPARE(UserPasswordSettingWidget::CalcPasswordScore(password), score);
    QCOMPARE(UserPasswordSettingWidget::HasTwoCharTypes(password), twoTypes);
}

void TestInitClientPasswordDlg::passwordPageFiltersAndValidates()
{
    LoginFixture site;
    UserPasswordSettingWidget page;
    page.show();
    QSignalSpy next(&page, &UserPasswordSettingWidget::SignalNextStep);
    auto* password = Child<QLineEdit>(&page, "edtPassword");

    // A quote, semicolon, colon or ampersand at the end goes at once; inside the text it stays.
    QTest::keyClicks(password, QStringLiteral("ab;"));
    QCOMPARE(password->text(), QStringLiteral("ab"));
    // Stripping works from the end: the colon and both ampersands go, then it stops at b, which
    // shields the semicolon before it.
    password->setText(QStringLiteral("a;b&&:"));
    QCOMPARE(password->text(), QStringLiteral("a;b"));
    password->setText(QString(40, QLatin1Char('x')));
    QCOMPARE(password->text().size(), 32);

    // The bars follow the score; clearing greys them all.
    password->setText(QStringLiteral("Abcd12!?"));
    // The score of this password is 95, which lights the last bar. The next one scores 57 and
    // reaches only label1, so label2 must turn grey again.
    QCOMPARE(Child<QLabel>(&page, "label2")->styleSheet(), QStringLiteral("background: rgb(96,160,3)"));
    password->setText(QStringLiteral("abcd1234"));
    QCOMPARE(Child<QLabel>(&page, "label1")->styleSheet(), QStringLiteral("background: rgb(244,144,24)"));
    QCOMPARE(Child<QLabel>(&page, "label2")->styleSheet(), QStringLiteral("background: rgb(34,36,41)"));
    password->clear();
    QCOMPARE(Child<QLabel>(&page, "label0")->styleSheet(), QStringLiteral("background: rgb(34,36,41)"));

    // One refused input, the label that must explain it and the exact text; the other tip has to
    // stay hidden.
    struct Case
    {
        const char* password;
        const char* confirm;
        const char* tip;
        const char* text;
    };
    const Case cases[] = {
        {"", "", "tip1", "Password should not be empty!"},
        {"abc1234", "abc1234", "tip1", "Password should not be less than 8 letters!"},
        {"abcd1234", "", "tip2", "Confirm password should not be empty!"},
        {"abcd1234", "abcD1234", "tip2", "Passwords do not match!"},
        {"ABCDEFGH", "ABCDEFGH", "tip2", "Please enter 2 different types of character/number or symbol!"},
    };
    // Each row passes the checks of the rows before it, which fixes their order: empty, too short
    // (abc1234 has seven characters), no confirmation, mismatch (here by case alone), and last too
    // few types. ABCDEFGH is long enough and confirmed, so only the type rule can stop it.
    for (const Case& c : cases) {
        Type(&page, "edtPassword", QLatin1String(c.password));
        Type(&page, "edtConfirm", QLatin1String(c.confirm));
        QTest::mouseClick(Child<QPushButton>(&page, "btnNext"), Qt::LeftButton);
        QCOMPARE(Shown(&page, c.tip), QLatin1String(c.text));
        QCOMPARE(Shown(&page, strcmp(c.tip, "tip1") == 0 ? "tip2" : "tip1"), QString());
    }
    // None of the refused cases may have moved the wizard on.
    QCOMPARE(next.count(), 0);
    // Return in a field acts like Next.
    Type(&page, "edtPassword", QStringLiteral("abcdefg "));
    // Just enough to pass: eight characters, with the blank as the second type.
    Type(&page, "edtConfirm", QStringLiteral("abcdefg "));
    QTest::keyClick(Child<QLineEdit>(&page, "edtConfirm"), Qt::Key_Return);
    QCOMPARE(next.count(), 1);
}

void TestInitClientPasswordDlg::questionsPageChecksAnswersAndPassword()
{
    LoginFixture site;
    site.SetPassword("admin", "Right#123");
    UserPasswordProtectionWidget page;
    page.show();
    QSignalSpy finish(&page, &UserPasswordProtectionWidget::SignalFinishStep);
    auto* finishButton = Child<QPushButton>(&page, "btnFinish");

    QTest::mouseClick(finishButton, Qt::LeftButton);
    QCOMPARE(Shown(&page, "labelTipOne"), QStringLiteral("Please fill in the answer!"));
    // The second answer is empty as well, yet has no tip: checking stops at the first answer that
    // fails.
    QCOMPARE(Shown(&page, "labelTipTwo"), QString());
    Type(&page, "edtAnswerOne", QStringLiteral("first"));
    // One character over the limit of 63. The third answer is blank too, but its turn does not
    // come until this one is right.
    Type(&page, "edtAnswerTwo", QString(64, QLatin1Char('x')));
    Type(&page, "edtAnswerThree", QStringLiteral("   "));
    QTest::mouseClick(finishButton, Qt::LeftButton);
    QCOMPARE(Shown(&page, "labelTipOne"), QString());
    QCOMPARE(Shown(&page, "labelTipTwo"), QStringLiteral("The length of security question answer is more than 63!"));
    // 22 three-byte characters are 66 bytes: too long; 63 ASCII characters pass.
    Child<QLineEdit>(&page, "edtAnswerTwo")->setText(QString(22, QChar(0x4e2d)));
    // The limit counts UTF-8 bytes and not characters, so 22 characters can exceed 63.
    QTest::mouseClick(finishButton, Qt::LeftButton);
    QCOMPARE(Shown(&page, "labelTipTwo"), QStringLiteral("The length of security question answer is more than 63!"));
    Type(&page, "edtAnswerTwo", QString(63, QLatin1Char('x')));
    // Blanks alone are no answer; blanks around one are part of it.
    const QString blanks[] = {QStringLiteral("   "), QStringLiteral("\t"), QString(QChar(0x3000))};
    // Spaces, a tab and the ideographic space U+3000. setText is used because the last one cannot
    // be typed by key clicks.
    for (const QString& blank : blanks) {
        Child<QLineEdit>(&page, "edtAnswerThree")->setText(blank);
        QTest::mouseClick(finishButton, Qt::LeftButton);
        QCOMPARE(Shown(&page, "labelTipThree"), QStringLiteral("Please fill in the answer!"));
    }
    QCOMPARE(finish.count(), 0);
    Type(&page, "edtAnswerThree", QStringLiteral(" x "));
    QTest::mouseClick(finishButton, Qt::LeftButton);
    QCOMPARE(finish.count(), 1);

    // With the password row the administrator password is checked first.
    page.ShowAdminPassword();
    Type(&page, "edtAdminPwd", QStringLiteral("Wrong#123"));
    // Two things are now wrong, the password and the first answer. Only the password tip may show;
    // once the password is right, the same click reaches the empty answer.
    Type(&page, "edtAnswerOne", QString());
    QTest::mouseClick(finishButton, Qt::LeftButton);
    QCOMPARE(Shown(&page, "labelTip"), QStringLiteral("Please check password!"));
    QCOMPARE(Shown(&page, "labelTipOne"), QString());
    Type(&page, "edtAdminPwd", QStringLiteral("Right#123"));
    QTest::mouseClick(finishButton, Qt::LeftButton);
    QCOMPARE(Shown(&page, "labelTip"), QString());
    QCOMPARE(Shown(&page, "labelTipOne"), QStringLiteral("Please fill in the answer!"));

    // Question numbers run on from box to box in steps of ten: index 3 gives 3 in the first box,
    // 10 + 3 = 13 in the second and 20 + 3 = 23 in the third.
    for (const char* box : {"cmbQuestionOne", "cmbQuestionTwo", "cmbQuestionThree"})
        Child<QComboBox>(&page, box)->setCurrentIndex(3);
    Type(&page, "edtAnswerOne", QStringLiteral("Red"));
    QMap<int, QString> answers;
    page.GetAnswers(answers);
    QCOMPARE(answers.keys(), (QList<int>{3, 13, 23}));
    QCOMPARE(answers.value(3), QStringLiteral("Red"));
}

void TestInitClientPasswordDlg::firstRunStoresPasswordAndAnswers()
{
    LoginFixture site;
    QVERIFY(NeedsInitialAdminPassword());
    InitClientPasswordDlg dialog;
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Initialization"));
    // Plays the operator while ExecDialog has the dialog open; its return value becomes the
    // dialog's result. It has to return an int, so it reports a failed check by returning
    // Rejected, which fails the comparison after it.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
        auto* setting = Child<QPushButton>(shown, "btnPwdSetting");
        auto* protection = Child<QPushButton>(shown, "btnPwdProtection");
        // On step 1 the step buttons only show progress: neither can be clicked, and the first is
        // marked as current.
        if (setting->isEnabled() || protection->isEnabled() || !setting->isChecked() || setting->width() != 335)
            return int(QDialog::Rejected);
        Type(shown, "edtPassword", QStringLiteral("Fresh#2024"));
        Type(shown, "edtConfirm", QStringLiteral("Fresh#2024"));
        QTest::mouseClick(Child<QPushButton>(shown, "btnNext"), Qt::LeftButton);
        // Next must have moved the mark to the second step; otherwise the fields typed below would
        // belong to a page not yet reached.
        if (!protection->isChecked() || setting->isChecked())
            return int(QDialog::Rejected);
        for (const char* box : {"cmbQuestionOne", "cmbQuestionTwo", "cmbQuestionThree"})
            Child<QComboBox>(shown, box)->setCurrentIndex(3);
        Type(shown, "edtAnswerOne", QStringLiteral("Red"));
        Type(shown, "edtAnswerTwo", QStringLiteral("Nokia"));
        // The trailing blank is deliberate: the end of this test checks that it is kept as part of
        // the answer.
        Type(shown, "edtAnswerThree", QStringLiteral("Oslo "));
        QTest::mouseClick(Child<QPushButton>(shown, "btnFinish"), Qt::LeftButton);
        return shown->result();
    });
    QCOMPARE(LXGUI::LXModalHook::ExecDialog(&dialog), int(QDialog::Accepted));
    // Closing with Accepted stores nothing that this test relies on until these two calls are made
    // while the dialog object still exists.
    QVERIFY(dialog.SavePassword());
    QVERIFY(dialog.SaveSecurityQuestions());

    QVERIFY(!NeedsInitialAdminPassword());
    // Zero means the password matches.
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("admin"), "Fresh#2024"), 0);
    // The next start reads it from the file.
    QCOMPARE(UserMgrStore::FreshStoreLogin(site.env.ConfigDir(), "admin", "Fresh#2024"), 0);
    // The password was not remembered, since the operator did not ask for automatic login.
    QLoginConfig remembered;
    QVERIFY(remembered.Read());
    QCOMPARE(remembered.UserName, QStringLiteral("admin"));
    QVERIFY(!remembered.RememberPassword);
    QVERIFY(remembered.Password.isEmpty());
    QVERIFY(!QSystem::GetInstance()->m_SystemConfig.IsAutoLoginTal);

    QFile file(SecurityQuestionsManager::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QVERIFY(xml.indexOf("id=\"3\"") < xml.indexOf("id=\"13\""));
    QVERIFY(xml.indexOf("id=\"13\"") < xml.indexOf("id=\"23\""));
    // The answers are not written to the file in clear.
    QVERIFY(!xml.contains("Nokia"));
    SecurityQuestionsManager store;
    QVERIFY(store.LoadFromFile());
    QMap<int, QString> stored;
    store.GetStoredAnswers(stored);
    // 23 is the third question's number from above. The answer matches with its trailing blank and
    // fails without it.
    QVERIFY(SecurityQuestionsManager::IsAnswerRight(stored.value(23), QStringLiteral("Oslo ")));
    QVERIFY(!SecurityQuestionsManager::IsAnswerRight(stored.value(23), QStringLiteral("Oslo")));
}

void TestInitClientPasswordDlg::cancelledWizardStoresNothing()
{
    LoginFixture site;
    InitClientPasswordDlg dialog;
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
        // Escape on step 1 stays with the page; Cancel closes.
        QTest::keyClick(Child<QLineEdit>(shown, "edtPassword"), Qt::Key_Escape);
        // The expected result is Rejected, so the failure signal here is Accepted: if Escape
        // closed the dialog, the comparison below fails.
        if (!shown->isVisible())
            return int(QDialog::Accepted);
        QTest::mouseClick(Child<QPushButton>(shown, "btnCancel"), Qt::LeftButton);
        return shown->result();
    });
    QCOMPARE(LXGUI::LXModalHook::ExecDialog(&dialog), int(QDialog::Rejected));
    QVERIFY(NeedsInitialAdminPassword());
    QVERIFY(!QFile::exists(SecurityQuestionsManager::FilePath()));

    // The protection-only form has no step bar and no way back to step 1.
    InitClientPasswordDlg questionsOnly;
    questionsOnly.ShowProtectionOnly(false);
    // Steps count from 0, so 1 is the questions page.
    QCOMPARE(questionsOnly.CurrentStep(), 1);
    // This dialog is never shown, so plain isVisible would be false for every child; isVisibleTo
    // tells what would appear. With the argument false the administrator password row stays hidden
    // too.
    QVERIFY(!Child<QWidget>(&questionsOnly, "wgtTitle")->isVisibleTo(&questionsOnly));
    QVERIFY(!Child<QLineEdit>(&questionsOnly, "edtAdminPwd")->isVisibleTo(&questionsOnly));
}

void TestInitClientPasswordDlg::factoryPasswordIsRefused()
{
    LoginFixture site;
    // The setting holds the factory password as an upper-case MD5 text, and must be in place
    // before the checks below can recognise that password.
    QSystem::GetInstance()->m_SystemConfig.FactoryAdminPwdMd5 = QString::fromLatin1(EncVudeveAPI::GetMd5("Factory#1").toUpper());
    // Goes straight to the user store, past the wizard page and its rules.
    site.SetPassword("admin", "Factory#1");
    OrbSdk::UserInfo info;
    site.users->GetUserInfo(1, &info);
    // The first argument names the format of the stored password, so the same factory password is
    // recognised in both formats. An empty stored password is not taken for it.
    QVERIFY(UserRoleVudeve::IsFactoryDefaultPassword(QStringLiteral("2.0"), QByteArray(info.pwd)));
    QByteArray old;
    UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"))->Encrypt("Factory#1", old);
    QVERIFY(UserRoleVudeve::IsFactoryDefaultPassword(QStringLiteral("1.0"), old));
    QVERIFY(!UserRoleVudeve::IsFactoryDefaultPassword(QStringLiteral("2.0"), QByteArray()));

    UserPasswordSettingWidget page;
    Type(&page, "edtPassword", QStringLiteral("Another#2"));
    // Saving is called directly, without Next, so the page's tips play no part. The new password
    // differs from the factory one, yet the save is refused while the factory password is stored,
    // and that password must still match afterwards.
    QVERIFY(!page.SaveAdminPassword());
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("admin"), "Factory#1"), 0);
}

QTEST_MAIN(TestInitClientPasswordDlg)
#include "tst_initclientpassworddlg.moc"
