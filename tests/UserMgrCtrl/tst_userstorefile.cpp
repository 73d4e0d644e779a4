#include <cstring>

#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include "Encryption/pcvalue.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/userstorefile.h"
#include "ctalapplication.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "System/qsystem.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

OrbSdk::IORBSDKUserManager* UsersOf(OrbSdk::IORBSDKEntity* entity)
{
    return dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
}

void SetPassword(OrbSdk::IORBSDKUserManager* users, const char* name, const QByteArray& password)
{
    const int id = users->GetUserIdByName(name);
    OrbSdk::UserInfo info;
    QCOMPARE(users->GetUserInfo(id, &info), 0);
    QByteArray stored;
    QCOMPARE(UserPwdEncFactory::CreateEncryption(QString())->Encrypt(password, stored), 0);
    std::memset(info.pwd, 0, sizeof(info.pwd));
    std::memcpy(info.pwd, stored.constData(), size_t(stored.size()));
    QCOMPARE(users->ModifyUser(id, &info), 0);
    UpdateUserCheckSum(id);
}

// A store as the client leaves it after some use: the administrator and a night operator with a role of
// their own, rights and passwords, each user with a check value.
QByteArray WriteUsedStore(const QString& configDir)
{
    OrbSdk::ORBSDKFactory::SetConfigPath(configDir.toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKUserManager* users = UsersOf(entity);
    TalClientApp().m_pSdkUserManager = users;
    OrbSdk::RoleInfo role;
    qstrncpy(role.name, "guards", sizeof(role.name));
    OrbSdk::UserInfo night;
    qstrncpy(night.name, "night", sizeof(night.name));
    night.roleId = users->AddRole(&role);
    const int nightId = users->AddUser(&night);
    users->SetUserMenuRights(nightId, 16);
    users->SetUserChannelRight(nightId, "1$1$0$0", 16);
    SetPassword(users, "admin", "Admin#Pass1");
    SetPassword(users, "night", "Night#Pass1");
    users->SaveUsers(0);
    TalClientApp().m_pSdkUserManager = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    return ReadAll(configDir + QStringLiteral("/conf.xml"));
}

QByteArray Damaged(const QString& kind, const QByteArray& good)
{
    if (kind == QLatin1String("truncated"))
        return good.left(good.size() / 2);
    if (kind == QLatin1String("empty"))
        return QByteArray();
    if (kind == QLatin1String("garbage")) {
        static const char garbage[] = "\x89PNG\r\n\x1a\n\x00\x00\x01 not a store";
        return QByteArray(garbage, int(sizeof garbage) - 1);
    }
    if (kind == QLatin1String("wrong root"))
        return "<?xml version=\"1.0\"?>\n<ClientConfig>\n <Users/>\n</ClientConfig>\n";
    QByteArray store = good;
    if (kind == QLatin1String("no administrator"))
        store = QString::fromUtf8(good).remove(QRegularExpression(QStringLiteral("<User id=\"1\" name=\"admin\"[^>]*/>"))).toUtf8();
    if (kind == QLatin1String("failing check value"))
        store.replace("<User id=\"2\" name=\"night\"", "<User id=\"3\" name=\"night\"");
    // Entities the reader would expand into the users' names.
    if (kind == QLatin1String("entities declared")) {
        const int root = store.indexOf("<UserInfo");
        store.insert(root, "<!DOCTYPE UserInfo [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>");
    }
    if (kind == QLatin1String("nested too deep")) {
        QByteArray nested;
        for (int i = 0; i < 3000; ++i)
            nested += "<n>";
        for (int i = 0; i < 3000; ++i)
            nested += "</n>";
        store.replace("</UserInfo>", nested + "</UserInfo>");
    }
    return store;
}

QStringList AsideCopies(const QString& configDir)
{
    return QDir(configDir).entryList({QStringLiteral("conf.xml.damaged-*")}, QDir::Files);
}
} // namespace

// The user store at start-up: a damaged store is put back from its backup copy, or the start is refused;
// only a store that was never there brings the first-run wizard.
class TestUserStoreFile : public QObject
{
    Q_OBJECT
private slots:
    void startUpWithDamagedStore_data();
    void startUpWithDamagedStore();
    void wizardOnlyWithoutAStore();
    void oldSchemeStoreTheNewSchemeCannotCarry_data();
    void oldSchemeStoreTheNewSchemeCannotCarry();
};

