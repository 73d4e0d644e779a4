#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "View/Common/vudevefunc.h"
#include "View/wndsplitconfig.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

// The site of the linked-video pages: a recorder (type 3) with three cameras and its own multi-play
// picture, a camera with two assist streams, a camera with one, and an e-map "Lobby Plan" on the root
// group. The application object holds the device manager, the group tree model and the split store.
class LinkVideoSite
{
public:
    enum Device { Recorder, Camera, SmallCamera, DeviceCount };

    bool Start()
    {
        static const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Gate NVR" serial="LV-NVR-1" address="10.7.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="3" prefix="Gate"/>
  </Device>
  <Device kind="ipcamera" name="Dock Camera" serial="LV-IPC-2" address="10.7.0.6" port="37777" typeCode="1"
          assistStreams="2">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Dock"/>
  </Device>
  <Device kind="ipcamera" name="Shed Camera" serial="LV-IPC-3" address="10.7.0.7" port="37777" typeCode="1"
          assistStreams="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Shed"/>
  </Device>
</SimSite>
)";
        const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
        if (!TestFiles::WriteAll(path, kSite))
            return false;
        m_env.reset(new KorvaneTestEnv);
        m_env->UseAsProgramFolder();
        m_splits.reset(new CWndSplitConfig);
        const QString splitPath = GetConfigFilePath(QStringLiteral("WndSplit.xml"));
        QFile::copy(m_env->ProgramDir() + QStringLiteral("/BackupCfgFiles/WndSplit.xml"), splitPath);
        if (!m_splits->LoadConfig(QFile::encodeName(splitPath).constData()))
            return false;
        m_site.reset(new SimSiteFixture(path));
        if (!m_site->Loaded() || MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
            return false;
        Logic()->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
        if (Logic()->LoadDevices() != 0)
            return false;
        for (int i = 0; i < DeviceCount; ++i) {
            if (Logic()->AddDevice(1, kNames[i], kAddresses[i], 37777, "admin", "pw", 1, 0) != 0)
                return false;
        }
        std::vector<int64_t> ids;
        if (!QTest::qWaitFor([&] {
                return Logic()->GetAllDevices(ids) == 0 && ids.size() == DeviceCount &&
                       std::all_of(ids.begin(), ids.end(), [](int64_t id) { return Logic()->IsDeviceOnline(id); });
            }))
            return false;
        for (int i = 0; i < DeviceCount; ++i)
            m_ids[i] = ids[i];
        if (Logic()->AddEmapItem(-1, 1, 1, "Lobby Plan", "/maps/Emap_1.xml", "/maps/Image_1.png") <= 0)
            return false;
        std::vector<MeridLogic::EmapInfo_t> maps;
        if (!QTest::qWaitFor([&] { return Logic()->GetEmapList(maps) == 0 && maps.size() == 1; }))
            return false;
        m_map = maps.front().m_id;
        QTalClientApp& app = TalClientApp();
        app.m_pDeviceManager = Logic();
        app.m_pWndSplitConfig = m_splits.get();
        m_model.reset(new MeridModel::GroupTreeModel(Logic(), 1));
        app.m_pGroupTreeModel = m_model.get();
        return QTest::qWaitFor([&] { return m_model->GetItem(4, m_map) != nullptr && m_model->GetItem(3, Channel(Recorder, 2)); });
    }

    void Stop()
    {
        QTalClientApp& app = TalClientApp();
        app.m_pGroupTreeModel = nullptr;
        app.m_pWndSplitConfig = nullptr;
        app.m_pDeviceManager = nullptr;
        m_model.reset();
        MeridLogic::MeridLogic::UnInstance();
        m_site.reset();
        m_splits.reset();
        m_env.reset();
    }

    static MeridLogic::IDeviceManager* Logic()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }

    qint64 Id(Device device) const { return m_ids[device]; }
    qint64 Map() const { return m_map; }

    // The video channel of that number (from 0) of a device, -1 when it has none.
    qint64 Channel(Device device, int number) const
    {
        std::vector<int64_t> ids;
        Logic()->GetDeviceChannels(m_ids[device], ids);
        for (const int64_t id : ids) {
            MeridLogic::ChannelRecord record;
            if (Logic()->GetChannel(id, record) == 0 && record.m_kind == MeridLogic::ChannelVideo &&
                record.m_number == number)
                return id;
        }
        return -1;
    }

    // The source identifier of a device's video channel.
    QString Source(Device device, int number) const { return QStringLiteral("%1$1$0$%2").arg(m_ids[device]).arg(number); }

    KorvaneTestEnv& Env() { return *m_env; }

private:
    static constexpr const char* kNames[DeviceCount] = {"Gate NVR", "Dock Camera", "Shed Camera"};
    static constexpr const char* kAddresses[DeviceCount] = {"10.7.0.5", "10.7.0.6", "10.7.0.7"};

    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
    qint64 m_ids[DeviceCount] = {-1, -1, -1};
    qint64 m_map = -1;
};
