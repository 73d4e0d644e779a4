// The person store's current result: the persons of the last query in the sort order, read from the
// database in blocks of 1000 of which one is held, and its index of card numbers by person code.
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/acsuserdatamanager_personrow.h"

#include "meridmodel/acsuserdatamanager_search.h"
#include "meridmodel/acsuserdatamanager_sql.h"

namespace MeridModel {

using namespace PersonSql;

namespace {
const int kBlockSize = 1000;

QString OrderBy(SORT_BY_COLUMN_e sort)
{
    const bool descending = int(sort) % 2 == 0;
    QString key;
    switch (sort) {
    case SortByCardNoAsc:
    case SortByCardNoDesc:
        key = QStringLiteral("o.CARD_NUMBER");
        break;
    case SortByCardTypeAsc:
    case SortByCardTypeDesc:
        key = QStringLiteral("o.CARD_TYPE");
        break;
    case SortByDepartmentAsc:
    case SortByDepartmentDesc:
        key = QStringLiteral("o.DEPT_ID");
        break;
    case SortByVisitTimeAsc:
    case SortByVisitTimeDesc:
        key = QStringLiteral("o.VISIT_TIME");
        break;
    default:
        key = QStringLiteral("CAST(o.OWNER_ID AS INTEGER)");
        break;
    }
    // The code breaks ties, so that pages of equal keys neither repeat nor skip a person.
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    return QStringLiteral(" ORDER BY ") + key + direction + QStringLiteral(", o.OWNER_CODE") + direction;
}

// From this many persons on, a department's blocks are read along the sort order's index, which holds the
// department of each person: the index of departments would give them all, to be sorted for every block,
// while a small department is found faster through it than by a walk along the whole order.
const int kSortOrderScanFrom = 2000;

// The sort orders that have an index holding the department (the department order is that index itself).
bool ReadsInSortOrder(const _PERSON& condition, QUERYPERSONDB_TYPE_e type, SORT_BY_COLUMN_e sort)
{
    if (condition.departmentId == 0 || (type == QueryPersonByIdNameCardCertificate && condition.searchFlag))
        return false;
    switch (sort) {
    case SortByCardNoAsc:
    case SortByCardNoDesc:
    case SortByCardTypeAsc:
    case SortByCardTypeDesc:
    case SortByPersonIdAsc:
    case SortByPersonIdDesc:
        return true;
    default:
        return false;
    }
}

// A search by a text the operator typed: found in any part of its columns.
bool IsTextSearch(const _PERSON& condition, QUERYPERSONDB_TYPE_e type)
{
    const bool visitors = type == QueryPersonByIdNameCardCertificate && condition.searchFlag;
    return !visitors && (type == QueryPersonByIdNameCard || type == QueryPersonByIdNameCardCertificate)
           && !(condition.personId.isEmpty() && condition.name.isEmpty() && condition.cardNo.isEmpty()
                && (type != QueryPersonByIdNameCardCertificate || condition.certificateNo.isEmpty()));
}

void BindValues(sqlite3_stmt* statement, const QList<QVariant>& values)
{
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i).type() == QVariant::String)
            BindText(statement, i + 1, values.at(i).toString());
        else
            sqlite3_bind_int64(statement, i + 1, values.at(i).toLongLong());
    }
}

} // namespace

