/*
 * Exercises the password schemes that UserPwdEncFactory hands out by version text, and the move of
 * a "1.0" store to "2.0". The factory and round-trip tests work on the scheme objects alone,
 * passing byte arrays through Encrypt and Decrypt. The two store tests build an SDK entity over a
 * temporary directory, and IsAccess then reads user records through the user manager pointer in
 * TalClientApp(). That pointer is shared by the whole process, so both set it once the entity
 * exists and clear it before the entity is released.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/needsinitialadminpassword.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "support/testfiles.h"

// Qt Test runs the private slots in the order declared here; scheme10RoundTrips_data() is no test
// itself but supplies the rows for its namesake.
class TestUserPwdEncryption : public QObject
{
    Q_OBJECT
private slots:
    void factoryPicksTheSchemeByVersion();
    void scheme10RoundTrips_data();
    void scheme10RoundTrips();
    void scheme20ChecksPasswordAndCheckSum();
    void oldStoreMigratesOnce();
};

namespace {
// A version "1.0" store: the administrator with a password, an operator, and a user whose password is
// not set yet.
void WriteOldStore(const QString& dir)
{
    auto v1 = UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"));
    QByteArray admin;
    QByteArray op;
    v1->Encrypt("Adm1n-pass", admin);
    // Two-byte UTF-8 characters take the migration through bytes above 0x7f. The escapes end where
    // they should because t and - are no hex digits.
    v1->Encrypt("\xc3\xa9t\xc3\xa9-2024", op);
    // No record starts with a check value. User 3 has an empty pwd and is looked up by that id
    // after the migration.
    TestFiles::WriteAll(
        dir + QStringLiteral("/conf.xml"),
        "<?xml version=\"1.0\"?><UserInfo version=\"1.0\"><CurMaxId value=\"3\"/><Users>"
        "<User id=\"1\" name=\"admin\" pwd=\"" + admin + "\" type=\"0\" roleId=\"1\" desc=\"\" right=\"-1\" Check=\"\"/>"
        "<User id=\"2\" name=\"op\" pwd=\"" + op + "\" type=\"1\" roleId=\"1\" desc=\"\" right=\"1\" Check=\"\"/>"
        "<User id=\"3\" name=\"new\" pwd=\"\" type=\"1\" roleId=\"1\" desc=\"\" right=\"1\" Check=\"\"/>"
        "</Users></UserInfo>");
}
} // namespace

void TestUserPwdEncryption::factoryPicksTheSchemeByVersion()
{
    QCOMPARE(UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"))->GetVersion(), QStringLiteral("1.0"));
    // An empty and an unknown version get the "2.0" scheme too, so a store without a usable
    // version is not taken for an old one.
    for (const char* version : {"2.0", "", "3.0"})
        QCOMPARE(UserPwdEncFactory::CreateEncryption(QLatin1String(version))->GetVersion(), QStringLiteral("2.0"));
    // Starts filled, so that finding it empty shows that the refusing Decrypt cleared it.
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
    // The explicit length 5 keeps the NUL and what follows it; without it the array would hold
    // just "ab".
    QTest::newRow("stops at NUL") << QByteArray("ab\0cd", 5);
}

void TestUserPwdEncryption::scheme10RoundTrips()
{
    QFETCH(QByteArray, password);
    auto scheme = UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"));
    QByteArray stored;
    QCOMPARE(scheme->Encrypt(password, stored), 0);
    QByteArray again;
    // The "1.0" form has no random part: the same password must give the same text again, unlike
    // "2.0" below.
    scheme->Encrypt(password, again);
    QCOMPARE(again, stored);
    // Starts as junk so that the "empty" row shows Decrypt replacing the output.
    QByteArray plain("junk");
    QCOMPARE(scheme->Decrypt(stored, plain), 0);
    // For "ab\0cd" the NUL is at index 2, so "ab" is expected back; without a NUL indexOf gives -1
    // and the whole password must return.
    const int nul = password.indexOf('\0');
    QCOMPARE(plain, nul < 0 ? password : password.left(nul));
    // Text that is no stored form still answers 0.
    QCOMPARE(scheme->Decrypt("not base64 at all", plain), 0);
}

void TestUserPwdEncryption::scheme20ChecksPasswordAndCheckSum()
{
    QTemporaryDir dir;
    // The directory is named before the entity is created, so the entity opens its store there.
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    QCOMPARE(OrbSdk::ORBSDKFactory::SetConfigPath(dir.path().toLocal8Bit().constData()), 0);
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QVERIFY(entity);
    auto* users = dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    QVERIFY(users);
    auto scheme = UserPwdEncFactory::CreateEncryption(QString());
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "pw"), -1); // no user manager yet
    TalClientApp().m_pSdkUserManager = users;
    // A store begun in an empty directory already has the user admin, but without a usable
    // password.
    QVERIFY(NeedsInitialAdminPassword());

    const int id = users->GetUserIdByName("admin");
    OrbSdk::UserInfo info;
    QCOMPARE(users->GetUserInfo(id, &info), 0);
    QByteArray stored;
    QCOMPARE(scheme->Encrypt("S3cret!", stored), 0);
    QByteArray second;
    scheme->Encrypt("S3cret!", second);
    QVERIFY(second != stored); // a fresh random seed each time
    // Clearing first leaves zeros behind the copied bytes, so the stored form ends with a NUL as
    // long as it is shorter than info.pwd.
    std::memset(info.pwd, 0, sizeof(info.pwd));
    std::memcpy(info.pwd, stored.constData(), size_t(stored.size()));
    QCOMPARE(users->ModifyUser(id, &info), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), -1); // no check value yet
    // Has to follow ModifyUser: the check value is computed from the record as it is stored at
    // that moment.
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
    QCOMPARE(users->SetUserMenuRights(id, 99), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), -1);
    QCOMPARE(UpdateUserCheckSum(id), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), 0);
    // A non-zero channel right is covered; a removed (zero) one is not listed at all.
    QCOMPARE(users->SetUserChannelRight(id, "5$1$0$0", 16), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), -1);
    // Setting the right back to 0 restores the state the check value was computed from, so the
    // login works again without another UpdateUserCheckSum().
    QCOMPARE(users->SetUserChannelRight(id, "5$1$0$0", 0), 0);
    QCOMPARE(scheme->IsAccess(QStringLiteral("admin"), "S3cret!"), 0);

    // Cleared before the release, so that the pointer does not outlive its entity and the next
    // test starts without a user manager.
    TalClientApp().m_pSdkUserManager = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestUserPwdEncryption::oldStoreMigratesOnce()
{
    QTemporaryDir dir;
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    WriteOldStore(dir.path());
    QCOMPARE(UserPwdEncFactory::FixPwd(), -1); // no user manager yet
    QCOMPARE(OrbSdk::ORBSDKFactory::SetConfigPath(dir.path().toLocal8Bit().constData()), 0);
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* users = dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    TalClientApp().m_pSdkUserManager = users;
    QCOMPARE(users->GetPasswordVersion(), std::string("1.0"));
    // Under "1.0" the stored form is checked as it stands.
    QCOMPARE(UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"))->IsAccess(QStringLiteral("op"), "\xc3\xa9t\xc3\xa9-2024"), 0);

    QCOMPARE(UserPwdEncFactory::FixPwd(), 0);
    QCOMPARE(users->GetPasswordVersion(), std::string("2.0"));
    auto v2 = UserPwdEncFactory::CreateEncryption(QString());
    // The old passwords pass under "2.0", so the migration turned the stored forms into new ones
    // and wrote the check values, without which IsAccess answers -1.
    QCOMPARE(v2->IsAccess(QStringLiteral("admin"), "Adm1n-pass"), 0);
    QCOMPARE(v2->IsAccess(QStringLiteral("op"), "\xc3\xa9t\xc3\xa9-2024"), 0);
    QCOMPARE(v2->IsAccess(QStringLiteral("op"), "Adm1n-pass"), -1);
    // A user without a password keeps none: no empty password logs in.
    OrbSdk::UserInfo info;
    QCOMPARE(users->GetUserInfo(3, &info), 0);
    QCOMPARE(QByteArray(info.pwd), QByteArray());
    QCOMPARE(v2->IsAccess(QStringLiteral("new"), ""), -1);
    // Only once; the file holds the new version.
    QCOMPARE(UserPwdEncFactory::FixPwd(), -1);
    QFile file(dir.path() + QStringLiteral("/conf.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An XML declaration never says 2.0, so a match comes from the store's own version attribute.
    QVERIFY(file.readAll().contains("version=\"2.0\""));
    file.close();
    TalClientApp().m_pSdkUserManager = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);

    // The migrated store is read back as "2.0" and still lets its users in.
    entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    users = dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    TalClientApp().m_pSdkUserManager = users;
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("admin"), "Adm1n-pass"), 0);
    TalClientApp().m_pSdkUserManager = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

// No test here opens a window, so a main without a GUI application will do. The .moc include is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestUserPwdEncryption)
#include "tst_userpwdencryption.moc"
