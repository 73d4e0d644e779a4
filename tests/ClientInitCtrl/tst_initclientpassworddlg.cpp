#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ClientInitCtrl/initclientpassworddlg.h"
#include "ClientInitCtrl/securityquestionsmanager.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/needsinitialadminpassword.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestInitClientPasswordDlg : public QObject
{
    Q_OBJECT
private slots:
    void firstRunStoresPasswordAndAnswers();
    void resealKeepsAnswersUnderTheCurrentKey();
};

void TestInitClientPasswordDlg::firstRunStoresPasswordAndAnswers()
{
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    TalClientApp().m_pSdkUserManager =
        dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    QVERIFY(NeedsInitialAdminPassword());

    InitClientPasswordDlg dialog;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        QTest::keyClicks(dialog.PasswordEdit(), QStringLiteral("N3w-admin"));
        QTest::keyClicks(dialog.ConfirmEdit(), QStringLiteral("N3w-admin!"));
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
        if (dialog.CurrentPage() != 0)
            return -1;
        dialog.ConfirmEdit()->clear();
        QTest::keyClicks(dialog.ConfirmEdit(), QStringLiteral("N3w-admin"));
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
        dialog.QuestionBox(0)->setCurrentIndex(3);
        QTest::keyClicks(dialog.AnswerEdit(0), QStringLiteral("Red"));
        QTest::keyClicks(dialog.AnswerEdit(1), QStringLiteral("Rex"));
        QTest::mouseClick(dialog.FinishButton(), Qt::LeftButton); // third answer missing
        if (dialog.result() != QDialog::Rejected)
            return -1;
        QTest::keyClicks(dialog.AnswerEdit(2), QStringLiteral("Oslo "));
        QTest::mouseClick(dialog.FinishButton(), Qt::LeftButton);
        return dialog.result();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(env.Boxes().Shown().size(), 2);
    QCOMPARE(env.Boxes().Shown().at(0).text, QStringLiteral("The two passwords do not match!"));

    QVERIFY(dialog.SaveAdminPassword());
    QVERIFY(!NeedsInitialAdminPassword());
    QCOMPARE(UserPwdEncFactory::CreateEncryption(QString())->IsAccess(QStringLiteral("admin"), "N3w-admin"), 0);

    QVERIFY(dialog.SaveSecurityQuestions());
    const QByteArray file = Read(env.ConfigDir() + QStringLiteral("/ClientConfig.xml"));
    QVERIFY(!file.contains("Red"));
    QVERIFY(file.indexOf("id=\"3\"") < file.indexOf("id=\"10\""));
    QVERIFY(file.indexOf("id=\"10\"") < file.indexOf("id=\"20\""));
    SecurityQuestionsManager store;
    QVERIFY(store.LoadFromFile());
    QMap<int, QString> stored;
    store.GetStoredAnswers(stored);
    QCOMPARE(stored.keys(), QList<int>({3, 10, 20}));
    QVERIFY(SecurityQuestionsManager::IsAnswerRight(stored.value(3), QStringLiteral("Red")));
    QVERIFY(!SecurityQuestionsManager::IsAnswerRight(stored.value(3), QStringLiteral("red")));
    QVERIFY(SecurityQuestionsManager::IsAnswerRight(stored.value(20), QStringLiteral("Oslo ")));
    QVERIFY(!SecurityQuestionsManager::IsAnswerRight(stored.value(20), QStringLiteral("Oslo")));

    TalClientApp().m_pSdkUserManager = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    PCValue::Instance().Unload();
}

void TestInitClientPasswordDlg::resealKeepsAnswersUnderTheCurrentKey()
{
    KorvaneTestEnv env;
    PCValue::Instance().Unload();
    const QString path = env.ConfigDir() + QStringLiteral("/ClientConfig.xml");
    QVERIFY(!SecurityQuestionsManager::ReplaceNewPCValue()); // no file yet

    // Answers sealed under a key of another installation.
    QByteArray sealed;
    EncVudeveAPI::FastEnc(EncVudeveAPI::GetMd5("Blue"), QByteArray("previous-key").toBase64(), sealed);
    const QByteArray old = "<?xml version=\"1.0\"?><ClientConfig><Node id=\"2\" check=\"" + sealed
        + "\"/><Node id=\"2\" check=\"" + sealed + "\"/><Node id=\"12\" check=\"" + sealed + "\"/></ClientConfig>";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    QVERIFY(!SecurityQuestionsManager::IsAnswerRight(QString::fromUtf8(sealed), QStringLiteral("Blue")));

    QVERIFY(SecurityQuestionsManager::ReplaceNewPCValue());
    SecurityQuestionsManager store;
    QVERIFY(store.LoadFromFile());
    QMap<int, QString> stored;
    store.GetStoredAnswers(stored);
    QCOMPARE(stored.keys(), QList<int>({2, 12}));
    QVERIFY(stored.value(2) != QString::fromUtf8(sealed));
    QVERIFY(SecurityQuestionsManager::IsAnswerRight(stored.value(2), QStringLiteral("Blue")));

    // An entry that does not unseal stops the reseal before anything is written.
    const QByteArray broken = "<ClientConfig><Node id=\"1\" check=\"" + sealed + "\"/><Node id=\"5\" check=\"xyz\"/></ClientConfig>";
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(broken);
    file.close();
    QVERIFY(!SecurityQuestionsManager::ReplaceNewPCValue());
    QCOMPARE(Read(path), broken);
    PCValue::Instance().Unload();
}

QTEST_MAIN(TestInitClientPasswordDlg)
#include "tst_initclientpassworddlg.moc"
