#include <QTemporaryDir>
#include <QtTest>

#include "Encryption/encvudeveapi.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/checkpcvalue.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

const QByteArray kOldKey = QByteArray("old-installation-key").toBase64();
const QByteArray kNewKey = QByteArray("new-installation-key").toBase64();

QString Scrambled(const QByteArray& data, const QByteArray& key)
{
    QByteArray out;
    EncVudeveAPI::FastEnc(data, key, out);
    return QString::fromUtf8(out);
}

// A store whose users carry the key; the second user has a channel right of 0 and a name that XML escapes.
QByteArray Store(const QByteArray& key, const QString& version = QStringLiteral("2.0"))
{
    UserRecord admin;
    admin.id = 1;
    admin.name = QStringLiteral("admin");
    admin.roleId = 1;
    admin.pwd = Scrambled(EncVudeveAPI::GetMd5("secret"), key);
    UserRecord op;
    op.id = 9;
    op.name = QStringLiteral("op \"<&>\"");
    op.pwd = Scrambled(EncVudeveAPI::GetMd5("pw2"), key);
    op.right = 7;
    op.channelRights.insert(QStringLiteral("9000000000001$1$0$1"), 3);
    op.channelRights.insert(QStringLiteral("9000000000001$1$0$2"), 0);
    QString text = QStringLiteral("<?xml version=\"1.0\"?><UserInfo version=\"%1\"><CurMaxId value=\"3\"/><Users>").arg(version);
    for (const UserRecord& user : {admin, op}) {
        text += QStringLiteral("<User id=\"%1\" name=\"%2\" pwd=\"%3\" type=\"0\" roleId=\"%4\" desc=\"\" right=\"%5\" Check=\"%6\">")
                    .arg(user.id)
                    .arg(user.name.toHtmlEscaped())
                    .arg(user.pwd)
                    .arg(user.roleId)
                    .arg(user.right)
                    .arg(Scrambled(CalcUserCheckSum(user), key));
        for (auto it = user.channelRights.cbegin(); it != user.channelRights.cend(); ++it)
            text += QStringLiteral("<chnl id=\"%1\" right=\"%2\"/>").arg(it.key()).arg(it.value());
        text += QStringLiteral("</User>");
    }
    text += QStringLiteral("</Users></UserInfo>");
    return text.toUtf8();
}
} // namespace

class TestCheckPCValue : public QObject
{
    Q_OBJECT
private slots:
    void acceptsOnlyTheKeyEveryValueCarries();
    void replaceRescramblesUnderTheNewKey();
    void replaceOnAFullDiskKeepsTheStore();
    void unreadableStoresAreRefused();
    void storesWithoutScrambledValuesKeepTheKey();
};

void TestCheckPCValue::acceptsOnlyTheKeyEveryValueCarries()
{
    QTemporaryDir dir;
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    QVERIFY(WriteAll(dir.filePath(QStringLiteral("conf.xml")), Store(kOldKey)));
    QCOMPARE(CheckUserStorePCValue(kOldKey), 0);
    QCOMPARE(CheckUserStorePCValue(kNewKey), -1);

    // A user without a password yet carries no key: that alone neither confirms nor refuses the key.
    QByteArray mixed = Store(kOldKey);
    const int pwd = mixed.indexOf("pwd=\"") + 5;
    mixed.remove(pwd, mixed.indexOf('"', pwd) - pwd);
    QVERIFY(WriteAll(dir.filePath(QStringLiteral("conf.xml")), mixed));
    QCOMPARE(CheckUserStorePCValue(kOldKey), 0);
    QCOMPARE(CheckUserStorePCValue(kNewKey), -1);
}

void TestCheckPCValue::replaceOnAFullDiskKeepsTheStore()
{
    QTemporaryDir dir;
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    const QString path = dir.filePath(QStringLiteral("conf.xml"));
    const QByteArray store = Store(kOldKey);
    QVERIFY(WriteAll(path, store));
    {
        // The re-keyed store is written with formatting, so it needs more room than the store has now.
        const FileSizeLimit limit(rlim_t(store.size()));
        QVERIFY(limit.IsSet());
        QVERIFY(ReplaceUserStorePCValue(kNewKey) != 0);
    }
    QCOMPARE(ReadAll(path), store);
    QCOMPARE(CheckUserStorePCValue(kOldKey), 0);
}