void TestUserStoreFile::startUpWithDamagedStore_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("backup"); // "good", "none" or "damaged"
    for (const char* kind : {"truncated", "empty", "garbage", "wrong root", "no administrator", "failing check value",
                             "entities declared", "nested too deep"}) {
        QTest::addRow("%s, good backup", kind) << QString::fromLatin1(kind) << QStringLiteral("good");
        QTest::addRow("%s, no backup", kind) << QString::fromLatin1(kind) << QStringLiteral("none");
    }
    QTest::newRow("missing, good backup") << QStringLiteral("missing") << QStringLiteral("good");
    QTest::newRow("missing, damaged backup") << QStringLiteral("missing") << QStringLiteral("damaged");
    QTest::newRow("missing, no backup (fresh installation)") << QStringLiteral("missing") << QStringLiteral("none");
}

void TestUserStoreFile::startUpWithDamagedStore()
{
    QFETCH(QString, damage);
    QFETCH(QString, backup);
    KorvaneTestEnv env;
    // The local NVR program has no part in the user store: it stays off, and the test starts no process.
    env.UseAsProgramFolder()->m_SystemConfig.StartVAULTOR = 0;
    LXGUI::LXDir::SetCurrentPath(env.ProgramDir());
    PCValue::Instance().Unload();
    const QString conf = env.ConfigDir() + QStringLiteral("/conf.xml");
    const QString bak = conf + QStringLiteral(".bak");
    const QByteArray good = WriteUsedStore(env.ConfigDir());
    QVERIFY(good.contains("name=\"night\""));
    const QByteArray bad = Damaged(damage, good);
    QVERIFY(damage == QLatin1String("missing") || bad != good);
    if (backup == QLatin1String("good"))
        QVERIFY(WriteAll(bak, good));
    if (backup == QLatin1String("damaged"))
        QVERIFY(WriteAll(bak, Damaged(QStringLiteral("truncated"), good)));
    if (damage == QLatin1String("missing"))
        QVERIFY(QFile::remove(conf));
    else
        QVERIFY(WriteAll(conf, bad));

    QStringList seen;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        seen << QString::fromLatin1(shown->metaObject()->className());
        return int(QDialog::Rejected);
    });
    QTalClientApp& app = TalClientApp();
    QVERIFY(!app.Initialize()); // every dialog is declined
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(app.Uninitialize(), 0);

    if (damage == QLatin1String("missing") && backup == QLatin1String("none")) {
        QCOMPARE(seen.value(0), QStringLiteral("InitClientPasswordDlg"));
        QVERIFY(env.Boxes().Shown().isEmpty());
    } else if (backup == QLatin1String("good")) {
        // Restored: the start goes on to the login, and every user is there after a restart.
        QCOMPARE(seen, QStringList{QStringLiteral("QClientInitCtrl")});
        QCOMPARE(ReadAll(conf), good);
        QCOMPARE(ReadAll(bak), good);
        const QStringList aside = AsideCopies(env.ConfigDir());
        if (damage == QLatin1String("missing")) {
            QVERIFY(aside.isEmpty());
            QVERIFY(env.Boxes().Shown().isEmpty());
        } else {
            QCOMPARE(aside.size(), 1);
            QCOMPARE(ReadAll(env.ConfigDir() + QLatin1Char('/') + aside.first()), bad);
            // The operator is told where the damaged store was kept.
            QCOMPARE(env.Boxes().Shown().size(), 1);
            QVERIFY2(env.Boxes().LastText().contains(env.ConfigDir() + QLatin1Char('/') + aside.first())
                         && env.Boxes().LastText().contains(QStringLiteral("restored from its backup copy")),
                     qPrintable(env.Boxes().LastText()));
        }
        OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
        OrbSdk::IORBSDKUserManager* users = UsersOf(entity);
        QCOMPARE(users->GetUserCount(), 2);
        const int night = users->GetUserIdByName("night");
        QCOMPARE(night, 2);
        QVERIFY(users->CheckUserChannelRight(night, "1$1$0$0", 16) != 0);
        OrbSdk::UserInfo admin;
        QCOMPARE(users->GetUserInfo(users->GetUserIdByName("admin"), &admin), 0);
        QVERIFY(admin.pwd[0] != '\0');
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    } else {
        // Refused before any dialog, with the file named, and the damaged files kept as they were.
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char(' '))));
        QCOMPARE(env.Boxes().Shown().size(), 1);
        QVERIFY2(env.Boxes().LastText().contains(QDir::toNativeSeparators(conf)), qPrintable(env.Boxes().LastText()));
        if (damage == QLatin1String("missing")) {
            QVERIFY(!QFile::exists(conf));
            QCOMPARE(ReadAll(bak), Damaged(QStringLiteral("truncated"), good));
        } else {
            QCOMPARE(ReadAll(conf), bad);
            QVERIFY(!QFile::exists(bak));
        }
        QVERIFY(AsideCopies(env.ConfigDir()).isEmpty());
    }
}

