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

    // Appends the configurations of the file. A damaged file is first set aside and put back from its
    // last-good copy (the operator is left a note); one that still does not read to its end adds nothing.
    // False when nothing could be read.
    bool Load(const QString& path);
    // Writes the whole list, owner-only (the file names the slaves' addresses). False when it could not.
    bool Save(const QString& path);
    // The stored configuration of the master channel, every slave included; false (info untouched) when none.
    bool GetConfig(const std::string& masterChannelId, MasterSlaveInfo_t& info);
    // Replaces or adds the configuration; one without slaves is removed instead. False when the file could
    // not be saved (the operator is told; the change holds until the client closes).
    bool SetConfig(const MasterSlaveInfo_t& info);
    void RemoveConfig(const QString& masterChannelId);
    // True when a configuration of the channel has a first slave whose device the device logic knows;
    // configurations whose first slave's device is gone are removed on the way.
    bool HasValidConfig(const QString& masterChannelId);

    static QString FilePath();

private:
    bool RemoveFirst(const std::string& id);
    bool SaveOrTell();

    QList<MasterSlaveInfo_t> m_configs;
};
