#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ClientInitCtrl/clientinitctrlimp.h"
#include "ClientInitCtrl/iclientinitctrlcomponent.h"
#include "ClientInitCtrl/qclientinitctrl.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/ardentclientinit.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

#include <cstring>

namespace {
void SetAdminPassword(OrbSdk::IORBSDKUserManager* users, const QByteArray& password)
{
    const int id = users->GetUserIdByName("admin");
    OrbSdk::UserInfo info;
    users->GetUserInfo(id, &info);
    QByteArray stored;
    UserPwdEncFactory::CreateEncryption(QString())->Encrypt(password, stored);
    std::memset(info.pwd, 0, sizeof(info.pwd));
    std::memcpy(info.pwd, stored.constData(), size_t(stored.size()));
    users->ModifyUser(id, &info);
    UpdateUserCheckSum(id);
}

void TypeAndLogin(QClientInitCtrl* dialog, const QString& name, const QString& password)
{
    dialog->UserNameEdit()->clear();
    QTest::keyClicks(dialog->UserNameEdit(), name);
    dialog->PasswordEdit()->clear();
    QTest::keyClicks(dialog->PasswordEdit(), password);
    QTest::mouseClick(dialog->LoginButton(), Qt::LeftButton);
}
} // namespace

class TestClientInitCtrl : public QObject
{
    Q_OBJECT
private slots:
    void wrongThenRightPasswordLogsIn();
    void holderCreatesOneDialog();
};

void TestClientInitCtrl::wrongThenRightPasswordLogsIn()
{
    KorvaneTestEnv env;
    QCOMPARE(OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData()), 0);
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* users = dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    QVERIFY(users);
    TalClientApp().m_pSdkUserManager = users;
    SetAdminPassword(users, "Right#1");
    Nexa::CClientInitInstance instance;
    Nexa::IClientInitComponent* clientInit = instance.GetClientInitInstance();
    QVERIFY(clientInit);
    QCOMPARE(clientInit->Init(entity), 0);

    CClientInitCtrlImp holder;
    QCOMPARE(holder.Create(nullptr), 0);
    IClientInitCtrlComponent* login = holder.GetComponent();
    QVERIFY(login);
    QCOMPARE(login->SetClientInitComponent(nullptr), -1);
    QCOMPARE(login->SetClientInitComponent(clientInit), 0);
    QCOMPARE(login->SetSkinPath("/no/such/skin"), 0);

    bool stayedOpenAfterWrongPassword = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<QClientInitCtrl*>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        TypeAndLogin(dialog, QStringLiteral("admin"), QStringLiteral("wrong"));
        stayedOpenAfterWrongPassword = dialog->isVisible() && dialog->PasswordEdit()->text().isEmpty();
        TypeAndLogin(dialog, QStringLiteral("admin"), QStringLiteral("Right#1"));
        return dialog->result();
    });
    TalClientApp().m_UserName.clear();
    QCOMPARE(login->ExecLogin(), 1);
    QVERIFY(stayedOpenAfterWrongPassword);
    QCOMPARE(env.Boxes().Shown().size(), 1);
    QCOMPARE(env.Boxes().Shown().first().text, QStringLiteral("Login Fail - Invalid Password"));
    QCOMPARE(TalClientApp().m_UserName, QStringLiteral("admin"));
    // No security questions stored yet: the administrator still has to set them.
    QVERIFY(login->IsNeedInitPassword());
    QVERIFY(!login->GetInitPasswordFlag());

    // Without a started client-initialisation component no login goes through.
    clientInit->UnInit();
    env.Boxes().Clear();
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<QClientInitCtrl*>(shown);
        TypeAndLogin(dialog, QStringLiteral("admin"), QStringLiteral("Right#1"));
        return dialog->result();
    });
    QCOMPARE(login->ExecLogin(), 0);
    QCOMPARE(env.Boxes().LastText(), QStringLiteral("Login failed,error call Login func."));

    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    TalClientApp().m_pSdkUserManager = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestClientInitCtrl::holderCreatesOneDialog()
{
    CClientInitCtrlImp holder;
    QVERIFY(!holder.GetComponent());
    holder.Create(nullptr);
    IClientInitCtrlComponent* first = holder.GetComponent();
    holder.Create(nullptr);
    QCOMPARE(holder.GetComponent(), first);
}

QTEST_MAIN(TestClientInitCtrl)
#include "tst_qclientinitctrl.moc"
