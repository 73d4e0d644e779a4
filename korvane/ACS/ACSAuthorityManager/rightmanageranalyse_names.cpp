// Identifiers and first names of new authority objects, handed out before their editor opens.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "meridmodel/keyallocator.h"

namespace {
struct KindColumns
{
    const char* table;
    const char* key;
    // The column of the object's name; null for kinds without names to clash.
    const char* name;
};

// By object kind 0..10.
const KindColumns kKinds[] = {
    {"ACS_HOLIDAY", "HolidayID", nullptr},
    {"ACS_TIME_GROUP", "TimeZoneID", "TimeZoneName"},
    {"ACS_TIME", "TimeID", nullptr},
    {"ACS_DOOR_GROUP", "DoorGroupID", "DoorGroupName"},
    {"ACS_FIRSTENTER", "KeyID", nullptr},
    {"ACS_MULTICARD", "KeyID", nullptr},
    {"ACS_ANTIPASS", "KeyID", nullptr},
    {"ACS_MULTIDOOR", "KeyID", nullptr},
    {"ACS_REMOTECHECK", "KeyID", nullptr},
    {"ACS_MULTICARD_USERGROUP", "KeyID", "UserGroupName"},
    {"ACS_MULTICARD_USER", "KeyID", nullptr},
};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));
constexpr int kHolidayKind = 0;
constexpr int kTimeZoneKind = 1;

// The kinds whose ids other rows name, each with the allocator's list of those rows.
const MeridModel::KeyKind* AllocatedKind(int kind)
{
    switch (kind) {
    case kHolidayKind:
        return &MeridModel::KeyKind::HolidayId();
    case kTimeZoneKind:
        return &MeridModel::KeyKind::TimeZoneId();
    case 3:
        return &MeridModel::KeyKind::DoorGroupId();
    case 4:
        return &MeridModel::KeyKind::FirstEnterRuleId();
    case 6:
        return &MeridModel::KeyKind::AntiPassBackRuleId();
    case 7:
        return &MeridModel::KeyKind::MultiDoorRuleId();
    case 9:
        return &MeridModel::KeyKind::MultiCardUserGroupId();
    default:
        return nullptr;
    }
}
} // namespace

uint32_t RightManagerAnalyse::GetNewKeyID(int kind)
{
    if (kind < 0 || kind >= kKindCount)
        return 0;
    if (const MeridModel::KeyKind* allocated = AllocatedKind(kind)) {
        if (m_keysGivenStore != m_db.Handle()) {
            m_keysGiven.clear();
            m_keysGivenStore = m_db.Handle();
        }
        // A holiday's editor asks once and stores or drops its id: a dropped one is the next add's again.
        const std::set<qint64>* given = kind == kHolidayKind ? nullptr : &m_keysGiven[kind];
        MeridModel::KeyAllocator keys(*allocated, m_keysGivenStore, QString(), [given, kind](qint64 key) {
            // The all-day zone's id is never a new zone's.
            return (given && given->count(key) != 0) || (kind == kTimeZoneKind && IsAllDayZone(uint32_t(key)));
        });
        const qint64 key = keys.Next();
        if (key > 0 && given)
            m_keysGiven[kind].insert(key);
        return static_cast<uint32_t>(key);
    }
    return static_cast<uint32_t>(
        NextTableKey(QLatin1String(kKinds[kind].table), QLatin1String(kKinds[kind].key)));
}

QString RightManagerAnalyse::MakeDefaultName(int kind, const QString& prefix, const QString& ownId)
{
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!IsNameExist(kind, name, ownId))
            return name;
    }
}

bool RightManagerAnalyse::IsNameExist(int kind, const QString& name, const QString& ownId)
{
    if (kind < 0 || kind >= kKindCount || !kKinds[kind].name)
        return false;
    const KindColumns& columns = kKinds[kind];
    // Names compare exactly: SQLite's default collation is case-sensitive and nothing is trimmed.
    const QByteArray sql = QByteArray("SELECT 1 FROM ") + columns.table + " WHERE " + columns.name + " = ? AND "
                           + columns.key + " <> ? LIMIT 1";
    ACSSQLite3Statement select = m_db.Prepare(sql.constData());
    select.BindText(1, name.toUtf8().constData());
    select.BindInt64(2, static_cast<long long>(ownId.toUInt()));
    return !select.Query().AtEnd();
}