void TestCheckPCValue::replaceRescramblesUnderTheNewKey()
{
    QTemporaryDir dir;
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    const QString path = dir.filePath(QStringLiteral("conf.xml"));
    QVERIFY(WriteAll(path, Store(kOldKey)));
    QCOMPARE(ReplaceUserStorePCValue(kNewKey), 0);
    QCOMPARE(CheckUserStorePCValue(kNewKey), 0);
    QCOMPARE(CheckUserStorePCValue(kOldKey), -1);

    CheckPCValue store(path);
    QCOMPARE(store.ReadFile(), 0);
    QCOMPARE(store.Users().size(), 2);
    const UserRecord& op = store.Users().at(1);
    QCOMPARE(op.name, QStringLiteral("op \"<&>\""));
    QCOMPARE(op.channelRights.value(QStringLiteral("9000000000001$1$0$2"), -1), 0);
    QByteArray digest;
    QByteArray tag;
    QCOMPARE(EncVudeveAPI::FastUnEnc(op.pwd.toUtf8(), digest, tag), 0);
    QCOMPARE(digest, EncVudeveAPI::GetMd5("pw2"));
    QCOMPARE(tag, kNewKey);
    QCOMPARE(EncVudeveAPI::FastUnEnc(op.Check.toUtf8(), digest, tag), 0);
    QCOMPARE(digest, CalcUserCheckSum(op));
    QVERIFY(ReadAll(path).contains("<CurMaxId value=\"9\"/>"));

    // The roles the user manager keeps beside the users survive a re-key.
    QByteArray withRoles = Store(kOldKey);
    withRoles.replace("</Users>", "</Users><Roles><Role id=\"1\" name=\"admin\" desc=\"\" right=\"-1\">"
                                  "<chnl id=\"7$1$0$0\" right=\"16\"/></Role></Roles>");
    QVERIFY(WriteAll(path, withRoles));
    QCOMPARE(ReplaceUserStorePCValue(kNewKey), 0);
    QVERIFY(ReadAll(path).contains("<Role id=\"1\" name=\"admin\" desc=\"\" right=\"-1\">"));
    QVERIFY(ReadAll(path).contains("<chnl id=\"7$1$0$0\" right=\"16\"/>"));

    // A value that does not unscramble stops the re-key before anything is written.
    QByteArray broken = Store(kOldKey);
    broken.replace("Check=\"", "Check=\"x\" old=\"");
    QVERIFY(WriteAll(path, broken));
    QCOMPARE(ReplaceUserStorePCValue(kNewKey), -1);
    QCOMPARE(ReadAll(path), broken);
}

void TestCheckPCValue::unreadableStoresAreRefused()
{
    QTemporaryDir dir;
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    const QString path = dir.filePath(QStringLiteral("conf.xml"));
    QCOMPARE(CheckPCValue(path).ReadFile(), -2);
    QVERIFY(WriteAll(path, Store(kOldKey, QStringLiteral("1.0"))));
    QCOMPARE(CheckPCValue(path).ReadFile(), -1);
    QVERIFY(WriteAll(path, Store(kOldKey).left(300)));
    QCOMPARE(CheckUserStorePCValue(kOldKey), -1);
    QCOMPARE(ReplaceUserStorePCValue(kNewKey), -1);
    CheckPCValue cut(path);
    QCOMPARE(cut.ReadFile(), -1);
    QVERIFY(cut.Users().isEmpty());
}

void TestCheckPCValue::storesWithoutScrambledValuesKeepTheKey()
{
    // No conf.xml yet, or a store still at "1.0": nothing in it is tied to a key, so the key stands.
    QTemporaryDir dir;
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    const QString path = dir.filePath(QStringLiteral("conf.xml"));
    QCOMPARE(CheckUserStorePCValue(kOldKey), 0);
    const QByteArray old = Store(kOldKey, QStringLiteral("1.0"));
    QVERIFY(WriteAll(path, old));
    QCOMPARE(CheckUserStorePCValue(kNewKey), 0);
    QCOMPARE(ReplaceUserStorePCValue(kNewKey), 0);
    QCOMPARE(ReadAll(path), old);
}

QTEST_GUILESS_MAIN(TestCheckPCValue)
#include "tst_checkpcvalue.moc"
