/*
 * Builds a complete alarm environment around the hub and takes it down again. The constructor
 * brings up login, resources, simulated site, device and alarm logic and the person store, and
 * publishes the two logic modules and the store through TalClientApp(). A test then checks
 * Ready(), arms schemes with Arm(), adds people with AddPerson() and calls StartHub() last.
 * Device(), Channel() and Source() turn a device name into the ids and source strings that alarm
 * keys carry.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QtTest>

#include <sqlite3.h>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "ClientInitCtrl/loginfixture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/stockraresourcemanager.h"
#include "qtalclientapp.h"
#include "support/devicechannelkey.h"
#include "support/simsitefixture.h"

// The alarm hub over the default site: a logged-in administrator, the listed devices logged in by the
// device logic, the person store, the alarm logic module, and the schemes armed that a test names before
// the hub starts (the store reads them once).
class AlarmSite
{
public:
    // QVERIFY and QCOMPARE return from the function they fail in, so a failed step leaves the
    // constructor early while the object still exists, with m_ready false. Later steps build on
    // earlier ones, so a test has to look at Ready() before it uses the rest.
    explicit AlarmSite(const std::vector<const char*>& deviceNames)
    {
        m_login.reset(new LoginFixture);
        m_login->LogInAtComponent("admin");
        Stockra::CResourceManager::Instance();
        m_site.reset(new SimSiteFixture);
        QVERIFY(m_site->Loaded());
        QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_login->entity, "key"), 0);
        TalClientApp().m_pDeviceManager = Logic();
        auto* alarms = dynamic_cast<MeridLogic::IAlarmManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(3));
        alarms->SetDeviceManager(Logic());
        TalClientApp().m_pAlarmManager = alarms;
        Logic()->LoadOrganization((ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
        QCOMPARE(Logic()->LoadDevices(), 0);
        for (const char* name : deviceNames) {
            Sim::DeviceRecord device;
            QVERIFY(FindSiteDevice(name, &device));
            QCOMPARE(Logic()->AddDevice(1, name, device.address, 37777, "admin", "Admin@1234", 1, 0), 0);
        }
        // A zero from AddDevice() is not taken as a finished login. The wait runs for up to 10 s,
        // until as many ids are listed as names were given and each of them is online.
        std::vector<int64_t> ids;
        QTRY_VERIFY_WITH_TIMEOUT(Logic()->GetAllDevices(ids) == 0 && ids.size() == deviceNames.size() &&
                                     std::all_of(ids.begin(), ids.end(),
                                                 [](int64_t id) { return Logic()->IsDeviceOnline(id); }),
                                 10000);
        m_persons.reset(new MeridModel::ACSUserDataManager);
        QCOMPARE(m_persons->InitDatabase(), 0);
        TalClientApp().m_pACSUserDataManager = m_persons.get();
        m_ready = true;
    }

    // The hub goes first, while the logic modules and the person store it was started over still
    // exist. Each pointer in TalClientApp() is cleared before its object goes, so none is left
    // dangling. The login, which supplied the SDK entity and the configuration folder, goes last.
    ~AlarmSite()
    {
        AlarmEventManager::DestroyInstance();
        m_hub.reset();
        TalClientApp().m_pACSUserDataManager = nullptr;
        m_persons.reset();
        TalClientApp().m_pAlarmManager = nullptr;
        TalClientApp().m_pDeviceManager = nullptr;
        MeridLogic::MeridLogic::UnInstance();
        m_site.reset();
        Stockra::CResourceManager::UnInstance();
        m_login.reset();
    }

    bool Ready() const { return m_ready; }
    QString ConfigDir() const { return m_login->env.ConfigDir(); }
    KorvaneTestEnv& Env() const { return m_login->env; }
    OrbSdk::IORBSDKEntity* Entity() const { return m_login->entity; }
    Sim::Site* Site() const { return m_site->Site(); }
    // Null until StartHub() has run.
    AlarmEventManager* Hub() const { return m_hub.data(); }

    static MeridLogic::IDeviceManager* Logic()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }

    // Returns false and leaves out untouched for an unknown name. The list is that of the
    // simulated site, not of the device logic.
    static bool FindSiteDevice(const char* name, Sim::DeviceRecord* out)
    {
        for (const Sim::DeviceRecord& device : Sim::Site::Instance()->Devices()) {
            if (device.name == name) {
                *out = device;
                return true;
            }
        }
        return false;
    }
    static std::string Serial(const char* name)
    {
        Sim::DeviceRecord device;
        return FindSiteDevice(name, &device) ? device.serialNumber : std::string();
    }

    // The id given by the device logic, which the source strings start with, or -1 when no device
    // has that name.
    qint64 Device(const char* name) const
    {
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        Logic()->GetDeviceMap(devices);
        for (const auto& device : devices) {
            if (device.m_name == name)
                return device.m_id;
        }
        return -1;
    }
    // The channel key of a device's channel of that kind and number.
    qint64 Channel(const char* name, int kind, int number) const
    {
        return DeviceChannelKey(Logic(), Device(name), kind, number);
    }
    // Alarm inputs get 3 in the second field, other channel kinds get 1. With device id 12 and
    // channel key 5, an alarm input gives 12$3$0$5 and another kind 12$1$0$5.
    QString Source(const char* name, int kind, int number) const
    {
        const int sourceKind = kind == MeridLogic::ChannelAlarmInput ? 3 : 1;
        return QStringLiteral("%1$%2$0$%3").arg(Device(name)).arg(sourceKind).arg(Channel(name, kind, number));
    }
    // Ends in 0 instead of a channel key: device id 12 gives 12$1$0$0 with the default kind.
    QString WholeDevice(const char* name, int kind = 1) const
    {
        return QStringLiteral("%1$%2$0$0").arg(Device(name)).arg(kind);
    }

    // Arms the schemes of the keys around the clock, in AlarmScheme.db, before the hub reads it.
    void Arm(const QList<AlarmEventKey_t>& keys)
    {
        // The parser has a scope of its own, so it is gone before the direct connection opens the
        // file. The inserts below need the scheme tables to exist already.
        const QString path = ConfigDir() + QStringLiteral("/AlarmScheme.db");
        { AlarmSchemeDatabaseParser create(path); }
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        for (const AlarmEventKey_t& key : keys) {
            // last_insert_rowid() ties the base row to the id row inserted just before it on the
            // same connection, so the two statements must stay in this order.
            const QByteArray sql =
                QStringLiteral("insert into AlarmUniqueID (strEventSource, AlarmType) values ('%1', %2);"
                               "insert into AlarmBaseInfo (AlarmUniqueID, bOpen) values (last_insert_rowid(), 1);")
                    .arg(key.strEventSource)
                    .arg(key.AlarmType)
                    .toUtf8();
            QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            // One period for each of the days 1 to 7, from second 0 to second 86399 (24 * 3600 -
            // 1). The id is looked up again by source and type.
            for (int day = 1; day <= 7; ++day) {
                const QByteArray period =
                    QStringLiteral("insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) select "
                                   "AlarmUniqueID, %1, 0, 86399 from AlarmUniqueID where strEventSource = '%2' "
                                   "and AlarmType = %3")
                        .arg(day)
                        .arg(key.strEventSource)
                        .arg(key.AlarmType)
                        .toUtf8();
                QCOMPARE(sqlite3_exec(db, period.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            }
        }
        sqlite3_close(db);
    }

    // A person of the store holding the card; type 4 puts the person on the blacklist.
    void AddPerson(qint64 code, const char* personId, const char* cardNo, int cardType)
    {
        // The marker %2 stands twice, so the person id also makes the name: id P1 is stored with
        // the name Person P1.
        const QByteArray sql = QStringLiteral("insert into ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, "
                                              "CARD_TYPE) values (%1, '%2', 'Person %2', '%3', %4)")
                                   .arg(code)
                                   .arg(QLatin1String(personId))
                                   .arg(QLatin1String(cardNo))
                                   .arg(cardType)
                                   .toUtf8();
        QCOMPARE(sqlite3_exec(m_persons->GetSqliteHandle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    // Creates the hub as start-up does and initialises it with the SDK entity.
    void StartHub()
    {
        AlarmEventManager::CreateInstance();
        m_hub = AlarmEventManager::GetInstance();
        QVERIFY(m_hub);
        QCOMPARE(m_hub->Init(Entity()), 0);
    }

private:
    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    QSharedPointer<AlarmEventManager> m_hub;
    bool m_ready = false;
};