void TestUserStoreFile::wizardOnlyWithoutAStore()
{
    KorvaneTestEnv env;
    // The local NVR program has no part in the user store: it stays off, and the test starts no process.
    env.UseAsProgramFolder()->m_SystemConfig.StartVAULTOR = 0;
    LXGUI::LXDir::SetCurrentPath(env.ProgramDir());
    PCValue::Instance().Unload();
    // A valid store whose administrator has no password (as a settings import may leave one) is not a
    // fresh installation: the start goes to the login, not to the wizard that would hand out the account.
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKUserManager* users = UsersOf(entity);
    TalClientApp().m_pSdkUserManager = users;
    const int admin = users->GetUserIdByName("admin");
    QCOMPARE(users->SetUserMenuRights(admin, 0xFFFFFFFFu), 0);
    UpdateUserCheckSum(admin);
    QCOMPARE(users->SaveUsers(0), 0);
    TalClientApp().m_pSdkUserManager = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    QCOMPARE(UserStoreFile::Judge(env.ConfigDir() + QStringLiteral("/conf.xml")), UserStoreFile::Valid);

    QStringList seen;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        seen << QString::fromLatin1(shown->metaObject()->className());
        return int(QDialog::Rejected);
    });
    QTalClientApp& app = TalClientApp();
    QVERIFY(!app.Initialize());
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(app.Uninitialize(), 0);
    QCOMPARE(seen, QStringList{QStringLiteral("QClientInitCtrl")});
}

void TestUserStoreFile::oldSchemeStoreTheNewSchemeCannotCarry_data()
{
    // The second user of the store, and whether the start takes the store to the login.
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<bool>("taken");
    const QByteArray fields = " pwd=\"\" type=\"1\" roleId=\"1\" desc=\"\" right=\"1\" Check=\"\"";
    QTest::newRow("named, a right on a channel") << "<User id=\"2\" name=\"op\"" + fields + "><chnl id=\"7$1$0$0\" "
                                                    "right=\"3\"/></User>" << true;
    QTest::newRow("nameless") << "<User id=\"2\" name=\"\"" + fields + "/>" << false;
    QTest::newRow("a right on a channel with a space") << "<User id=\"2\" name=\"op\"" + fields + "><chnl id=\"7 "
                                                          "8$1$0$0\" right=\"3\"/></User>" << false;
    QTest::newRow("a right on a channel without a name") << "<User id=\"2\" name=\"op\"" + fields + "><chnl "
                                                            "right=\"3\"/></User>" << false;
}

// A store of the old password scheme, which carries no check values: a user without a name, or a right on a
// channel the user manager cannot list, could never get one when the first login carries the store to the
// new scheme, so the next start would refuse the store that login wrote. Such a store is refused before it
// is read.
void TestUserStoreFile::oldSchemeStoreTheNewSchemeCannotCarry()
{
    QFETCH(QByteArray, user);
    QFETCH(bool, taken);
    KorvaneTestEnv env;
    env.UseAsProgramFolder()->m_SystemConfig.StartVAULTOR = 0;
    LXGUI::LXDir::SetCurrentPath(env.ProgramDir());
    PCValue::Instance().Unload();
    QByteArray adminPassword;
    QCOMPARE(UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"))->Encrypt("Adm1n-pass", adminPassword), 0);
    const QString conf = env.ConfigDir() + QStringLiteral("/conf.xml");
    const QByteArray store = "<?xml version=\"1.0\"?><UserInfo version=\"1.0\"><CurMaxId value=\"2\"/><Users>"
                             "<User id=\"1\" name=\"admin\" pwd=\"" + adminPassword + "\" type=\"0\" roleId=\"1\" "
                             "desc=\"\" right=\"-1\" Check=\"\"/>" + user + "</Users></UserInfo>";
    QVERIFY(WriteAll(conf, store));

    QStringList seen;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        seen << QString::fromLatin1(shown->metaObject()->className());
        return int(QDialog::Rejected);
    });
    QTalClientApp& app = TalClientApp();
    QVERIFY(!app.Initialize());   // the login is declined
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(app.Uninitialize(), 0);
    if (taken) {
        QCOMPARE(seen, QStringList{QStringLiteral("QClientInitCtrl")});
        QVERIFY(env.Boxes().Shown().isEmpty());
        return;
    }
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char(' '))));
    QCOMPARE(env.Boxes().Shown().size(), 1);
    QVERIFY2(env.Boxes().LastText().contains(QDir::toNativeSeparators(conf)), qPrintable(env.Boxes().LastText()));
    QCOMPARE(ReadAll(conf), store);
}

int main(int argc, char* argv[])
{
    CTalApplication application(argc, argv);
    TestUserStoreFile test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_userstorefile.moc"
