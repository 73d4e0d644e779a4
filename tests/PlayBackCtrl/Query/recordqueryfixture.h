/*
 * Brings up login, simulated site, device logic and query component in that order, publishes the
 * last two through the application object, and takes them down again in the destructor. QVERIFY
 * and QCOMPARE return from the constructor on failure, so m_ready is set only when every step
 * passed. A test must check Ready() first: the accessors use m_login without a null check. The
 * application object and the logic instance are shared by the process, so two sites must not
 * overlap.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/repliocomponents.h"
#include "qtalclientapp.h"
#include "sim/simmedia.h"
#include "support/devicechannelkey.h"
#include "support/noticetexts.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

// What the query panel stands on in a test: a logged-in administrator, a simulated site whose devices the
// client's device logic logged into, and the record query component over the same SDK entity, all handed
// to the application object as start-up does.
class RecordQuerySite
{
public:
    // One device to log in; name is also the text that Device() looks for later.
    struct Login
    {
        const char* name;
        const char* address;
        const char* user;
    };

    RecordQuerySite(const char* siteXml, const std::vector<Login>& devices)
    {
        const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
        QVERIFY(TestFiles::WriteAll(path, siteXml));
        m_login.reset(new LoginFixture);
        m_login->LogInAtComponent("admin");
        m_site.reset(new SimSiteFixture(path));
        QVERIFY(m_site->Loaded());
        QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_login->entity, "key"), 0);
        TalClientApp().m_pDeviceManager = Logic();
        Logic()->LoadOrganization(
            (m_login->env.ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
        QCOMPARE(Logic()->LoadDevices(), 0);
        for (const Login& device : devices)
            QCOMPARE(Logic()->AddDevice(1, device.name, device.address, 37777, device.user, "pw", 1, 0), 0);
        std::vector<int64_t> ids;
        // AddDevice returning 0 does not show that the device is online, so this polls for up to
        // ten seconds. The size must be compared too, because all_of is true for an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(Logic()->GetAllDevices(ids) == 0 && ids.size() == devices.size() &&
                                     std::all_of(ids.begin(), ids.end(),
                                                 [](int64_t id) { return Logic()->IsDeviceOnline(id); }),
                                 10000);
        m_query.reset(new Nexa::CQueryComponent);
        QCOMPARE(m_query->SetPSdkPlayBack(m_login->entity), 0);
        TalClientApp().m_pQueryComponent = m_query.get();
        // Drops notices raised while the site came up, so that a test counts only its own.
        Notices()->ClearHistory();
        m_ready = true;
    }

    ~RecordQuerySite()
    {
        // The query is null when the constructor returned early.
        if (m_query)
            m_query->CanncelQueryRequest(0);
        // The shared pointer is cleared before the object behind it is destroyed.
        TalClientApp().m_pQueryComponent = nullptr;
        m_query.reset();
        ViewDataManager::ReleaseInstance();
        TalClientApp().m_pDeviceManager = nullptr;
        MeridLogic::MeridLogic::UnInstance();
        m_site.reset();
        m_login.reset();
        Sim::MediaRules::Instance()->Reset();
    }

    bool Ready() const { return m_ready; }
    KorvaneTestEnv& Env() { return m_login->env; }
    Nexa::CQueryComponent* Query() const { return m_query.get(); }
    OrbSdk::IORBSDKEntity* Entity() const { return m_login->entity; }

    static MeridLogic::IDeviceManager* Logic()
    {
        // The cast gives null if the module is not a device manager.
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }
    static LXGUI::LXMessageNotify* Notices() { return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance(); }
    static QStringList NoticeTexts() { return ::NoticeTexts(); }

    qint64 Device(const char* name) const
    {
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        Logic()->GetDeviceMap(devices);
        for (const auto& device : devices) {
            if (device.m_name == name)
                return device.m_id;
        }
        // No device has that name; with duplicates the first one listed wins.
        return -1;
    }
    // The tree node number of a device's video channel.
    qint64 ChannelNode(qint64 device, int number) const
    {
        return DeviceChannelKey(Logic(), device, MeridLogic::ChannelVideo, number);
    }
    // Device 7 and number 2 give "7$1$0$2".
    static QString ChannelId(qint64 device, int number) { return QStringLiteral("%1$1$0$%2").arg(device).arg(number); }

private:
    QTemporaryDir m_siteDir;
    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    bool m_ready = false;
};
