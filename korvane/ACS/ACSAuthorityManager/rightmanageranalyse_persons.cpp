// The person and rule downloads: what changed goes to every controller concerned through the
// coordinator's six workers, while the caller waits with the event loop running.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <QStringList>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
// The kinds after which the person store itself holds other persons or cards, which its pages show.
bool ChangesStoredPersons(MeridModel::RightUserOperatorType_e type)
{
    return type == MeridModel::RightUserDeleted || type == MeridModel::RightUserCardLost
           || type == MeridModel::RightUserCardFrozen || type == MeridModel::RightUserCardUnfrozen;
}
} // namespace

bool RightManagerAnalyse::RightDataDownPerson(QWidget* parent, unsigned long personCode,
                                              MeridModel::RightUserOperatorType_e type)
{
    // A download asked for inside another's wait must not rebuild the lists that one still reads.
    WaitForRunningDownload();
    BuildAllDeviceJobs(0);
    QueryUserRights(static_cast<uint32_t>(personCode), type);
    if (m_vecUserRightItems.empty() || m_vecDeviceJobs.empty())
        return true;
    BeginDownloadProgress(parent, QString(), QString(), true);

    PersonDownTask_t person;
    person.PersonID = static_cast<int32_t>(personCode);
    person.OperatorMode = type;
    MeridModel::ACSPersonInfo_t stored;
    if (m_readerStore && m_readerStore->GetPersonByID(static_cast<qint64>(personCode), stored)) {
        person.strPersonName = stored.name;
        person.strPersonText = stored.cardNo;
    }
    m_nCurrentTaskID = CreateDownTask(&person, RightDownTask_t::TypePerson);
    m_pDownload->RightDataDownPerson(m_vecDeviceJobs, m_vecUserRightItems);
    if (!WaitTaskFinish(m_nCurrentTaskID))
        return false;
    if (!m_readerStore || !m_readerStore->RightDataDownPersonChange(static_cast<qint64>(personCode), type, this))
        return false;
    if (ChangesStoredPersons(type))
        emit SignalRefreshPerson();
    return true;
}

bool RightManagerAnalyse::RevertCardLostDownload(QWidget* parent, const MeridModel::_PERSON& stored)
{
    if (!m_readerStore || stored.personCode <= 0)
        return false;
    // The store first: the controllers are sent what it holds.
    if (m_readerStore->UpdatePersonInfoToDB(stored.personCode, stored) != 0)
        return false;
    return RightDataDownPerson(parent, static_cast<unsigned long>(stored.personCode), MeridModel::RightUserChanged);
}

bool RightManagerAnalyse::RightDataDownPersons(QWidget* parent, const std::vector<unsigned long>& personCodes,
                                               MeridModel::RightUserOperatorType_e type)
{
    if (personCodes.empty())
        return true;
    WaitForRunningDownload();
    BuildAllDeviceJobs(0);
    QueryUsersRights(std::vector<uint32_t>(personCodes.begin(), personCodes.end()), type);
    if (m_vecUserRightItems.empty() || m_vecDeviceJobs.empty())
        return true;
    BeginDownloadProgress(parent, QString(), QString(), true);

    PersonDownTask_t persons;
    QStringList codes;
    for (unsigned long code : personCodes)
        codes << QString::number(code);
    persons.strPersonIDs = codes.join(QLatin1Char(','));
    persons.OperatorMode = type;
    MeridModel::ACSPersonInfo_t last;
    if (m_readerStore && m_readerStore->GetPersonByID(static_cast<qint64>(personCodes.back()), last))
        persons.strPersonName = last.name;
    m_nCurrentTaskID = CreateDownTask(&persons, RightDownTask_t::TypePersons);
    m_pDownload->RightDataDownPerson(m_vecDeviceJobs, m_vecUserRightItems);
    if (!WaitTaskFinish(m_nCurrentTaskID))
        return false;
    if (!m_readerStore || !m_readerStore->RightDataDownPersonChange(personCodes, type, this))
        return false;
    if (ChangesStoredPersons(type))
        emit SignalRefreshPerson();
    return true;
}

bool RightManagerAnalyse::RightDataDownPersons(QWidget* parent, const QList<unsigned long>& personCodes,
                                               MeridModel::RightUserOperatorType_e type)
{
    return RightDataDownPersons(parent, std::vector<unsigned long>(personCodes.begin(), personCodes.end()), type);
}

int RightManagerAnalyse::GetExceptionCount()
{
    return CountDownFailures(RightDownTask_t::ObjectAll);
}

void RightManagerAnalyse::BuildRuleJobs(qlonglong deviceId)
{
    if (deviceId == -1) {
        BuildAllDeviceJobs(0);
        return;
    }
    m_vecDeviceJobs.clear();
    BuildDeviceJob(m_vecDeviceJobs, deviceId, 0, true);
}

bool RightManagerAnalyse::RightDataDownRules(QWidget* parent, const std::vector<void*>& rules, int taskType,
                                             qlonglong deviceId)
{
    if (rules.empty())
        return true;
    BeginDownloadProgress(parent, QString(), QString(), true);
    BuildRuleJobs(deviceId);
    m_nCurrentTaskID = CreateDownTask(rules.front(), taskType);
    m_pDownload->RightDataDownData(m_vecDeviceJobs, rules, taskType);
    return WaitTaskFinish(m_nCurrentTaskID);
}

bool RightManagerAnalyse::RightDataDownRule(QWidget* parent, void* rule, int taskType, qlonglong deviceId)
{
    BeginDownloadProgress(parent, QString(), QString(), true);
    BuildRuleJobs(deviceId);
    m_nCurrentTaskID = CreateDownTask(rule, taskType);
    if (taskType == RightDownTask_t::TypeRemoteCheck) {
        Nexa::AcsTimeZone_t* zone =
            FindRuleTimeZone(rule ? static_cast<const Nexa::AcsRemoteCheck_t*>(rule)->TimeZoneID : 0);
        m_pDownload->RightDataDownOneDataWithTimeZone(m_vecDeviceJobs, rule, taskType, zone);
    } else {
        m_pDownload->RightDataDownOneData(m_vecDeviceJobs, rule, taskType);
    }
    return WaitTaskFinish(m_nCurrentTaskID);
}

Nexa::AcsTimeZone_t* RightManagerAnalyse::FindRuleTimeZone(uint32_t timeZoneId)
{
    // A download may need the zone before any editor loaded the cache; the all-day zone is never in it.
    if (!IsAllDayZone(timeZoneId) && m_listTimeZones.isEmpty())
        LoadTimeZones();
    const TimeZone_t* zone = FindTimeZone(timeZoneId);
    if (!zone)
        return nullptr;
    // A copy: the cache may change while the download waits with the event loop running.
    m_ruleTimeZone = *zone;
    return &m_ruleTimeZone;
}
