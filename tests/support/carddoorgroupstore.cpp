/*
 * Fills the client's stores directly, without its pages. Both public functions open the person
 * store and let FillCardPersons write the department and persons and read their codes back; the
 * door-group variant then records a group over the same database handle. The codes link the two
 * parts, as they become the group's user IDs.
 */
#include "support/carddoorgroupstore.h"

#include <QVector>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/officedoorsite.h"

namespace CardDoorGroupStore {

QString CardNumber(const QString& cardPrefix, int index)
{
    // Counts from 1 and pads with zeros: prefix "77" and index 11 give "77000012". A number longer
    // than six digits is not cut.
    return cardPrefix + QStringLiteral("%1").arg(index + 1, 6, 10, QLatin1Char('0'));
}

namespace {

constexpr int kDoorGroupKind = 3;

// The persons of AddCardPersons into the open store; their codes, empty when a step failed.
QList<unsigned long> FillCardPersons(MeridModel::ACSUserDataManager& store, const QString& department, int count,
                                     int firstId, const QString& cardPrefix)
{
    const qint64 departmentId = OfficeDoorSite::AddDepartment(store, department);
    if (departmentId < 0)
        return {};
    QVector<MeridModel::_PERSON> persons;
    // With firstId 5001 and count 3 the IDs are 5001 to 5003 and the names "Staff 001" to "Staff
    // 003".
    for (int i = 0; i < count; ++i)
        persons << OfficeDoorSite::Person(QString::number(firstId + i),
                                          QStringLiteral("Staff %1").arg(i + 1, 3, 10, QLatin1Char('0')), departmentId,
                                          CardNumber(cardPrefix, i));
    if (store.AddPersonInfoToDB(persons) != 0)
        return {};
    // The codes come from the store and not from the records built above, so this runs after the
    // insert and before the lookups.
    store.InitPersonIDAndCardNoFromDB();
    QList<unsigned long> codes;
    for (const MeridModel::_PERSON& person : persons) {
        // One person without a positive code voids the whole list, so callers never get a partial
        // one.
        const qint64 code = store.GetPersonCode(person.personId);
        if (code <= 0)
            return {};
        codes << static_cast<unsigned long>(code);
    }
    return codes;
}

} // namespace

QList<unsigned long> AddCardPersons(const QString& department, int count, int firstId, const QString& cardPrefix)
{
    MeridModel::ACSUserDataManager store;
    if (store.InitDatabase() != 0)
        return {};
    return FillCardPersons(store, department, count, firstId, cardPrefix);
}

QList<unsigned long> AddCardPersonsInDoorGroup(const QString& department, int count, int firstId,
                                               const QString& cardPrefix, const std::vector<DoorGroupDoor_t>& doors)
{
    MeridModel::ACSUserDataManager store;
    if (store.InitDatabase() != 0)
        return {};
    const QList<unsigned long> codes = FillCardPersons(store, department, count, firstId, cardPrefix);
    // A failure comes back as an empty list, which the size tells apart from success for a count
    // above 0.
    if (codes.size() != count)
        return {};
    std::vector<DoorGroupUser_t> users;
    for (unsigned long code : codes) {
        DoorGroupUser_t user;
        user.UserID = static_cast<uint32_t>(code);
        users.push_back(user);
    }

    // The door-group pages' own store, as the pages use it.
    RightManagerAnalyse rights(nullptr, nullptr, &store);
    // Shares the person store's handle, so the store must be open first. Being declared earlier,
    // it also outlives rights.
    rights.InitDatabase(store.GetSqliteHandle());
    DoorGroup_t group;
    group.DoorGroupID = rights.GetNewKeyID(kDoorGroupKind);
    group.DoorGroupName = QStringLiteral("Staff Doors");
    // The group is added before the doors and users that refer to its ID, and the first failure
    // skips the rest.
    if (rights.AddDoorGroup(group) != 0 || rights.AddDoorGroupDoors(group.DoorGroupID, doors, true) != 0
        || rights.AddDoorGroupUsers(group.DoorGroupID, users) != 0)
        return {};
    return codes;
}

} // namespace CardDoorGroupStore
