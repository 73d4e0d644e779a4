#pragma once

#include <memory>

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"

class AlarmSchemeDatabaseParser;
class QDateTime;
class AlarmSchemeSaveThread;

// The process-wide alarm scheme store: every scheme of AlarmScheme.db in memory, keyed by alarm source and
// type. Lookups may come from the SDK's callback threads and only take the store lock for reading; edits
// replace the whole store and a save thread writes it to the file in the background.
class AlarmSchemeManager : public QObject, public IAlarmSchemeManager
{
    Q_OBJECT
public:
    // Builds the manager over the database at path (the configuration folder's AlarmScheme.db when empty)
    // and loads every scheme.
    explicit AlarmSchemeManager(const QString& databasePath = QString());
    // Waits for a save still running (it is not cut short), then closes the file.
    ~AlarmSchemeManager() override;

    // The process-wide instance: Create keeps one, Destroy lets it go (it dies with its last holder).
    static void Create();
    static void Destroy();
    // The kept instance; while none is kept, a new manager that only the caller holds.
    static QSharedPointer<AlarmSchemeManager> GetInstance();

    int GetAllAlarmSchemes(QMap<AlarmEventKey_t, AlarmScheme_t>& schemes) const override;
    int GetAlarmScheme(const AlarmEventKey_t& key, AlarmScheme_t& scheme) const override;
    int GetAlarmSchemeByEvent(const AlarmEventKey_t& key, AlarmScheme_t* scheme) const override;
    int GetLinkVideoInfo(const AlarmEventKey_t& key, LinkVideoInfo_t* info) const override;
    int GetLinkAlarmOutList(const AlarmEventKey_t& key, QList<LinkAlarmOut_t>& outputs) const override;
    int SetAlarmScheme(const AlarmEventKey_t& key, const AlarmScheme_t& scheme) override;
    int ModifyAlarmScheme(const QMap<AlarmEventKey_t, AlarmScheme_t>& schemes) override;
    bool IsAlarmArmed(const AlarmEventKey_t& key) const override;
    int AddListener(IAlarmSchemeListener* listener) override;
    int RemoveListener(IAlarmSchemeListener* listener) override;

    // The key's linked doors; -1, list untouched, when the key has no record.
    virtual int GetLinkDoorList(const AlarmEventKey_t& key, QList<LinkDoor_t>& doors) const;

    // The arming test at a given local date and time (IsAlarmArmed asks it with the current one).
    bool IsAlarmArmedAt(const AlarmEventKey_t& key, const QDateTime& at) const;

    // Records kept under a single-channel camera's channel id are the camera's (AlarmSourceId): they are moved
    // at the load and at every edit, and SetAlarmScheme stores under the camera's.

    // Removes every scheme whose source's device field is this device id, from memory and from the file.
    // 1 when schemes were removed (the listeners are then told), 0 when the device had none.
    int DeleteDeviceSchemes(qint64 deviceId);

public slots:
    // Shows a text of the save thread as a desktop notification.
    void OnAddNotification(const QString& text);

private:
    friend class AlarmSchemeSaveThread;

    void NotifyListeners();
    // For the arm-mode types: the first record in key order of the same type whose source is the key's
    // device as a whole; null when none. Caller holds the store lock.
    const AlarmScheme_t* FindDeviceWideScheme(const AlarmEventKey_t& key) const;
    // Drops the records that hold nothing and those of devices the device manager does not know, then
    // gives every low-voltage record its high-voltage twin. Caller holds the store lock for writing.
    void TidyStore();
    // Reads the file's schemes into the store, keeping the records the store holds already. False when the
    // file cannot be read now. Caller holds the store lock for writing.
    bool TakeInFileSchemes();

    QMap<AlarmEventKey_t, AlarmScheme_t> m_schemes;
    // Whether the store holds what the file held: until then a full save, which deletes the file's other
    // schemes, would lose those it could not read. Guarded by the store lock.
    bool m_fileRead = false;
    mutable QReadWriteLock m_storeLock;
    QList<IAlarmSchemeListener*> m_listeners;
    QReadWriteLock m_listenerLock;
    std::unique_ptr<AlarmSchemeDatabaseParser> m_parser;
    std::unique_ptr<AlarmSchemeSaveThread> m_saveThread;
    // Keeps two edits from stopping and starting the save thread at the same time.
    QMutex m_modifyMutex;
};
