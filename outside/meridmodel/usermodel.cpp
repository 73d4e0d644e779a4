#include "meridmodel/usermodel.h"

#include "meridmodel/acsuserdatamanager.h"

namespace MeridModel {

namespace {
const char kDateTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const int kVisitorColumns = 8;
} // namespace

UserModel::UserModel(ACSUserDataManager* store, int kind, QObject* parent)
    : QStandardItemModel(0, kVisitorColumns, parent)
    , m_store(store)
    , m_kind(kind)
{
    SetHeaders();
}

void UserModel::SetHeaders()
{
    const QStringList headers{QString(),
                              tr("Name"),
                              tr("Phone"),
                              tr("Interviewee"),
                              tr("Certificate NO"),
                              tr("Visit time"),
                              tr("End Invaild time"),
                              tr("Operation")};
    setHorizontalHeaderLabels(headers);
}

void UserModel::InitUser(ulong departmentId, int block)
{
    if (!m_store)
        return;
    _PERSON condition;
    condition.departmentId = qint64(departmentId);
    if (m_kind == VisitorKind) {
        condition.searchFlag = true;
        m_store->SetSortTypeByColumn(SortByVisitTimeDesc);
        m_store->QueryPersonInfoFromDB(condition, QueryPersonByIdNameCardCertificate, block);
    } else {
        m_store->QueryPersonInfoFromDB(condition, QueryPersonByDepartment, block);
    }
}

int UserModel::InitPersonData(int pageSize, int page, ulong departmentId)
{
    removeRows(0, rowCount());
    if (!m_store)
        return 0;
    std::vector<_PERSON> persons;
    m_store->GetPersonInfo(pageSize, page, departmentId, persons);
    setRowCount(int(persons.size()));
    for (int row = 0; row < int(persons.size()); ++row)
        SetRow(row, persons[size_t(row)]);
    return rowCount();
}

void UserModel::SetRow(int row, const _PERSON& person)
{
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    check->setEditable(false);
    check->setData(person.personCode, PersonCodeRole);
    setItem(row, 0, check);
    QString interviewee;
    if (!person.interviewee.isEmpty()) {
        QString department;
        m_store->GetIntervieweeInfo(person.interviewee, interviewee, department);
    }
    const QString texts[] = {person.name,
                             person.phone,
                             interviewee,
                             person.certificateNo,
                             person.visitTime.toString(QLatin1String(kDateTimeFormat)),
                             person.validTo.toString(QLatin1String(kDateTimeFormat)),
                             QString()};
    for (int column = 1; column < kVisitorColumns; ++column) {
        auto* item = new QStandardItem(texts[column - 1]);
        item->setEditable(false);
        setItem(row, column, item);
    }
}

qint64 UserModel::GetPersonID(int row) const
{
    const QStandardItem* check = row >= 0 ? item(row, 0) : nullptr;
    return check ? check->data(PersonCodeRole).toLongLong() : 0;
}

bool UserModel::AddPerson(const _PERSON& person)
{
    if (!m_store || m_store->GetAllPersonCount() >= ACSUserDataManager::MaxPersonCount())
        return false;
    _PERSON stored = person;
    if (stored.personCode == 0)
        stored.personCode = m_store->GetTableAutoIncrementID(0);
    if (m_store->AddPersonInfoToDB(stored) != 0)
        return false;
    m_store->AddPersonID(stored.personCode, stored.cardNo);
    m_store->AddPerson(stored);
    return true;
}

bool UserModel::ModifyPerson(qint64 personCode, const _PERSON& person)
{
    if (!m_store || personCode == 0 || m_store->UpdatePersonInfoToDB(personCode, person) != 0)
        return false;
    const qint64 code = person.personCode != 0 ? person.personCode : personCode;
    _PERSON stored;
    if (!m_store->GetPersonByID(code, stored))
        return false;
    m_store->UpdatePersonIDCardNO(personCode, code, stored.cardNo);
    m_store->UpdatePerson(personCode, stored);
    for (int row = 0; row < rowCount(); ++row) {
        if (GetPersonID(row) == personCode)
            SetRow(row, stored);
    }
    return true;
}

} // namespace MeridModel
