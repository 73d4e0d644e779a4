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
} // namespace

uint32_t RightManagerAnalyse::GetNewKeyID(int kind)
{
    if (kind < 0 || kind >= kKindCount)
        return 0;
    const QString table = QLatin1String(kKinds[kind].table);
    const QString key = QLatin1String(kKinds[kind].key);
    if (kind == kTimeZoneKind) {
        // The all-day zone's id is never a new zone's.
        if (!m_timeZoneKeys || m_timeZoneKeysStore != m_db.Handle()) {
            m_timeZoneKeysStore = m_db.Handle();
            m_timeZoneKeys = std::make_shared<MeridModel::KeyAllocator>(
                MeridModel::KeyKind::TimeZoneId(), m_timeZoneKeysStore, QString(),
                [](qint64 key) { return IsAllDayZone(uint32_t(key)); });
        }
        return static_cast<uint32_t>(m_timeZoneKeys->Next());
    }
    if (kind == kHolidayKind)
        return static_cast<uint32_t>(NextTableKeyMinMax(table, key));
    return static_cast<uint32_t>(NextTableKey(table, key));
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
