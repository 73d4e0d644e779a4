#include "Emap/qdevicetoemapinfomanager.h"

#include <QSqlQuery>
#include <QVariant>

#include "koina/sqlitestorecheck.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

QDeviceToEmapInfoManager::QDeviceToEmapInfoManager(const QString& databasePath, QObject* parent)
    : QObject(parent)
    , m_databasePath(databasePath)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_db.setDatabaseName(databasePath);
    m_observed = TalClientApp().m_pDeviceManager;
    if (m_observed != nullptr)
        m_observed->AddObserver(this);
    connect(this, &QDeviceToEmapInfoManager::SignalDelEmap, this, &QDeviceToEmapInfoManager::onDelEmap);
}

QDeviceToEmapInfoManager::~QDeviceToEmapInfoManager()
{
    // No report may reach a half-destroyed store: stop listening first.
    if (m_observed != nullptr)
        m_observed->RemoveObserver(this);
    Close();
    // Give the default connection back, so that a later store can register it afresh.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

bool QDeviceToEmapInfoManager::Init()
{
    if (m_open)
        return true;
    Koina::CheckSqliteStore(m_databasePath);
    if (!m_db.open()) {
        WKL_ERROR("cannot open the map position store");
        return false;
    }
    QSqlQuery create(m_db);
    if (!create.exec(QStringLiteral("create table if not exists device_emap_data(DEVICE_ID BIGINT, "
                                    "DEVICE_CHANNEL integer, CHANNEL_TYPE integer, MAP_ID BIGINT)"))) {
        WKL_ERROR("cannot create the map position table");
        create = QSqlQuery();
        m_db.close();
        return false;
    }
    m_open = true;
    return true;
}

void QDeviceToEmapInfoManager::Close()
{
    if (!m_open)
        return;
    m_db.close();
    m_open = false;
}

bool QDeviceToEmapInfoManager::RemovePosition(qint64 deviceId, int channel, int channelType)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("delete from device_emap_data where DEVICE_ID = ? and DEVICE_CHANNEL = ? "
                                      "and CHANNEL_TYPE = ?")))
        return false;
    query.addBindValue(deviceId);
    query.addBindValue(channel);
    query.addBindValue(channelType);
    return query.exec();
}

bool QDeviceToEmapInfoManager::AddPosition(qint64 deviceId, int channel, int channelType, qint64 mapId)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("insert into device_emap_data(DEVICE_ID, DEVICE_CHANNEL, CHANNEL_TYPE, MAP_ID) "
                                      "values(?, ?, ?, ?)")))
        return false;
    query.addBindValue(deviceId);
    query.addBindValue(channel);
    query.addBindValue(channelType);
    query.addBindValue(mapId);
    return query.exec();
}

qint64 QDeviceToEmapInfoManager::FindMapOfChannel(qint64 deviceId, int channel, int channelType)
{
    // Each row's map, or the row itself when what it holds is no map id (a value another program or damage
    // left: a text, a fraction): such a row is repaired as one of a vanished map, never read as a map it
    // does not name.
    struct Recorded
    {
        bool isMap;
        qint64 value; // the map id, or the row of a value that is none
    };
    QList<Recorded> recorded;
    {
        QSqlQuery query(m_db);
        if (!query.prepare(QStringLiteral("select MAP_ID, typeof(MAP_ID), rowid from device_emap_data where "
                                          "DEVICE_ID = ? and DEVICE_CHANNEL = ? and CHANNEL_TYPE = ?")))
            return -1;
        query.addBindValue(deviceId);
        query.addBindValue(channel);
        query.addBindValue(channelType);
        if (!query.exec())
            return -1;
        while (query.next()) {
            const bool isMap = query.value(1).toString() == QLatin1String("integer");
            recorded.append({isMap, query.value(isMap ? 0 : 2).toLongLong()});
        }
    }
    // The rows are read whole first: removing a vanished map's rows must not run under the open select.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices == nullptr)
        return -1;
    // A map the logic does not know has vanished only when the logic read its register: one that could
    // not be read is kept aside, and the positions wait for it.
    std::string aside;
    const int state = devices->GetEmapListState(aside);
    const bool registerRead = state == MeridLogic::DeviceListLoaded || state == MeridLogic::DeviceListRestored;
    for (const Recorded& row : recorded) {
        MeridLogic::EmapInfo_t map;
        if (row.isMap && devices->GetEmapInfo(row.value, map) == 0)
            return row.value;
        if (!registerRead)
            continue;
        if (row.isMap) {
            RemoveMap(row.value);
            continue;
        }
        QSqlQuery remove(m_db);
        if (remove.prepare(QStringLiteral("delete from device_emap_data where rowid = ?"))) {
            remove.addBindValue(row.value);
            remove.exec();
        }
    }
    return -1;
}

bool QDeviceToEmapInfoManager::RemoveMap(qint64 mapId)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("delete from device_emap_data where MAP_ID = ?")))
        return false;
    query.addBindValue(mapId);
    return query.exec();
}

int QDeviceToEmapInfoManager::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventEmapDeleted)
        emit SignalDelEmap(static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId);
    return 0;
}

int QDeviceToEmapInfoManager::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void QDeviceToEmapInfoManager::onDelEmap(qint64 mapId)
{
    RemoveMap(mapId);
}
