// The persons the access-control pickers offer: card holders of a department and those below it, or those a
// typed text finds as the persons page finds them, each with only the fields a picker shows.
#include "meridmodel/acsuserdatamanager.h"

#include <sqlite3.h>

#include "meridmodel/acsuserdatamanager_sql.h"

namespace MeridModel {

using namespace PersonSql;

namespace {
const int kDoorGroupPick = 1;
const int kFirstEnterPick = 2;
const int kAntiPassBackPick = 4;
const int kUserGroupPick = 3;
const int kIntervieweePick = 5;
} // namespace

int ACSUserDataManager::QueryPersonInfoFromDB(const QString& number, const QString& name, const QString& cardNo,
                                              const QString& department, qint64 deviceId, int reserved,
                                              unsigned ownerKey, int kind, std::vector<_PERSON>& persons) const
{
    Q_UNUSED(ownerKey);
    persons.clear();
    if ((kind != kDoorGroupPick && kind != kFirstEnterPick && kind != kAntiPassBackPick && kind != kUserGroupPick
         && kind != kIntervieweePick)
        || !m_db)
        return -1;

    // The person a visitor comes to see is anyone but a visitor, with or without a card.
    QStringList terms{kind == kIntervieweePick ? QStringLiteral("IFNULL(o.CARD_TYPE, 0) <> 2")
                                               : QStringLiteral("IFNULL(o.CARD_NUMBER, '') <> ''")};
    QList<QVariant> values;
    // The department first: its values come before the search's in the statement.
    if (!department.trimmed().isEmpty()) {
        _DepartmentnodeInfo named = ChangeStringToDepStu(department);
        if (!CheckDepIsExist(named))
            return 0;
        QStringList marks;
        for (qint64 id : DepartmentSubtree(named.id)) {
            marks << QStringLiteral("?");
            values << QVariant(id);
        }
        // As in the page queries: a search goes from the persons it finds, not through the department's
        // index.
        const bool searching = !(number.isEmpty() && name.isEmpty() && cardNo.isEmpty());
        terms << QStringLiteral("%1o.DEPT_ID IN (%2)")
                     .arg(searching ? QStringLiteral("+") : QString(), marks.join(QLatin1Char(',')));
    }
    // The persons page's search: the texts in any part of the person ID, the name and the card number as
    // shown, in any case. A picker hands over a card text only when it has a card's length, so the text
    // typed as the person number is looked for in the cards too, as on the page.
    _PERSON texts;
    texts.personId = number;
    texts.name = name;
    texts.cardNo = cardNo.isEmpty() ? number : cardNo;
    const QString found = TextSearchTerm(texts, false, values);
    if (!found.isEmpty())
        terms << found;

    if (kind == kFirstEnterPick) {
        // A first card is marked on the card the controller holds for the door: only a person whose door
        // group opens that door (and is not being taken off it) has one there.
        terms << QStringLiteral("EXISTS (SELECT 1 FROM ACS_DOOR_GROUP_USER u JOIN ACS_DOOR_GROUP_DOOR d "
                                "ON d.DoorGroupID = u.DoorGroupID WHERE u.UserID = o.OWNER_CODE "
                                "AND IFNULL(u.OperatorType, 0) <> 3 AND IFNULL(d.OperatorType, 0) <> 3 "
                                "AND d.DeviceID = ? AND d.DoorID = ?)");
        values << QVariant(deviceId) << QVariant(qint64(reserved));
    }

    const QString sql =
        QStringLiteral("SELECT o.OWNER_CODE, o.OWNER_ID, o.OWNER_Name, o.CARD_NUMBER, o.DEPT_ID, d.DEPT_FULL_NAME "
                       "FROM ACM_owner o LEFT JOIN Department_table d ON d.DEPT_ID = o.DEPT_ID WHERE %1 "
                       "ORDER BY CAST(o.OWNER_ID AS INTEGER), o.OWNER_CODE")
            .arg(terms.join(QStringLiteral(" AND ")));
    Statement select(m_db, sql);
    if (!select)
        return -1;
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i).type() == QVariant::String)
            BindText(select.get(), i + 1, values.at(i).toString());
        else
            sqlite3_bind_int64(select.get(), i + 1, values.at(i).toLongLong());
    }
    while (select.Row()) {
        _PERSON person;
        person.personCode = sqlite3_column_int64(select.get(), 0);
        person.personId = ColumnText(select.get(), 1);
        person.name = ColumnText(select.get(), 2);
        person.cardNo = ColumnText(select.get(), 3);
        person.departmentId = sqlite3_column_int64(select.get(), 4);
        person.departmentName = ColumnText(select.get(), 5);
        persons.push_back(std::move(person));
    }
    return int(persons.size());
}

} // namespace MeridModel
