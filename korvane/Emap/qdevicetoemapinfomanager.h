#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include "meridlogic/imeridlogic.h"

namespace MeridLogic {
class IDeviceManager;
}

// The store of device positions on maps (device_emap_data.db): on which map each device channel was placed
// first. The map editor rewrites a map's rows whenever it writes that map's file; rows of a map the device
// logic removes go with it (its report arrives on a logic thread and is handled on the GUI thread).
// The database is Qt's default SQL connection.
class QDeviceToEmapInfoManager : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit QDeviceToEmapInfoManager(const QString& databasePath, QObject* parent = nullptr);
    ~QDeviceToEmapInfoManager() override;

    // Opens the database and creates its table when missing. True when it is (or already was) open; a store
    // that failed stays usable, its operations then fail.
    bool Init();
    void Close();
    bool IsOpen() const { return m_open; }
    QString DatabasePath() const { return m_databasePath; }

    // Channel -1 stands for an item of the whole device. Each answers whether its statement ran.
    bool RemovePosition(qint64 deviceId, int channel, int channelType);
    bool AddPosition(qint64 deviceId, int channel, int channelType, qint64 mapId);
    // The first recorded map of the channel that the device logic still knows, or -1. Rows of maps it no
    // longer knows are removed on the way, once it has read its map register (never while that register
    // could not be read).
    qint64 FindMapOfChannel(qint64 deviceId, int channel, int channelType);
    bool RemoveMap(qint64 mapId);

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDelEmap(qint64 mapId);

public slots:
    void onDelEmap(qint64 mapId);

private:
    QSqlDatabase m_db;
    bool m_open = false;
    QString m_databasePath;
    // The device logic the store listens to, as it was when the store was made.
    MeridLogic::IDeviceManager* m_observed = nullptr;
};
