/*
 * Builds the surroundings a login test needs and takes them down again, leaving no state in the
 * process-wide singletons for the next test. The constructor resets those singletons, points the
 * SDK at a test folder, creates the components and hands them to the application object. The
 * destructor first withdraws these pointers and then releases the components. Two helpers prepare
 * a user: one writes a password into the user store, the other completes a login without any
 * dialog.
 */
#pragma once

#include <cstring>

#include <QDir>
#include <QtTest>

#include "Encryption/pcvalue.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "lxgui/lxmodalhook.h"
#include "nexa/ardentclientinit.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

// A fresh installation for the login pages: configuration folder, SDK entity with its user store, a started
// client-initialisation component and a client log, all handed to the application object as start-up does.
struct LoginFixture
{
    // Declared first and therefore destroyed last: its folders outlast the teardown in the
    // destructor body.
    KorvaneTestEnv env;
    OrbSdk::IORBSDKEntity* entity = nullptr;
    OrbSdk::IORBSDKUserManager* users = nullptr;
    Nexa::CClientInitInstance clientInitInstance;
    Nexa::IClientInitComponent* clientInit = nullptr;
    Nexa::IClientLogSearchComponent* log = nullptr;

    LoginFixture()
    {
        QDir::setCurrent(env.ProgramDir());
        PCValue::Instance().Unload();
        QSystem::DestroyInstance();
        // Has to come before CreateSDKEntity, so that the entity is created with this test's
        // folder already set.
        OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
        entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
        users = dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
        TalClientApp().m_pSdkUserManager = users;
        clientInit = clientInitInstance.GetClientInitInstance();
        clientInit->Init(entity);
        TalClientApp().m_pClientInitComponent = clientInit;
        log = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
        log->Init((env.ConfigDir() + QStringLiteral("/log/")).toLocal8Bit().constData(), 0);
        TalClientApp().m_pClientLogSearchComponent = log;
        TalClientApp().m_UserName.clear();
    }

    ~LoginFixture()
    {
        // Answerers usually capture locals of the test by reference, so none may stay installed
        // after it.
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        TalClientApp().m_pClientLogSearchComponent = nullptr;
        TalClientApp().m_pClientInitComponent = nullptr;
        TalClientApp().m_pSdkUserManager = nullptr;
        // The component was initialised with the entity, so it is shut down before the entity is
        // released. The users pointer came from the entity too and must not be used afterwards.
        clientInit->UnInit();
        log->UnInit();
        delete log;
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
        QSystem::DestroyInstance();
        PCValue::Instance().Unload();
    }

    // Gives the user a password the way the password page stores it.
    void SetPassword(const char* name, const QByteArray& password)
    {
        const int id = users->GetUserIdByName(name);
        OrbSdk::UserInfo info;
        QCOMPARE(users->GetUserInfo(id, &info), 0);
        QByteArray stored;
        UserPwdEncFactory::CreateEncryption(QString())->Encrypt(password, stored);
        // Clearing the whole field first leaves no tail of a longer earlier password behind the
        // new one.
        std::memset(info.pwd, 0, sizeof(info.pwd));
        std::memcpy(info.pwd, stored.constData(), size_t(stored.size()));
        QCOMPARE(users->ModifyUser(id, &info), 0);
        // Comes after ModifyUser and before SaveUsers, so the save happens with the checksum
        // already brought up to date.
        UpdateUserCheckSum(id);
        QCOMPARE(users->SaveUsers(0), 0);
    }

    // Logs the user in at the client-initialisation component, as a successful login dialog leaves it.
    void LogInAtComponent(const char* name)
    {
        // Zero means only that the request was accepted. The login completes later, hence the wait
        // of up to five seconds for a login record.
        QCOMPARE(clientInit->Login("orvessa", 9000, name, ""), 0);
        Nexa::LoginUserInfo record;
        QTRY_COMPARE_WITH_TIMEOUT(clientInit->GetLoginUser(&record), 0, 5000);
    }
};
