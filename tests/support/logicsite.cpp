#include "support/logicsite.h"

#include <QTest>
#include <algorithm>

#include "View/wndsplitconfig.h"
#include "meridlogic/devicestore.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "support/devicechannelkey.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/splitstorefixture.h"
#include "support/testfiles.h"

LogicSite::LogicSite() = default;

LogicSite::~LogicSite() = default;

MeridLogic::IDeviceManager* LogicSite::Logic()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

bool LogicSite::StartLogic(const char* siteXml, const std::vector<DeviceLogin>& devices, bool splits)
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    if (!TestFiles::WriteAll(path, siteXml))
        return false;
    m_env.reset(new KorvaneTestEnv);
    if (splits) {
        m_env->UseAsProgramFolder();
        m_splits.reset(new CWndSplitConfig);
        if (!SplitStoreFixture::LoadDefault(*m_splits, *m_env))
            return false;
    }
    m_site.reset(new SimSiteFixture(path));
    if (!m_site->Loaded() || MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
        return false;
    if (m_firstId > 0 &&
        !TestFiles::WriteAll(MeridLogic::DeviceStore::PathIn(m_env->ConfigDir()),
                             "<DeviceList nextId='" + QByteArray::number(m_firstId) + "'/>"))
        return false;
    Logic()->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    if (Logic()->LoadDevices() != 0)
        return false;
    for (const DeviceLogin& device : devices) {
        if (Logic()->AddDevice(1, device.name, device.address, 37777, "admin", "pw", 1, 0) != 0)
            return false;
    }
    std::vector<int64_t> ids;
    // The logins answer after a few milliseconds; on a loaded machine much later, never after a minute.
    if (!QTest::qWaitFor(
            [&] {
                return Logic()->GetAllDevices(ids) == 0 && ids.size() == devices.size() &&
                       std::all_of(ids.begin(), ids.end(), [](int64_t id) { return Logic()->IsDeviceOnline(id); });
            },
            KorvaneTest::WaitMs(60000)))
        return false;
    m_ids.assign(ids.begin(), ids.end());
    return true;
}

void LogicSite::HandToApp()
{
    QTalClientApp& app = TalClientApp();
    app.m_pDeviceManager = Logic();
    if (m_splits) {
        app.m_pWndSplitConfig = m_splits.get();
        m_model.reset(new MeridModel::GroupTreeModel(Logic(), 1));
        app.m_pGroupTreeModel = m_model.get();
    }
}

void LogicSite::StopLogic()
{
    QTalClientApp& app = TalClientApp();
    if (m_splits) {
        app.m_pGroupTreeModel = nullptr;
        app.m_pWndSplitConfig = nullptr;
    }
    app.m_pDeviceManager = nullptr;
    m_model.reset();
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_splits.reset();
    m_env.reset();
}

qint64 LogicSite::Id(int device) const
{
    return device >= 0 && size_t(device) < m_ids.size() ? m_ids[size_t(device)] : -1;
}

qint64 LogicSite::ChannelOf(int device, int kind, int number) const
{
    return DeviceChannelKey(Logic(), Id(device), kind, number);
}
