#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/needsinitialadminpassword.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"

class TestUserPwdEncryption : public QObject
{
    Q_OBJECT
private slots:
    void factoryPicksTheSchemeByVersion();
    void scheme10RoundTrips_data();
    void scheme10RoundTrips();
    void scheme20ChecksPasswordAndCheckSum();
};

void TestUserPwdEncryption::factoryPicksTheSchemeByVersion()
{
    QCOMPARE(UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"))->GetVersion(), QStringLiteral("1.0"));
    for (const char* version : {"2.0", "", "3.0"})
        QCOMPARE(UserPwdEncFactory::CreateEncryption(QLatin1String(version))->GetVersion(), QStringLiteral("2.0"));
    QByteArray plain("x");
    QCOMPARE(UserPwdEncFactory::CreateEncryption(QString())->Decrypt("abc", plain), -1);
    QVERIFY(plain.isEmpty());
}

void TestUserPwdEncryption::scheme10RoundTrips_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short") << QByteArray("a");
    QTest::newRow("longer than both fillers") << QByteArray("correct horse battery staple 0123456789!");
    QTest::newRow("stops at NUL") << QByteArray("ab\0cd", 5);
}

void TestUserPwdEncryption::scheme10RoundTrips()
{
    QFETCH(QByteArray, password);
    auto scheme = UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"));
    QByteArray stored;
    QCOMPARE(scheme->Encrypt(password, stored), 0);
    QByteArray again;
    scheme->Encrypt(password, again);
    QCOMPARE(again, stored);
    QByteArray plain("junk");
    QCOMPARE(scheme->Decrypt(stored, plain), 0);
    const int nul = password.indexOf('\0');
    QCOMPARE(plain, nul < 0 ? password : password.left(nul));
    // Text that is no stored form still answers 0.
    QCOMPARE(scheme->Decrypt("not base64 at all", plain), 0);
}

void TestUserPwdEncryption::scheme20ChecksPasswordAndCheckSum()
{
    QTemporaryDir dir;
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    QCOMPARE(OrbSdk::ORBSDKFactory::SetConfigPath(dir.path().toLocal8Bit().constData()), 0);
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QVERIFY(entity);
    auto* users = dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    QVERIFY(users);
    auto scheme = UserPwdEncFactory::CreateEncryption(QString());
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "pw"), -1); // no user manager yet
    TalClientApp().m_pSdkUserManager = users;
    QVERIFY(NeedsInitialAdminPassword());

    const int id = users->GetUserIdByName("admin");
    OrbSdk::UserInfo info;
    QCOMPARE(users->GetUserInfo(id, &info), 0);
    QByteArray stored;
    QCOMPARE(scheme->Encrypt("S3cret!", stored), 0);
    QByteArray second;
    scheme->Encrypt("S3cret!", second);
    QVERIFY(second != stored); // a fresh random seed each time
    std::memset(info.pwd, 0, sizeof(info.pwd));
    std::memcpy(info.pwd, stored.constData(), size_t(stored.size()));
    QCOMPARE(users->ModifyUser(id, &info), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), -1); // no check value yet
    QCOMPARE(UpdateUserCheckSum(id), 0);
    QVERIFY(!NeedsInitialAdminPassword());

    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "s3cret!"), -1);
    QCOMPARE(scheme->IsAccess(QStringLiteral("nobody"), "S3cret!"), -1);
    // A record changed behind the check value's back is refused; the remark is not covered.
    QCOMPARE(users->GetUserInfo(id, &info), 0);
    std::strcpy(info.desc, "remark");
    QCOMPARE(users->ModifyUser(id, &info), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), 0);
    info.right = 99;
    QCOMPARE(users->ModifyUser(id, &info), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), -1);

    TalClientApp().m_pSdkUserManager = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

QTEST_GUILESS_MAIN(TestUserPwdEncryption)
#include "tst_userpwdencryption.moc"