QString ACSUserDataManager::ConditionWhere(const _PERSON& condition, QUERYPERSONDB_TYPE_e type,
                                           QList<QVariant>& values, bool inSortOrder) const
{
    QStringList terms;
    values.clear();
    const bool visitors = type == QueryPersonByIdNameCardCertificate && condition.searchFlag;
    if (visitors) {
        terms << QStringLiteral("o.CARD_TYPE = 2");
        // The operator's text is found in any part of the name, phone or certificate number, in any case, as
        // on the persons page; the visitors are few beside the persons, and are read along the card types'
        // index.
        QStringList any;
        const auto contains = [&](const char* column, const QString& text) {
            if (text.isEmpty())
                return;
            any << PersonSearch::ContainsTerm(QStringLiteral("o.") + QLatin1String(column), text);
            values << QVariant(PersonSearch::ContainsPattern(text));
        };
        contains("OWNER_Name", condition.name);
        contains("PHONE", condition.phone);
        contains("IDENTITY_CARD", condition.certificateNo);
        if (!any.isEmpty())
            terms << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        if (!condition.personId.isEmpty()) {
            terms << QStringLiteral("o.OWNER_ID = ?");
            values << QVariant(condition.personId);
        }
        if (!condition.cardNo.isEmpty()) {
            terms << QStringLiteral("o.CARD_NUMBER = ?");
            values << QVariant(condition.cardNo);
        }
        if (condition.visitTime.isValid()) {
            terms << QStringLiteral("o.VISIT_TIME >= ?");
            values << QVariant(DateTimeText(condition.visitTime));
        }
        if (condition.visitRangeEnd.isValid()) {
            terms << QStringLiteral("o.VISIT_TIME <> '' AND o.VISIT_TIME <= ?");
            values << QVariant(DateTimeText(condition.visitRangeEnd));
        }
    }
    if (condition.departmentId != 0) {
        const QList<qint64> departments = DepartmentSubtree(condition.departmentId);
        QStringList marks;
        for (qint64 id : departments) {
            marks << QStringLiteral("?");
            values << QVariant(id);
        }
        // A search goes from the persons its index finds (or reads every row once, for a text too short
        // for it): "+" keeps the planner, which has no statistics, from taking the department index
        // instead and reading the table row by row through it (a department of the whole store is
        // every person).
        const bool searching = IsTextSearch(condition, type);
        terms << QStringLiteral("%1o.DEPT_ID IN (%2)")
                     .arg(searching || inSortOrder ? QStringLiteral("+") : QString(), marks.join(QLatin1Char(',')));
    }
    if (!visitors && (type == QueryPersonByIdNameCard || type == QueryPersonByIdNameCardCertificate)) {
        const QString found = TextSearchTerm(condition, type == QueryPersonByIdNameCardCertificate, values);
        if (!found.isEmpty())
            terms << found;
        // The cut-off: persons whose validity has ended by then.
        if (type == QueryPersonByIdNameCardCertificate && condition.validTo.isValid()) {
            terms << QStringLiteral("o.END_DATE <> '' AND o.END_DATE <= ?");
            values << QVariant(DateTimeText(condition.validTo));
        }
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

int ACSUserDataManager::QueryPersonInfoFromDB(const _PERSON& condition, QUERYPERSONDB_TYPE_e type, int block)
{
    QList<QVariant> values;
    m_resultWhere = ConditionWhere(condition, type, values);
    m_resultValues = values;
    m_resultOrder = OrderBy(m_sortType);
    m_resultOpen = true;
    m_blockIndex = -1;
    m_block.clear();
    if (IsTextSearch(condition, type)) {
        // A text search's persons come from its index (or from one pass over the table): one walk over
        // them gives both the size of the result and the block asked for.
        Statement select(m_db, QStringLiteral("SELECT o.OWNER_CODE FROM ACM_owner o") + m_resultWhere + m_resultOrder);
        if (select)
            BindValues(select.get(), m_resultValues);
        const qint64 first = qint64(qMax(0, block)) * kBlockSize;
        qint64 row = 0;
        while (select.Row()) {
            if (row >= first && row < first + kBlockSize)
                m_block.push_back(HeldPerson{sqlite3_column_int64(select.get(), 0), false, _PERSON()});
            ++row;
        }
        m_resultCount = int(row);
        m_blockIndex = qMax(0, block);
        return m_resultCount;
    }
    Statement count(m_db, QStringLiteral("SELECT COUNT(*) FROM ACM_owner o") + m_resultWhere);
    if (count)
        BindValues(count.get(), m_resultValues);
    m_resultCount = count.Row() ? sqlite3_column_int(count.get(), 0) : 0;
    if (m_resultCount >= kSortOrderScanFrom && ReadsInSortOrder(condition, type, m_sortType))
        m_resultWhere = ConditionWhere(condition, type, values, true);
    LoadBlock(qMax(0, block));
    return m_resultCount;
}

int ACSUserDataManager::QueryPersonInfoFromDBEx(const _PERSON& condition, QUERYPERSONDB_TYPE_e type, int page,
                                                std::vector<_PERSON>& persons) const
{
    persons.clear();
    QList<QVariant> values;
    const QString where = ConditionWhere(condition, type, values);
    Statement count(m_db, QStringLiteral("SELECT COUNT(*) FROM ACM_owner o") + where);
    if (!count)
        return 0;
    BindValues(count.get(), values);
    const int total = count.Row() ? sqlite3_column_int(count.get(), 0) : 0;
    if (page < 0 || qint64(page) * kBlockSize >= total)
        return total;
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3%4 LIMIT %5 OFFSET %6")
                            .arg(PersonRow::SelectColumns("o"), PersonRow::FromJoined("o"), where, OrderBy(m_sortType))
                            .arg(kBlockSize)
                            .arg(qint64(page) * kBlockSize);
    Statement select(m_db, sql);
    if (!select)
        return total;
    BindValues(select.get(), values);
    persons.reserve(kBlockSize);
    while (select.Row())
        persons.push_back(PersonRow::Read(select.get()));
    return total;
}

bool ACSUserDataManager::GetResultPersonCodes(QSet<qint64>& codes) const
{
    codes.clear();
    if (!m_resultOpen)
        return false;
    Statement select(m_db, QStringLiteral("SELECT o.OWNER_CODE FROM ACM_owner o") + m_resultWhere);
    if (!select)
        return false;
    BindValues(select.get(), m_resultValues);
    codes.reserve(m_resultCount);
    while (select.Row())
        codes.insert(sqlite3_column_int64(select.get(), 0));
    return true;
}

bool ACSUserDataManager::LoadBlock(int block)
{
    if (block == m_blockIndex)
        return true;
    m_block.clear();
    m_blockIndex = -1;
    if (!m_resultOpen)
        return false;
    const QString sql = QStringLiteral("SELECT o.OWNER_CODE FROM ACM_owner o%1%2 LIMIT %3 OFFSET %4")
                            .arg(m_resultWhere, m_resultOrder)
                            .arg(kBlockSize)
                            .arg(qint64(block) * kBlockSize);
    Statement select(m_db, sql);
    if (!select)
        return false;
    BindValues(select.get(), m_resultValues);
    m_block.reserve(kBlockSize);
    while (select.Row()) {
        HeldPerson held;
        held.code = sqlite3_column_int64(select.get(), 0);
        m_block.push_back(held);
    }
    m_blockIndex = block;
    return true;
}

void ACSUserDataManager::LoadHeldPersons(size_t first, size_t end)
{
    QHash<qint64, size_t> wanted;
    QStringList marks;
    for (size_t i = first; i < end && i < m_block.size(); ++i) {
        if (!m_block[i].loaded) {
            wanted.insert(m_block[i].code, i);
            marks << QStringLiteral("?");
        }
    }
    if (wanted.isEmpty())
        return;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE o.OWNER_CODE IN (%3)")
                            .arg(PersonRow::SelectColumns("o"), PersonRow::FromJoined("o"), marks.join(QLatin1Char(',')));
    Statement select(m_db, sql);
    if (!select)
        return;
    int index = 1;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        sqlite3_bind_int64(select.get(), index++, it.key());
    while (select.Row()) {
        _PERSON person = PersonRow::Read(select.get());
        HeldPerson& held = m_block[wanted.value(person.personCode)];
        held.person = std::move(person);
        held.loaded = true;
    }
}

int ACSUserDataManager::QueryPersonInfoFromDB(int page, std::vector<_PERSON>& persons) const
{
    persons.clear();
    if (page < 0)
        return 0;
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 LIMIT %4 OFFSET %5")
                            .arg(PersonRow::SelectColumns("o"), PersonRow::FromJoined("o"), OrderBy(m_sortType))
                            .arg(kBlockSize)
                            .arg(qint64(page) * kBlockSize);
    Statement select(m_db, sql);
    while (select.Row())
        persons.push_back(PersonRow::Read(select.get()));
    return int(persons.size());
}

int ACSUserDataManager::GetPersonInfo(int pageSize, int page, ulong departmentId, std::vector<_PERSON>& persons)
{
    Q_UNUSED(departmentId); // the current result already holds the department's persons
    persons.clear();
    if (pageSize <= 0 || page <= 0)
        return 0;
    const qint64 first = qint64(page - 1) * pageSize;
    const qint64 end = qMin<qint64>(first + pageSize, m_resultCount);
    // A page may straddle two blocks when the page size does not divide 1000.
    for (qint64 row = first; row < end;) {
        const int block = int(row / kBlockSize);
        if (!LoadBlock(block))
            break;
        const size_t from = size_t(row - qint64(block) * kBlockSize);
        const size_t to = size_t(qMin<qint64>(end - qint64(block) * kBlockSize, qint64(m_block.size())));
        if (from >= to)
            break;
        LoadHeldPersons(from, to);
        for (size_t i = from; i < to; ++i) {
            // A person removed from the store since the block was read is left out.
            if (m_block[i].loaded)
                persons.push_back(m_block[i].person);
        }
        row += qint64(to - from);
    }
    return int(persons.size());
}

void ACSUserDataManager::AddPerson(const _PERSON& person)
{
    // Only the block that ends the result can take it in place; any other is read again when needed.
    const int lastBlock = m_resultCount / kBlockSize;
    if (m_blockIndex == lastBlock && int(m_block.size()) < kBlockSize)
        m_block.push_back(HeldPerson{person.personCode, true, person});
    else if (m_blockIndex > lastBlock)
        m_blockIndex = -1;
    ++m_resultCount;
}

void ACSUserDataManager::UpdatePerson(qint64 personCode, const _PERSON& person)
{
    for (HeldPerson& held : m_block) {
        if (held.code == personCode) {
            held.code = person.personCode;
            held.person = person;
            held.loaded = true;
        }
    }
}

void ACSUserDataManager::clearPersonVector()
{
    m_resultOpen = false;
    m_resultWhere.clear();
    m_resultValues.clear();
    m_resultCount = 0;
    m_blockIndex = -1;
    m_block.clear();
}

void ACSUserDataManager::AddPersonID(qint64 personCode, const QString& cardNo)
{
    m_cardByCode.remove(personCode);
    if (!cardNo.isEmpty()) {
        m_cardByCode.insert(personCode, cardNo);
        m_codeByCard.insert(cardNo, personCode);
        m_cardNos.insert(cardNo);
    }
}

void ACSUserDataManager::UpdatePersonIDCardNO(qint64 oldPersonCode, qint64 newPersonCode, const QString& cardNo)
{
    DeletePersonID({oldPersonCode});
    AddPersonID(newPersonCode, cardNo);
}

void ACSUserDataManager::DeletePersonID(const QList<qint64>& personCodes)
{
    for (qint64 code : personCodes) {
        const QString card = m_cardByCode.take(code);
        if (!card.isEmpty() && m_codeByCard.value(card) == code) {
            m_codeByCard.remove(card);
            m_cardNos.remove(card);
        }
    }
}

} // namespace MeridModel
