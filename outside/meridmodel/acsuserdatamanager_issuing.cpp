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
    // Found as the persons page finds a person: any part of the person ID or the name, in any case.
    _PERSON texts;
    texts.personId = texts.name = typed;
    QList<QVariant> values;
    const QString found = TextSearchTerm(texts, false, values);
    if (!found.isEmpty())
        sql += QStringLiteral(" AND ") + found;
    Statement select(m_db, sql);
    if (!select)
        return false;
    for (int i = 0; i < values.size(); ++i)
        BindText(select.get(), i + 1, values.at(i).toString());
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
