/*
 * Builds a logged-in client around the application object and takes it apart again. The
 * constructor sets the configuration path before it creates the SDK entity, publishes the user
 * manager and the initialisation component, then logs in; the destructor withdraws both pointers
 * before it shuts their owners down.
 */
#include "support/administratorlogin.h"

#include <QTest>

#include "koina/cglobaldatacenter.h"
#include "koina/csingleton.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"

AdministratorLogin::AdministratorLogin()
{
    const std::string config = Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath();
    OrbSdk::ORBSDKFactory::SetConfigPath(config.c_str());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    m_clientInit = m_clientInitInstance.GetClientInitInstance();
    // An early return leaves m_loggedIn false, and the destructor checks each pointer by itself.
    if (m_entity == nullptr || m_clientInit == nullptr)
        return;
    TalClientApp().m_pSdkUserManager =
        dynamic_cast<OrbSdk::IORBSDKUserManager*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    m_clientInit->Init(m_entity);
    TalClientApp().m_pClientInitComponent = m_clientInit;
    Nexa::LoginUserInfo record;
    // The wait for the login user starts only when Login returned 0.
    m_loggedIn = m_clientInit->Login("orvessa", 9000, "admin", "") == 0
                 && QTest::qWaitFor([&] { return m_clientInit->GetLoginUser(&record) == 0; },
                                    KorvaneTest::WaitMs(5000));
}

AdministratorLogin::~AdministratorLogin()
{
    TalClientApp().m_pClientInitComponent = nullptr;
    TalClientApp().m_pSdkUserManager = nullptr;
    if (m_clientInit != nullptr)
        m_clientInit->UnInit();
    if (m_entity != nullptr)
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
}
