#include "ACS/ACSLogManager/eventpersondetails.h"

#include <QStringList>

#include "ACS/ACSLogManager/eventpersondata.h"
#include "meridmodel/acsuserdatamanager.h"

EventPersonDetails::EventPersonDetails(const MeridModel::ACSUserDataManager* persons) : m_persons(persons)
{
}

RecordPerson EventPersonDetails::OfKept(qint64 code, const QString& number, const QString& name) const
{
    RecordPerson shown;
    if (code == 0)
        return shown;
    shown.code = code;
    shown.number = number;
    shown.name = name;
    // A code is never given to a second person, so it alone says whose the record is: the person may have been
    // renamed or renumbered since, and the record still shows what was stored with it.
    MeridModel::_PERSON person;
    shown.today = m_persons && m_persons->GetPersonByID(code, person);
    return shown;
}

RecordPerson EventPersonDetails::OfEarlier(qint64 code, const QString& laterNumber, bool codeOnePerson,
                                           const QString& name) const
{
    RecordPerson shown;
    if (code == 0)
        return shown;
    shown.code = code;
    shown.name = name;
    // Rows that name two persons under the code: it was given again, and nothing tells whose this row is.
    if (!codeOnePerson)
        return shown;
    shown.number = laterNumber;
    MeridModel::_PERSON person;
    if (!m_persons || !m_persons->GetPersonByID(code, person) || person.name != name ||
        (!laterNumber.isEmpty() && person.personId != laterNumber))
        return shown;
    shown.number = person.personId;
    shown.today = true;
    return shown;
}

bool EventPersonDetails::Fill(const RecordPerson& shown, EventPersonData_t* data) const
{
    if (!data || shown.code == 0)
        return false;
    data->strName = shown.name;
    data->strJobNum = shown.number;
    MeridModel::_PERSON person;
    if (!shown.today || !m_persons || !m_persons->GetPersonByID(shown.code, person))
        return true;
    data->strGender = person.sex != 0 ? tr("woman") : tr("man");
    data->strDepartment = m_persons->ChangeDepStuToString(m_persons->GetDepartmentByDepID(person.departmentId));
    data->strTelephone = person.phone;
    data->strIDNum = person.certificateNo;
    data->strPhoto = PhotoFileOf(person.photoFile);
    return true;
}

QString EventPersonDetails::PhotoFileOf(const QString& picture)
{
    const QStringList parts = picture.split(QLatin1Char('?'));
    return parts.size() >= 2 && !parts.at(1).isEmpty() ? parts.at(1) : picture;
}
