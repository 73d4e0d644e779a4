#pragma once

#include <QTemporaryDir>
#include <memory>
#include <vector>

class CWndSplitConfig;
class KorvaneTestEnv;
class SimSiteFixture;
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}

// A simulated site whose devices the client's device logic logged into without an SDK entity, for the
// pages that read devices from the device manager. A test site derives from it: it starts the logic over
// its own site text and devices, adds what it needs more (groups, maps), then hands the parts to the
// application object.
class LogicSite
{
public:
    struct DeviceLogin
    {
        const char* name;
        const char* address;
    };

    LogicSite();
    ~LogicSite();
    LogicSite(const LogicSite&) = delete;
    LogicSite& operator=(const LogicSite&) = delete;

    static MeridLogic::IDeviceManager* Logic();
    KorvaneTestEnv& Env() { return *m_env; }
    // The id of the device added n-th; -1 before the start.
    qint64 Id(int device) const;

    // Writes the site, starts the device logic over it and adds the devices with the site's login (user
    // "admin", password "pw"); their ids, in order, once all are online. With splits, the configuration
    // folder is the program folder and the default split store is loaded first. False when a step failed.
    bool StartLogic(const char* siteXml, const std::vector<DeviceLogin>& devices, bool splits);
    // Before StartLogic: the devices get ids from this one on (long ids, as a grown installation has).
    void StartIdsAt(qint64 firstId) { m_firstId = firstId; }
    // Hands the device manager to the application object, and with splits also the split store and a group
    // tree model of the devices.
    void HandToApp();
    // Takes back what HandToApp handed and ends the logic and the site.
    void StopLogic();

    // The channel of that kind and number (from 0) of the device added n-th, -1 when it has none.
    qint64 ChannelOf(int device, int kind, int number) const;
    // The group tree model HandToApp made; null without splits.
    MeridModel::GroupTreeModel* Model() const { return m_model.get(); }

protected:
    std::vector<qint64> m_ids;
    qint64 m_firstId = 0;

private:
    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
};
