// The persons the access-control pickers offer: card holders of a department, or those a typed text finds,
// each with only the fields a picker shows.
#include "meridmodel/acsuserdatamanager.h"

#include <sqlite3.h>

#include "meridmodel/acsuserdatamanager_sql.h"

namespace MeridModel {

using namespace PersonSql;

namespace {
const int kDoorGroupPick = 1;
const int kAntiPassBackPick = 4;
const int kIntervieweePick = 5;
} // namespace

int ACSUserDataManager::QueryPersonInfoFromDB(const QString& number, const QString& name, const QString& cardNo,
                                              const QString& department, qint64 deviceId, int reserved,
                                              unsigned ownerKey, int kind, std::vector<_PERSON>& persons) const
{
    Q_UNUSED(deviceId);
    Q_UNUSED(reserved);
    Q_UNUSED(ownerKey);
    persons.clear();
    if ((kind != kDoorGroupPick && kind != kAntiPassBackPick && kind != kIntervieweePick) || !m_db)
        return -1;

    // The person a visitor comes to see is anyone but a visitor, with or without a card.
    QStringList terms{kind == kIntervieweePick ? QStringLiteral("IFNULL(o.CARD_TYPE, 0) <> 2")
                                               : QStringLiteral("IFNULL(o.CARD_NUMBER, '') <> ''")};
    QList<QVariant> values;
    QStringList any;
    if (!number.isEmpty()) {
        any << QStringLiteral("o.OWNER_ID = ?");
        values << QVariant(number);
    }
    if (!name.isEmpty()) {
        any << QStringLiteral("(o.OWNER_Name >= ? AND o.OWNER_Name < ?)");
        values << QVariant(name) << QVariant(PrefixEnd(name));
    }
    const QString storedCard = GetActualCardNumber(cardNo);
    if (!storedCard.isEmpty()) {
        any << QStringLiteral("o.CARD_NUMBER = ?");
        values << QVariant(storedCard);
    }
    if (!any.isEmpty())
        terms << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');

    if (!department.trimmed().isEmpty()) {
        _DepartmentnodeInfo named = ChangeStringToDepStu(department);
        if (!CheckDepIsExist(named))
            return 0;
        QStringList marks;
        for (qint64 id : DepartmentSubtree(named.id)) {
            marks << QStringLiteral("?");
            values << QVariant(id);
        }
        // As in the page queries: a search goes through the searched columns' indexes, not the department's.
        terms << QStringLiteral("%1o.DEPT_ID IN (%2)")
                     .arg(any.isEmpty() ? QString() : QStringLiteral("+"), marks.join(QLatin1Char(',')));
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
