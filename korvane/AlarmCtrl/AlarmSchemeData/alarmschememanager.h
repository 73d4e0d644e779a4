#pragma once

#include <memory>

#include <QList>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"

class AlarmSchemeDatabaseParser;

// The process-wide alarm scheme store: every scheme of AlarmScheme.db in memory, keyed by alarm source and
// type. Lookups may come from the SDK's callback threads; the store lock guards the map and the parser.
class AlarmSchemeManager : public QObject, public IAlarmSchemeManager
{
    Q_OBJECT
public:
    // Builds the manager over the database at path (the configuration folder's AlarmScheme.db when empty)
    // and loads every scheme.
    explicit AlarmSchemeManager(const QString& databasePath = QString());
    ~AlarmSchemeManager() override;

    // The process-wide instance: Create keeps one, Destroy lets it go (it dies with its last holder).
    static void Create();
    static void Destroy();
    // The kept instance; while none is kept, a new manager that only the caller holds.
    static QSharedPointer<AlarmSchemeManager> GetInstance();

    int AddListener(IAlarmSchemeListener* listener) override;
    int RemoveListener(IAlarmSchemeListener* listener) override;

    // Removes every scheme whose source's device field is this device id, from memory and from the file.
    // 1 when schemes were removed (the listeners are then told), 0 when the device had none.
    int RemoveDeviceSchemes(qint64 deviceId);

    // A copy of the store.
    QMap<AlarmEventKey_t, AlarmScheme_t> GetAllAlarmSchemes() const;

    int GetAlarmSchemeByEvent(const AlarmEventKey_t& key, AlarmScheme_t* scheme) const override;
    int GetLinkVideoInfo(const AlarmEventKey_t& key, LinkVideoInfo_t* info) const override;
    int GetLinkAlarmOutList(const AlarmEventKey_t& key, QList<LinkAlarmOut_t>& outputs) const override;
    bool IsAlarmArmed(const AlarmEventKey_t& key) const override;

private:
    void NotifyListeners();
    // For the arm-mode types: the first record in key order of the same type whose source is the key's
    // device as a whole; null when none. Caller holds the store lock.
    const AlarmScheme_t* FindDeviceWideScheme(const AlarmEventKey_t& key) const;

    QMap<AlarmEventKey_t, AlarmScheme_t> m_schemes;
    mutable QReadWriteLock m_storeLock;
    QList<IAlarmSchemeListener*> m_listeners;
    QReadWriteLock m_listenerLock;
    std::unique_ptr<AlarmSchemeDatabaseParser> m_parser;
};
