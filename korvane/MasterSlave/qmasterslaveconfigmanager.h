#pragma once

#include <string>

#include <QList>
#include <QObject>
#include <QString>

#include "meridlogic/masterslaveinfo.h"

using MeridLogic::MasterSlaveInfo_t;
using MeridLogic::MasterSlavePoint_t;
using MeridLogic::MasterSlavePointPair_t;
using MeridLogic::SlaveInfo_t;

// The master-slave configuration store: one configuration per master channel, kept in memory for the whole
// run and in MasterSlave.xml in the configuration folder, which every change rewrites whole. The
// application object owns the one instance. GUI thread only.
class QMasterSlaveConfigManager : public QObject
{
    Q_OBJECT
public:
    explicit QMasterSlaveConfigManager(QObject* parent = nullptr);

    bool Load(const QString& path);
    bool Save(const QString& path);
    // The stored configuration of the master channel, every slave included; false (info untouched) when none.
    bool GetConfig(const std::string& masterChannelId, MasterSlaveInfo_t& info);
    // Replaces or adds the configuration; one without slaves is removed instead. Always true.
    bool SetConfig(const MasterSlaveInfo_t& info);
    void RemoveConfig(const QString& masterChannelId);
    // True when a configuration of the channel has a first slave whose device the device logic knows;
    // configurations whose first slave's device is gone are removed on the way.
    bool HasValidConfig(const QString& masterChannelId);

    static QString FilePath();

private:
    QList<MasterSlaveInfo_t> m_configs;
};
