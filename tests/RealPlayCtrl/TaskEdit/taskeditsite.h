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

// The site of the task editor: a recorder (type 3) with six cameras and a camera with two assist streams,
// the recorder alone in the group "Yard", the camera in the default group. The application object holds the device manager, the group
// tree model and the split store.
class TaskEditSite
{
public:
    enum Device { Recorder, Camera, DeviceCount };

    bool Start()
    {
        static const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Yard NVR" serial="TE-NVR-1" address="10.8.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="6" prefix="Yard"/>
  </Device>
  <Device kind="ipcamera" name="Door Camera" serial="TE-IPC-2" address="10.8.0.6" port="37777" typeCode="1"
          assistStreams="2">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Door"/>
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
        // The recorder alone in a top-level group: a group of six channels.
        m_group = Logic()->AddGroup(-1, "Yard");
        if (m_group <= 0 || Logic()->MoveDeviceToGroup(m_ids[Recorder], m_group) != 0)
            return false;
        QTalClientApp& app = TalClientApp();
        app.m_pDeviceManager = Logic();
        app.m_pWndSplitConfig = m_splits.get();
        m_model.reset(new MeridModel::GroupTreeModel(Logic(), 1));
        app.m_pGroupTreeModel = m_model.get();
        return QTest::qWaitFor([&] {
            QStandardItem* channel = m_model->GetItem(3, Channel(Recorder, 5));
            return channel && channel->parent() && channel->parent()->parent()
                   && channel->parent()->parent()->data(MeridModel::TreeRoleNodeId).toLongLong() == m_group;
        });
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
    qint64 Group() const { return m_group; }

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
    std::string Source(Device device, int number) const
    {
        return QStringLiteral("%1$1$0$%2").arg(m_ids[device]).arg(number).toStdString();
    }

    KorvaneTestEnv& Env() { return *m_env; }

private:
    static constexpr const char* kNames[DeviceCount] = {"Yard NVR", "Door Camera"};
    static constexpr const char* kAddresses[DeviceCount] = {"10.8.0.5", "10.8.0.6"};

    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
    qint64 m_ids[DeviceCount] = {-1, -1};
    qint64 m_group = -1;
};
