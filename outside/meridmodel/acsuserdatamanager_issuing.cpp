// The person store's side of issuing cards to persons who have none: finding them, writing the card into
// their row and into the copy the persons page holds, and the mode in which card numbers are shown.
#include "meridmodel/acsuserdatamanager.h"

#include <sqlite3.h>

#include "meridmodel/acsuserdatamanager_personrow.h"
#include "meridmodel/acsuserdatamanager_sql.h"

namespace MeridModel {

using namespace PersonSql;

namespace {
const char kCardShowTypeKey[] = "CardShowType";
} // namespace

void ACSUserDataManager::SetCardShowType(int type)
{
    m_cardShowType = type == 1 ? 1 : 0;
    SetConfigValue(kCardShowTypeKey, m_cardShowType, QString());
}

void ACSUserDataManager::LoadCardShowType()
{
    qint64 stored = 0;
    QString unused;
    m_cardShowType = ConfigValue(kCardShowTypeKey, stored, unused) && stored == 1 ? 1 : 0;
}

bool ACSUserDataManager::GetNoCardPersonByKeyValue(const QString& key, QMap<QString, _PERSON>& persons) const
{
    persons.clear();
    const QString typed = key.trimmed();
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE (o.CARD_NUMBER IS NULL OR o.CARD_NUMBER = '')")
                      .arg(PersonRow::SelectColumns("o"), PersonRow::FromJoined("o"));
    if (!typed.isEmpty())
        sql += QStringLiteral(" AND (o.OWNER_ID = ? OR (o.OWNER_Name >= ? AND o.OWNER_Name < ?))");
    Statement select(m_db, sql);
    if (!select)
        return false;
    if (!typed.isEmpty()) {
        BindText(select.get(), 1, typed);
        BindText(select.get(), 2, typed);
        BindText(select.get(), 3, PrefixEnd(typed));
    }
    while (select.Row()) {
        const _PERSON person = PersonRow::Read(select.get());
        persons.insert(person.personId, person);
    }
    return true;
}

int ACSUserDataManager::UpdateCardToDB(qint64 personCode, const QString& cardNo)
{
    Statement update(m_db, "UPDATE ACM_owner SET CARD_NUMBER = ? WHERE OWNER_CODE = ?");
    if (!update)
        return -1;
    BindText(update.get(), 1, cardNo);
    sqlite3_bind_int64(update.get(), 2, personCode);
    return update.Done() && sqlite3_changes(m_db) > 0 ? 0 : -1;
}

void ACSUserDataManager::UpdatePersonCardNo(qint64 personCode, const QString& cardNo)
{
    for (HeldPerson& held : m_block) {
        if (held.code == personCode && held.loaded)
            held.person.cardNo = cardNo;
    }
}

} // namespace MeridModel
